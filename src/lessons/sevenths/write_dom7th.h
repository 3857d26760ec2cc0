#pragma once
// Lessons 73 and 76: four dominant sevenths to write, a chord a bar, on one
// staff under a clef drawn at random (treble, bass, alto or tenor).
//
// Lesson 73 names a key (ChordSymbol(1), degree V); the student writes its
// key signature in the first bar and the key's dominant seventh in root
// position and its three inversions, in any order, no two alike. Lesson 76
// names a letter; the bars read "root position" .. "3rd inversion", and in
// each the student writes the dominant seventh in that position whose
// lowest note is the letter, unaltered, and names its key under the bar:
// the major or the minor key, or both (a first key in ChordSymbol on
// LineBase, a second in ChordRoman on lnLeger).
//
// The staff segments 2..5 hold the bars; the notes of bar b are tagged
// b + 1.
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

void SetupWriteDom7thInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                                ControlArray<Staff>& StaffLines, ControlArray<Accidental>& KeySign,
                                ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                                ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger);

// Lesson 73: with a wrong key signature its signs and the key are red
// "Incorrect Key Signature." and no chord is looked at. Otherwise each bar
// whose chord is the key's dominant seventh in any position earns 25,
// unless a later bar repeats its arrangement: then neither earns, and the
// later one's notes read "Incorrect Notes.". A bar that earns nothing makes
// the key red "Incorrect Chord.".
void CalculateWriteDom7thInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                    ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                    ControlArray<tq::Clef>& ClefSymbol, ControlArray<Accidental>& KeySign);

// Lesson 76: a bar earns 25 when its lowest note is the named letter
// without an accidental, its chord is the dominant seventh with that letter
// in the bar's position, and its keys name that chord's key: the tile in
// front on its first answer line in the mode asked, or, with two keys, one
// key in each mode, one a line. Each item is judged on its own: notes start
// red "Incorrect Dominant 7th." and turn black when the chord is right (a
// wrong chord reads "Incorrect Notes or Position."); a tile naming another
// key, and any further tile on a line, reads "Incorrect Key or Dominant
// 7th."; a bar without a tile on its first line, or with two keys asked
// on its second, has its label red "Missing Key". A bar whose lowest note
// is not the one asked has its tiles left unjudged.
void CalculateWriteDom7thOnLowestNote(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                      ControlArray<MusicKey>& ChordSymbol, ControlArray<MusicKey>& ChordRoman,
                                      ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                      ControlArray<Label>& lblAs, ControlArray<Line>& LineBase,
                                      ControlArray<Line>& lnLeger);

}  // namespace tq
