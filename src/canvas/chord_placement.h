#pragma once
// Notes stacked in one column of a staff: a scale degree written by a
// generator, a chord note or interval note added at a press, and the layout
// that keeps heads, stems, flags and accidentals of a column apart.
//
// A column is the notes of one note array in use with the same Tag (staff)
// and Left. Staff steps are 75 twips; two notes less than 2 steps apart form
// a second (or a unison).
#include <optional>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

// Notes added to a column: at most kColumnNoteLimit on the staff, placed as
// the pressed note's column (kColumnNoteLeft from it); the notes of an
// interval stand kIntervalNoteOffset along, their heads kIntervalHeadLeft in.
inline constexpr int kColumnNoteLimit = 13;
inline constexpr int kColumnNoteLeft = -150;
inline constexpr int kIntervalNoteOffset = 1000;
inline constexpr int kIntervalHeadLeft = 30;

class LessonFrame;

// Puts a note that code placed onto the step grid of its staff, with its stem
// and leger lines, where it stands (the drag flag set around NoteMouseMove).
void SnapPlacedNote(LessonFrame& frm, int k, ControlArray<tq::Note>& objNote, const Staff& staff);

// How many letters a clef moves a note written from the treble clef's
// letters: 0 treble, -2 bass, -1 a C clef standing at the alto place of
// `reference` (420 twips above its top line), +1 any other C clef (tenor).
// A reference staff that is not loaded reads every C clef as tenor.
int ClefLetterShift(const tq::Clef& objClef, const ControlArray<Staff>& objStaff, int reference);

// The note of scale degree nDegree (1..7) of the key nKey (-7..7), major or
// minor, under objClef, on staff nStaffIndex + 1. Its step s counts from the
// note template as StepTop does: the tonic letter less 8, lowered 2 for the
// bass clef and for minor, 1 for the alto clef (a C clef at the alto place
// of staff nStaffIndex), raised 1 for the tenor clef, plus the degree less 1;
// the treble clef keeps s at 0 or below (C major's tonic at -7), the others
// at -7 or above. The note is added as AddNoteSymbol adds one at the height
// StepTop(template, s) (nOffset from the staff's Left, nNoteOffset the step
// of even spacing, nSpacing per quarter, at most 10 on the staff) and
// snapped with its stem and leger lines. No accidental is written
// (fAccidental is not read). Always true; with no such staff nothing is
// added.
bool AddPitch(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
              ControlArray<tq::Note>& objNote, int nKey, int nDegree, bool fIsMaj, bool fAccidental,
              std::optional<int> nSpacing = std::nullopt, int nOffset = 150, int nNoteOffset = -225);

// What a caller of PlaceChordNote sets beyond the press.
struct ChordOptions {
    std::optional<int> nStaffIndex{};  // the column's staff; default the staff under the point
    int nGivenNotes = 0;               // notes with an index up to this keep what the tools would change
    bool fApplyTool = true;            // false: only the layout runs on existing notes
    int nHeadLeft = 40;                // NoteLeft of the notes the press adds
    // The column is one chord: the layout sets its stems, a note added takes
    // the chord's value and dots, and the Dot on one note dots them all.
    // false: the column holds voices, which keep their stems and values.
    bool fSetStems = true;
    // Only accidentals reach existing notes, and in the erase mode a note
    // loses its accidental instead of being erased (given chords that the
    // student only adds accidentals to).
    bool fAccidentalsOnly = false;
    // The added note goes onto the line or space nearest the press; the
    // generators, which hand the heights of their own step grid, keep the
    // plain snap.
    bool fNearestStep = true;
    // The added note stays on a step the column holds already: a second
    // voice of the staff in unison with the first.
    bool fUnison = false;
};

// A press on note `Index` of objNote at (X, Y) inside it, or a generator's
// call for the note it has just written. The pressed tool goes to the note
// whose head zone (canvas/head_zones.h) holds the point, the nearest of
// several (Index when none does); with a value tool a
// note is added at the pressed height while the column holds fewer than
// nNoteLimit notes (one on a step the column already holds is taken away
// again). Then the column (its first 12 notes) is laid out: stem side,
// flags, mirrored heads of seconds, and the accidentals in columns.
void PlaceChordNote(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote, double X, double Y,
                    ControlArray<Staff>& objStaff, int nNoteLimit, const ChordOptions& options = {});

// The most notes a press grows a cadence chord's column to on one staff.
inline constexpr int kCadenceColumnNotes = 3;

// The ticks of a bar of the exercise's time signature (tmMeter(1)); 0 while
// there is none.
int ExerciseBarTicks(const LessonFrame& frm);

// The notes 1..n of NoteSymbol that the exercise gives: its melody of
// nMelodyNotes notes where the lesson's presses keep it
// (NotePressRule::keepsGivenMelody), else none.
int GivenMelodyNotes(int nMelodyNotes);

// Where a press onto staff S at `frameX` across the lesson frame goes when
// the staff's chords take presses: `taken` when a chord of the student's
// (past the given melody) has its heads under the pointer, or the staff's
// notes fill a bar of the exercise's time; `chord` the note whose column a
// note value joins, 0 when the press adds nothing (a rest tool, or a full
// bar that ends in a rest).
struct BarChordTarget {
    bool taken = false;
    int chord = 0;
};
BarChordTarget BarChordAt(LessonFrame& frm, int S, double frameX);

// A note pressed onto staff S (at height Y inside it, `frameX` across the
// lesson frame) joins a chord already written there, at most `nMost` notes
// a column: a chord of the student's (past the given melody's notes) whose
// heads the pointer is over, whether or not the bar is full yet; else, once
// the staff's notes fill a bar of the exercise's time, the chord that ends
// the bar instead of standing past the bar line. A rest, or a note on a full bar that ends in a rest, is not
// added at all. Returns false, touching nothing, while the bar has room and
// the pointer is over no chord, or no note or rest value is chosen.
bool JoinBarChord(LessonFrame& frm, int S, double frameX, double Y, int nMost);
// A press on note `Index` of objNote in an interval lesson: the pressed tool
// goes to the note under the point, an accidental tool to the note whose
// head or sign zone holds it (canvas/head_zones.h; none where that is a
// given note of objNote2, or no note); its partner in the column is looked
// for in objNote2 (the same array, or the given notes); with the Whole tool
// a note is added at the pressed height while the column holds fewer than
// nNoteLimit notes of objNote. The two notes are then laid apart, a
// unison's heads side by side: the note added right of the pressed one,
// else in the order they stood.
void PlaceIntervalNote(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote,
                       ControlArray<tq::Note>& objNote2, double X, double Y, ControlArray<Staff>& objStaff,
                       int nNoteLimit);

// Lays out the two notes of a harmonic interval nSteps steps apart: both
// heads at NoteLeft 30 and their accidentals at the plain place; then a
// unison stands nIndex1's head right of the other with its signs between
// the two heads, a second moves the upper head to 44, and an accidental on
// the upper note of a second pushes the lower one's out.
// Only while note nIndex1 is in use, or with fForce; otherwise only note
// nIndex2's accidental goes back to its plain place.
void OffsetIntervalNotes(int nIndex1, ControlArray<tq::Note>& objNote1, int nIndex2,
                         ControlArray<tq::Note>& objNote2, int nSteps, bool fForce = false);

}  // namespace tq
