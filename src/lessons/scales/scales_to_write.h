#pragma once
// The scales written up and down (lessons 18, 19, 21, 22, 24-28, 31-33):
// three empty staves, each naming the scale to write ascending and
// descending by a key name and a caption, with an instruction that names the
// clef, asks for the key signature or accidentals, and for semitone slurs or
// Tonic and Dominant labels.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Lays out one exercise of the lesson open: three pairwise different keys
// drawn for the lesson, every key element on degree 1 unless the lesson
// starts its scales on a drawn degree (22, 28, 32), the raised sixth and
// seventh of the minor forms as bit sets, and the captions (note values,
// "harmonic" / "melodic", degree wordings, lesson 26's three presentations,
// lessons 27 and 33's relative and tonic minors on hidden keys).
void SetupWriteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                      ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                      ControlArray<Label>* objMusic = nullptr, ControlArray<MusicKey>* objRoman = nullptr,
                      ControlArray<Phrase>* objSlur = nullptr);

// The instruction of `lesson`'s exercise `counter` (2 the first), without
// the lesson number; empty outside the lesson's exercises.
QString WriteScalesInstruction(int lesson, int counter);

// The raised degrees of a minor key element on degree `degree`: the seventh
// (harmonic) or the sixth and seventh (melodic), counted from that degree.
int RaisedSeventh(int degree);
int RaisedSixthAndSeventh(int degree);

}  // namespace tq
