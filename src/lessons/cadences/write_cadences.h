#pragma once
// Lessons 68, 70 and 71, writing cadences: an empty cadence grand staff
// (cadence_staves.h) on which the student writes, for each of three
// cadences, the key and time signatures and two four-part chords. Lessons
// 68 and 70 give a key per cadence, lesson 71 one key for all three.
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What each lesson asks by exercise counter (2..7): the sentence after
// "<lesson>. ". The checkers read the asked time and kind back from it. A
// lesson or counter without a sentence gives an empty one.
QString WriteCadencesInstruction(int lesson, int counter);

// The keys to write in: one for lesson 71, three otherwise.
int WriteCadencesKeyCount(int lesson);

// Lays out one exercise of lesson `lesson`: the instruction for the
// exercise counter, the empty grand staff, and the keys ChordSymbol(1..n)
// (-4..4 for lesson 68, -6..6 otherwise; major or minor at random, repeats
// allowed) listed with their labels lblAs(1..n) "a)", "b)", "c)" and the same
// labels lblAs(n+1..2n) above the cadences they belong to. The student's
// key-signature signs are single signs (the KeySign template), and the key
// elements make no forced-accidental test.
void SetupWriteCadences(frmTonquill& frm, int lesson, ControlArray<MusicKey>& ChordSymbol,
                        ControlArray<Label>& lblAs, ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                        ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter);

}  // namespace tq
