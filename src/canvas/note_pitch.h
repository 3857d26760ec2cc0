#pragma once
// Letters and pitches of notes where they stand on a staff, and the theory
// routines over the controls that hold their values: each forwards the
// members that its value-based routine names (theory/pitch.h, keys.h,
// accidentals.h, note_pairs.h).
#include <QString>
#include <optional>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class LessonFrame;

// The pitch number 1..12 of note `Index` of `objNote` from its step on
// `objStaff` and the letter of that step under `objClef`, altered by the
// note's own accidental or, when it has none and a key is given, by that
// key's signature. The step is read by NoteMouseMove, which also snaps the
// note while g.fMouseIsDown is set, and the clef by AdjustNoteToStaff, which
// leaves its tenor decision in frm.fTenorClef. A step without a letter is
// read as PitchOfLetterOnNote reads a text that is no letter.
int PitchAtStep(LessonFrame& frm, int Index, ControlArray<Note>& objNote, const tq::Clef& objClef,
                const Staff& objStaff, std::optional<int> key = std::nullopt);

// The letter index 1..7 of note `Index` of `objNote` from its step on
// `objStaff` under `objClef`; 0 for a step without a letter. Reads and snaps
// as PitchAtStep does.
int LetterIndexAtStep(LessonFrame& frm, int Index, ControlArray<Note>& objNote, const tq::Clef& objClef,
                      const Staff& objStaff);

// Over a note: its Tag (letter name) and AccidentalName.
int PitchOfNote(const Note& note);
int PitchOfLetterOnNote(const Note& note, const QString& letterName, std::optional<int> key = std::nullopt);
int EffectiveAccidental(const Note& note, int letter, int key);
int EffectiveAccidentalInMode(const Note& note, int letter, int key, bool minor);
int EffectiveAccidentalAltered(const Note& note, int letter, int key, int mask);

// Over a key name: its KeyScale and ScaleMode.
int TonicLetterOfKey(const MusicKey& key);

// Over two controls: their Tops.
int StepsBetween(const Control& ctl1, const Control& ctl2);

// Over two notes: their Top, Left and NoteLeft.
int ValueOfLowerNote(const Note& note1, const Note& note2, int value1, int value2);
int ValueOfUpperNote(const Note& note1, const Note& note2, int value1, int value2);

}  // namespace tq
