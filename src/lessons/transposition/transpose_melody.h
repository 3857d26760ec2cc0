#pragma once
// The exercise of the melody-transposition lessons 90-94: a stored melody
// in a drawn key and clef on the upper row of five staff segments (clef, four
// bars), the lower row left empty for the student's copy, and the task: the
// key-name line and the instruction (90-92, 94), the interval, instrument or
// key to transpose into (93, 94).
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "theory/glossary.h"

namespace tq {

class frmTonquill;

// The records lessons 90-92 draw from: 1..27 without these.
bool MelodyLessonsSkip(int record);

// Whether a stored melody is in a minor key (records 13-24).
bool MinorMelody(int record);

// A melody that cannot be read (LoadMelody shows why) leaves the frame
// cleared and opens no exercise.
void SetupTransposeMelody(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Label>& objLabel,
                          ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                          ControlArray<Staff>& objStaff, ControlArray<BarLine>& objBar,
                          ControlArray<Accidental>& objKeySign, ControlArray<Metre>& objTime,
                          ControlArray<Line>& objLine, const QString& melodiesPath = kMelodiesFile);

}  // namespace tq
