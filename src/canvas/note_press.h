#pragma once
// The building blocks of presses on the notes of NoteSymbol, for the note
// presses of the press table and for the presses a lesson's row names as its
// own (NotePressRule::own). Positions are in twips: (X, Y) from the pressed
// note's corner, as the note's mouse events give them.

namespace tq {

class LessonFrame;
enum class PaletteId;

// The transposition lessons: the given melody fills staves 1-5 a row of the
// score, the student's copy the staves after them; the copy's beams are
// flagged in their own column.
inline constexpr int kLastMelodyStaff = 5;
inline constexpr int kCopyBeamColumn = 6;

// Whether any of buttons first..last of the palette is pressed.
bool AnyButtonPressed(LessonFrame& frm, PaletteId palette, int first, int last);

// Whether note Index is loaded and flagged in use.
bool NoteInUse(LessonFrame& frm, int Index);

// The staff under the pointer (X, Y inside note Index); 0 when none.
int StaffUnder(LessonFrame& frm, int Index, double X, double Y);

// The staff note i stands on (its Tag); 0 for an index not loaded.
int StaffOfNote(const LessonFrame& frm, int i);

// The pointer's height (Y inside note Index) inside staff S, in whole twips.
double HeightIn(LessonFrame& frm, int Index, double Y, int S);

// The note of staff S, other than note Index, whose control holds the
// pointer (X, Y inside note Index); of several, the one whose head is
// nearest across. 0 when none.
int NoteOfStaffUnder(LessonFrame& frm, int Index, double X, double Y, int S);

// The student's note over given note J of NoteSymbol2 (J 0: no given note):
// the tool applies, the two heads are laid apart; once the student's note is
// erased the given note takes its plain places back.
void WriteOnGiven(LessonFrame& frm, int Index, double X, double Y, int J);

// Letter tiles stay in front of the interval notes.
void LetterTilesToFront(LessonFrame& frm);

// A press on a note that lands over another staff S is a press on that
// staff: a note of the pressed value, placed by the staff's rhythm with these
// values of the router (AddSelectedSymbol), its first note firstNoteOffset
// from the staff's Left. A bar whose chords take presses (the staff's row has
// chordFillsBar) keeps the note inside it.
struct PassThrough {
    int noteLimit;
    int noteOffset;
    int mask;
    int keyOffset;
    int spacing;
};
void PassThroughTo(LessonFrame& frm, int Index, double Y, int S, int firstNoteOffset, const PassThrough& p);
// A note of the pressed value on copy staff S (past lastGiven) at the
// pointer's height, `left` twips left of the pointer, with the note values of
// staff S's press row: a press on a note that reaches over another staff
// writes there; with any other tool it is a press on staff S itself. No row
// for S, nothing.
void CopyPassThrough(LessonFrame& frm, int Index, double X, double Y, int S, int lastGiven, double left);

}  // namespace tq
