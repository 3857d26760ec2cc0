#pragma once
// Lesson 63: four kinds of triads on a note. Four rows, each one given note
// in four bars headed major, minor, augmented and diminished (in the
// player's interval terminology); the student writes the root-position
// triad of the column's kind in every bar, above the note as its root
// (exercises 1 and 2) or below it as its fifth (3 and 4). The clef is
// treble in exercises 1 and 3, bass in 2 and 4; the rows' keys differ.
//
// Row r (1..4) is staves 5r - 4 (its clef) to 5r; the bar of column c is
// staff 5r - 4 + c and holds given note 4(r - 1) + c. ChordSymbol(r + 1) is
// the row's hidden key element: the tonic triad of the row's major key,
// which the checker alters column by column.
#include <QString>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The heading of column c (1..4: major, minor, augmented, diminished) in
// interval terminology `term` (1..3); "" for anything else.
QString TriadKindHeading(int column, int term);

// The alterations that turn the tonic triad of a row's key into the triad of
// column c, its given note the root (`below` false) or the fifth.
struct KindAlteration {
    int raised;
    int lowered;
};
KindAlteration ColumnAlteration(int column, bool below);

// How far down the lesson frame the four rows reach: the foot of the last
// row's staff, whose box reaches below its third leger line, in twips.
double TriadKindRowsDepth();

void SetupWriteTriadKinds(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                          ControlArray<Label>& lblMusic);

// Each of the sixteen bars against its row's key element altered for its
// column, root position, written accidentals only: 6.25 a bar. Whether the
// triads stand below the given notes is read from the instruction. A wrong
// bar's notes, the given one among them, turn red "Incorrect Triad.".
void CalculateWriteTriadKinds(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol);

}  // namespace tq
