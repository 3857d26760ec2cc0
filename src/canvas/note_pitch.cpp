/*
 * Turns a note's place on a staff into a letter or pitch, and lets callers hand notes, keys and
 * controls to theory routines that take plain values. The staff-reading pair share one path, from
 * step to clef letter to result. The rest pick out members and pass them to an overload of the
 * same name, chosen by argument types.
 */
#include "canvas/note_pitch.h"

#include "canvas/staff_geometry.h"
#include "theory/accidentals.h"
#include "theory/keys.h"
#include "theory/note_pairs.h"
#include "theory/pitch.h"

namespace tq {

namespace {

QString LetterAtStep(LessonFrame& frm, int Index, ControlArray<Note>& objNote, const tq::Clef& objClef,
                     const Staff& objStaff) {
    // The step must be read first, since the clef lookup below takes it; the zero offsets add no
    // pointer movement.
    const int step = NoteMouseMove(frm, Index, 0, 0, objNote, objStaff);
    return AdjustNoteToStaff(frm, objClef, step, objStaff);
}

// Filled by position, so this order must match the fields of NotePlace.
NotePlace PlaceOf(const Note& n) { return {n.Top, n.Left, n.NoteLeft}; }

}  // namespace

int PitchAtStep(LessonFrame& frm, int Index, ControlArray<Note>& objNote, const tq::Clef& objClef,
                const Staff& objStaff, std::optional<int> key) {
    // The letter comes from where the note stands, not from its Tag.
    const QString letter = LetterAtStep(frm, Index, objNote, objClef, objStaff);
    return PitchOfLetterOnNote(objNote(Index), letter, key);
}

int LetterIndexAtStep(LessonFrame& frm, int Index, ControlArray<Note>& objNote, const tq::Clef& objClef,
                      const Staff& objStaff) {
    return LetterIndex(LetterAtStep(frm, Index, objNote, objClef, objStaff));
}

// Suits only notes whose Tag holds a letter; note dragging reads a staff number from it in some
// lessons.
int PitchOfNote(const Note& note) { return PitchOfNote(note.Tag, note.AccidentalName); }

int PitchOfLetterOnNote(const Note& note, const QString& letterName, std::optional<int> key) {
    return PitchOfLetterOnNote(note.AccidentalName, letterName, key);
}

int EffectiveAccidental(const Note& note, int letter, int key) {
    return EffectiveAccidental(note.AccidentalName, letter, key);
}

int EffectiveAccidentalInMode(const Note& note, int letter, int key, bool minor) {
    return EffectiveAccidentalInMode(note.AccidentalName, letter, key, minor);
}

int EffectiveAccidentalAltered(const Note& note, int letter, int key, int mask) {
    return EffectiveAccidentalAltered(note.AccidentalName, letter, key, mask);
}

int TonicLetterOfKey(const MusicKey& key) { return TonicLetterOfKey(key.KeyScale, key.ScaleMode); }

int StepsBetween(const Control& ctl1, const Control& ctl2) { return StepsBetween(ctl1.Top.v(), ctl2.Top.v()); }

// Values follow the order of the notes: swap both pairs or neither.
int ValueOfLowerNote(const Note& note1, const Note& note2, int value1, int value2) {
    return ValueOfLowerNote(PlaceOf(note1), PlaceOf(note2), value1, value2);
}

int ValueOfUpperNote(const Note& note1, const Note& note2, int value1, int value2) {
    return ValueOfUpperNote(PlaceOf(note1), PlaceOf(note2), value1, value2);
}

}  // namespace tq
