#pragma once
// Lesson 64: all the triads of a key. One key is named ("In the key of"
// F♯ major); the student writes its signature at the start of the first of
// seven bars, the root-position triad on each degree I..VII in its bar, and
// on each answer line of the "Kind:" row the quality of that bar's triad as
// a tile of the Intervals palette. Exercises 1-4 ask for major keys, 5-8 for
// harmonic minor keys; the clef goes treble, bass, alto, tenor.
//
// Bar M (1..7) is staff M + 1; ChordRoman(M) is its numeral and its
// expected triad, LineBase(M) its answer line; ChordSymbol(2) names the key.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The in-use column of the quality tiles (lblPunc).
constexpr int kQualityTileColumn = 3;

void SetupWriteTriadsOfKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                           ControlArray<Accidental>& KeySign, ControlArray<Line>& LineBase,
                           ControlArray<Label>& lblPunc);

// Fifteen parts of 6.667: the signature on bar 1, then (only when it is
// right) each triad over it, and each answer line's quality tile. A wrong
// signature marks its signs and every numeral "Incorrect Key Signature.";
// a wrong triad marks its numeral "Incorrect Triad."; every quality tile in
// use is judged on the line its place gives it, the one in front on a line
// answering and a further one red "Incorrect association." like a wrong
// quality.
void CalculateWriteTriadsOfKey(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                               ControlArray<Line>& LineBase, ControlArray<Label>& lblPunc);

}  // namespace tq
