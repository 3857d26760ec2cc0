#pragma once
// Lesson 36, "Write the following Chromatic Scales ascending and
// descending.": three staves, each naming the chromatic scale to write by
// its first note, harmonic in the even exercises and melodic in the odd
// ones, some harmonic ones "using a key signature.".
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

// Lays out one exercise: three different major keys of -7..7 whose tonics
// start the scales (the keys stay hidden; the caption names the tonic's
// letter and the sign beside it its sharp or flat), a bar line in the
// middle of each staff, and the clef of the exercise in the instruction:
// treble, bass, alto, tenor, two exercises each.
void SetupWriteChromaticScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                               ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                               ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                               ControlArray<Label>* objMusic = nullptr, ControlArray<Label>* objAs = nullptr,
                               ControlArray<Accidental>* objAccidental = nullptr,
                               ControlArray<BarLine>* objBar = nullptr);

// The sign of the tonic of major key `key`: 1 sharp (6, 7), 2 flat (-7..-2),
// 0 none.
int TonicSign(int key);

}  // namespace tq
