#pragma once
// Lessons 53 and 62: seven triads to write, each as three whole notes on its
// own bar of one staff, the clef on the short first bar. Lesson 53 asks for
// the tonic or dominant triad ("a) the Dominant triad of D") of major or
// harmonic-minor keys of up to four sharps or flats in root position;
// lesson 62 for the triad on any degree of any of the fifteen keys, in root
// position or an inversion ("c) the Mediant triad of f, first inversion.").
// Exercises 1-4 ask for each bar's key signature before its notes, 5-8 for
// accidentals instead; the clef alternates treble and bass, the mode is
// major in exercises 1, 2, 5, 6 and minor in the others.
//
// An item i stands on bar (staff) i + 1; ChordSymbol(i + 1) names its key
// and is the expected chord the checker hands to the triad check.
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

// Lesson 53: seven distinct keys from -4..4; I or V at even odds; the
// dominant of a minor key raises its third.
void SetupWriteTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                      ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                      ControlArray<Label>& lblMusic);

// Lesson 53's checker. A bar whose key signature fails marks its signs
// "Incorrect Key Signature." and fails its item without judging the notes
// (which are reset all the same); a right signature earns 7.143 and a right
// triad over it 7.143 more; in the accidentals exercises a right triad earns
// 14.286. A failed item's degree and key name read "Incorrect triad.".
void CalculateWriteTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<MusicKey>& ChordRoman, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol);

// Lesson 62: seven distinct keys from -7..7; any degree (repeats allowed);
// root position, first or second inversion at even odds; the leading note of
// a minor key raised wherever the triad holds it. ChordRoman is only
// cleared.
void SetupWriteTriadsOnDegree(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                              ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                              ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                              ControlArray<Accidental>& KeySign);

// Lesson 62's checker: as lesson 53's, in the position each item asks; a
// failed item's key name alone is marked, "Incorrect Triad.".
void CalculateWriteTriadsOnDegree(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                  ControlArray<MusicKey>& ChordSymbol, ControlArray<Accidental>& KeySign,
                                  ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol);

}  // namespace tq
