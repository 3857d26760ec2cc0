#pragma once
// Lesson 72, cadences at phrase ends: a stored four-bar melody (melodies 1-24
// of the melodies file) shown in a random key on a two-row staff, treble over
// bass, with its signatures, bar lines, beams and one phrase mark, and an
// answer line for the cadence's name. The student writes the three lower
// voices of the chords that end bars 3 and 4 and names the cadence.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"
#include "theory/glossary.h"

namespace tq {

class frmTonquill;

// Staff elements 1..5 are the upper row, 6..10 the lower row; element 1 and 6
// hold the clefs, 2..5 and 7..10 bars 1..4. A lower bar has the Left of the
// upper bar five elements before it, which is how the chord checks find it.
// The in-use column of the cadence tiles (lblAs) of lesson 72.
constexpr int kPhraseCadenceTileColumn = 3;
constexpr int kPhraseStavesPerRow = 5;
constexpr int kPhraseBars = 4;
constexpr int PhraseUpperBar(int bar) { return bar + 1; }
constexpr int PhraseLowerBar(int bar) { return bar + 1 + kPhraseStavesPerRow; }
// Melodies 1..12 are major, 13..24 minor.
constexpr int kPhraseMelodies = 24;
constexpr int kFirstMinorMelody = 13;

// The melodies with a shorter phrase (they open with rests) take this mark.
bool HasShortPhrase(int melody);

// Clears the previous exercise and lays out melody `melody` (already loaded
// into g.Melodies) in key `key` (-7..7): staves, clefs, bar lines,
// the hidden ChordSymbol(1) that carries key and mode to the checker, the
// signatures and metres on both rows, the melody as NoteSymbol 1..nNotes in
// use in the note column (their values the stored ones whatever palette
// button is pressed; a minor melody's leading note with the sign that raises
// it, a natural where the signature flattens it), beams, the phrase mark and
// the answer line. Sets g.nMelody and g.nMelodyNotes.
void LayOutPhraseMelody(frmTonquill& frm, int melody, int key, ControlArray<MusicKey>& ChordSymbol,
                        ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                        ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                        ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                        ControlArray<Phrase>& PhraseMark, ControlArray<BeamMusic>& BeamFlag,
                        ControlArray<Line>& LineBase);

// One exercise: clears the previous one, draws a key of -7..7 and a melody of
// 1..24, loads it from `melodies` and lays it out. When the melody cannot be
// loaded (LoadMelody has said why) no exercise opens: the board stays clear
// and nothing is graded.
void SetupWritePhraseCadences(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblAs,
                              ControlArray<Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                              ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                              ControlArray<Phrase>& PhraseMark, ControlArray<BeamMusic>& BeamFlag,
                              ControlArray<Line>& LineBase, const QString& melodies = kMelodiesFile);

}  // namespace tq
