#pragma once
// The notes of a staff keep clear of what stands before them: the widths of
// key and time signatures vary with the key and the figures, and an
// accidental reaches left of its head, so notes at fixed places let a long
// signature run into the first note and a sign run into the note before it.
// The notes move right only as far as they must; whatever follows a moved
// note moves with it, so a staff keeps its order, its spacing elsewhere and
// its beams, and a checker that reads the notes' order reads the same notes.
#include <QString>
#include <map>
#include <vector>

#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/beam_music.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

// The clear space after a bar line (that after a signature is
// kClearBeforeNotes).
inline constexpr double kClearAfterBarLine = 75;
// The clear space between an accidental and the ink of the note before it.
inline constexpr double kClearOfNoteBefore = 45;
// The clear space a chord keeps before the bar line that closes its bar.
inline constexpr double kClearBeforeBarLine = 60;

// Spaces the notes and rests in use on staff `tag` (the note column), with
// the beams loaded on that staff, moving them right by whole pixels where
// the ink of a shown one comes nearer than `clear` to `inkRight`, the right
// edge of the ink before the staff's notes, or nearer than
// kClearOfNoteBefore to the ink of the note (or chord) before it. Notes
// that share a Left (a chord) move together. Returns how far the last one
// moved: 0 when every one stood clear.
double KeepNotesClearOf(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams, const QString& tag,
                        double inkRight, double clear = kClearBeforeNotes);

// Moves the beams of staff `tag` with the stems they stand on: stemMoves
// holds how far each stem moved (whole twips), by where it stood.
void MoveBeamsWithStems(ControlArray<BeamMusic>& beams, const QString& tag, std::map<int, int>& stemMoves);

// Moves the notes in use on the staves `tags` (one bar of a system; their
// beams too) right by whole pixels where a shown flag comes nearer than two
// white pixels to the ink of the next note or column on its staff: that
// note, and every note of the bar standing as far right or further, move
// together, so the columns of the system stay one above the other. Returns
// how far the last one moved.
double KeepFlagsClearOfTheNextNote(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams,
                                   const std::vector<QString>& tags);

// Whole white pixels between two inks (lesson-frame twips), the larger of
// the gaps across and down: negative where they share pixels.
using symbols::WhitePixelsApart;

// Grows the stems of the notes in use on the staves `tags` a pixel at a
// time (up to twelve) where a shown flag comes nearer than two white pixels
// to the note's own head: a short stem lets the flag hang onto it, and a
// stem down curls its flag up toward the head. (A flag's own leger lines
// the note keeps clear of itself, whatever its stem.)
void LiftFlagsClearOfTheirOwnNotes(ControlArray<Note>& notes, const std::vector<QString>& tags);

// Spaces a whole key signature's signs two white pixels apart
// (Accidental::SignsApart), its box widened to hold them. Returns how much
// further right, in whole pixels, its ink now reaches: what follows it moves
// as far to keep its room.
double KeepSignsApart(Accidental& signature);

// The same rule between notes only, for a row of given notes that are not
// in use (and carry no beams), in their order left to right: where an
// accidental comes nearer than kClearOfNoteBefore to the note before it,
// that note and all after it move right by whole pixels. Notes that share a
// Left move together. Returns how far the last one moved.
double KeepSignsClearOfTheNoteBefore(const std::vector<Note*>& notes);

// Moves the notes in use on the staves `tags` (a column of chords standing
// one above the other, no beams) left together by whole pixels where their
// ink comes nearer than kClearBeforeBarLine to `inkAfter`, the left edge of
// the bar line after them, as far as the ink before them allows: they keep
// as much clear space from `inkBefore`, the right edge of that ink. A
// second's head beside the others reaches far right, while the white before
// the chord is ample. Returns how far they moved (zero or less).
double KeepNotesClearBefore(ControlArray<Note>& notes, const std::vector<QString>& tags, double inkBefore,
                            double inkAfter);

}  // namespace tq
