#pragma once
// Lesson 66, the one triad common to several keys: seven rows a) to g), each
// listing the keys that hold one triad (its degree in each key shown with
// the key: "IV of G major"); the student writes that triad in root position,
// with accidentals, on the row's bar. The clef goes treble, bass, alto,
// tenor over the four exercises.
//
// Row M owns bar (staff) M + 1, bar line M, the caption lblAs(M) and the
// letter lblAs(M + 7) above its bar; its entries are ChordSymbol elements
// tagged M, numbered through the exercise in row order. Each entry is the
// expected chord the checker hands to the triad check.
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

// The kinds of triad a row asks for: the triad, over its reference key k
// (the major key it is drawn from, or for the augmented triad the harmonic
// minor key), is listed in these keys.
enum CommonTriadKind { kMajorTriad = 0, kMinorTriad = 1, kDiminishedTriad = 2, kAugmentedTriad = 3 };

// Loads entry `entry` of row `row` in column `column` (1..5): the triad of
// `kind` over reference key `referenceKey` as degree `degree` of the major
// (mode 0) or harmonic-minor (mode 1) key that holds it there, with the
// leading note raised where the triad holds it. `offset` moves the columns
// along (the lesson passes 100).
void AddChordSymbol(int column, int entry, int row, ControlArray<MusicKey>& ChordSymbol, int degree,
                    int referenceKey, int mode, int kind, int offset);

// Lays out one exercise of lesson 66: seven rows of distinct reference keys,
// each of a kind drawn at even odds. ChordRoman, lblMusic and
// AccidentalSymbol are only cleared.
void SetupWriteCommonTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                           ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                           ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                           ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                           ControlArray<Accidental>& AccidentalSymbol);

// Grades lesson 66: every entry is checked against its row's bar with
// written accidentals; a failing entry turns red "Incorrect Triad." and a
// row scores 14.286 when all its entries pass.
void CalculateWriteCommonTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                               ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol);

}  // namespace tq
