#pragma once
// The random rhythm of the time lessons: staff 1 of the lesson frame filled
// with notes of random values in the time signature tmMeter(1), short notes
// beamed to the end of their beat, occasional triplets with a "3" over their
// beam, rests from the fifth exercise on, bar lines at full bars in the
// lessons that show them, and a last bar completed.
//
// The caller has cleared the previous exercise and laid out StaffLines(1)
// and tmMeter(1) (its Pulses and noteValue); the rhythm starts at element 1
// of each array. Every note goes through the staff-press router with the
// note palette's value pressed, whether or not that palette is shown, so its
// value, place and snapping are those of a student's note; a dot goes
// through the note tools with the palette's dot pressed. The palette's
// button of the last value added stays pressed.
//
// What the checkers rely on:
// - every note and rest is flagged in the note column and tagged "1";
// - a beam (flagged in the beam column) starts at its first note's
//   StemPosition, holds one item per note, and its notes hide their flags;
// - a triplet is three eighths under one beam, its "3" an lblAs label at
//   the beam's TupletCentre (palettes/beams.h);
// - every note takes the room its value gives it in the router's spacing,
//   up to the next note's place, and the bar's last note up to its bar line:
//   a bar line the rhythm draws stands where the next note's head would
//   stand by time, and the notes after it 2 x kBarLineRoom further on (the
//   regroup lesson's answer staff spaces the student's copy the same way);
//   a bar that is one whole rest has it in the middle, between its bar
//   lines;
// - where the student places the bar lines (lesson 80), every two
//   neighbouring notes keep kWhiteForABarLine between their inks, inside a
//   bar as at its end, so that a bar line fits clear of both
//   (canvas/bar_line_place.h).
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/beam_music.h"
#include "symbols/metre.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "theory/rhythm.h"

namespace tq {

class frmTonquill;

// A time signature's beats as a rhythm shows them when it writes no tie,
// the way a textbook writes a rhythm in it:
// - a note that starts between two beats ends by the next beat, but for the
//   syncopation written as one note: in simple time a beat's worth from the
//   middle of the first of a pair of beats (eighth, quarter, eighth in 2/4);
// - below the beat the same holds for every pulse down to the sixteenth (the
//   beat's halves, a compound beat's thirds and their halves): a note that
//   starts between two pulses ends by the next, but for the syncopation one
//   pulse long from the middle of the first of a pair (sixteenth, eighth,
//   sixteenth in a quarter beat);
// - in compound time a note that runs past its beat ends on a later beat;
// - in a bar of four beats of simple time (4/4, 4/8) a note across the bar's
//   middle starts and ends on a beat (a half on beat 2 of 4/4 is fine, a
//   dotted quarter there hides the middle);
// - a rest is the one rest a textbook writes for its silence: a whole beat
//   (two from the first or third beat of a bar of four, a dotted beat in
//   compound time) from a beat's start, else the longest plain value that
//   starts on a multiple of itself inside its beat (inside a third of a
//   compound beat); a whole rest for a whole bar of four quarters.
struct BeatPlan {
    int bar = 0;   // ticks
    int beat = 0;  // ticks
    bool compound = false;
    bool fourBeats = false;  // simple time of four beats a bar
    // Whether a note of `ticks` that starts `at` ticks into its bar keeps to
    // the beats.
    bool Keeps(int at, int ticks) const;
    // Whether a rest of `ticks` alone is how a textbook writes a silence of
    // that length from `at` ticks into the bar.
    bool KeepsRest(int at, int ticks) const;
    // The span inside which a beam may join short notes, as the rhythm
    // beams them: the beat; where the beat is an eighth (3/8, 4/8) the
    // quarter, or the whole bar of 3/8.
    int BeamSpan() const;
};
// The beats of metre kind `kind` (Pulses 1..6) with beat value `code`.
BeatPlan BeatPlanOf(int kind, int code);

// Where a given rhythm goes: the staff of the lesson frame, the most notes
// it takes, the offsets of a main note (plus its time) and of the notes that
// fill its beat, and the room left at the staff's end where the rhythm stops.
inline constexpr int kRhythmStaff = 1;
inline constexpr int kRhythmNoteLimit = 50;
inline constexpr int kMainNoteLeft = 450;
// The regroup lesson's rhythm and its copy, which no lead moves, start this
// far in: their first notes keep a head's width of white after 3/4 and 6/8.
inline constexpr int kRegroupNoteLeft = 510;
inline constexpr int kFillNoteLeft = 500;
inline constexpr double kRhythmRoomAtEnd = 3000;
// A bar line stands this far inside the right edge of the bar's last note.
inline constexpr double kRhythmBarLineInset = 60;
// A given bar line that the student does not place gets room of its own,
// so that no flag crosses it and no note head touches it: it stands this
// much further right than the inset puts it, and the next bar's notes twice
// as far on.
inline constexpr int kBarLineRoom = 90;

// Note palette buttons: value code + kFirstValueButton selects a value.
inline constexpr int kFirstValueButton = 3;

// Note value codes and durations as plain numbers, as the notes keep them.
inline constexpr int kHalfCode = NoteValueCode::Half;
inline constexpr int kQuarterCode = NoteValueCode::Quarter;
inline constexpr int kEighthCode = NoteValueCode::Eighth;
inline constexpr int kSixteenthCode = NoteValueCode::Sixteenth;
inline constexpr int kQuarterTicks = kTicksPerQuarter;
inline constexpr int kEighthTicks = kTicksPerQuarter / 2;

// Where the rhythm ended: the index of its last note and of the last bar
// line it loaded (0: none), from which a closing bar line takes the next.
struct RandomRhythm {
    int lastNote = 0;
    int lastBar = 0;
    // The Left of a bar line closing the rhythm where its last note's room
    // ends, as the rhythm's own bar lines stand after their bars (0: no
    // note).
    double closingLeft = 0;
};

// Adds a given note to `staff` as a student's press at the rhythm's height
// would, through the staff-press router with note-palette button `button`
// pressed whether or not the palette is shown: a hidden palette leaves the
// new note the template NoteSymbol(0)'s value. At most `noteLimit` notes on
// the staff; the note stands `left` twips in, plus 800 a quarter note of the
// staff's earlier notes. True when element `index` came.
bool AddGivenNote(frmTonquill& frm, int index, int staff, int noteLimit, int left, int button);
// How far right a given note must move, in whole pixels, so that its ink
// keeps the clear space after what stands before it: a shown time signature
// (a wide one such as 12/16 reaches towards the first note) or a bar line
// (a whole rest reaches left of its place); 0 when it stands clear or the
// signature is hidden.
double LeadPast(const Metre& metre, const tq::Note& first);
double LeadPast(const BarLine& bar, const tq::Note& first);
// The same for a time signature the student is to place before the first
// note: room for the widest one the time palette builds (12/16), made from
// the template `model`, where a time signature written on the staff stands.
double LeadPastPlacedMetre(const Metre& model, const Staff& staff, const tq::Note& first);
// Dots given note `index` through the note tools, releasing `valueButton`
// and pressing the palette's dot.
void AddGivenDot(frmTonquill& frm, int index, int valueButton, ControlArray<Staff>& objStaff,
                 ControlArray<tq::Note>& objNote);

// The rhythm for the lesson shown (g.nLesson) and the exercise counter:
// lessons 81, 85 and 88 get bar lines at full bars (88 spanning staves 1 and
// 2), triplets come only where the beat is one quarter note (never in lesson
// 88, which beams by quarter notes), and rests only from counter 6 on. A note that cannot be added, or a last bar
// that cannot be written as notes, ends the rhythm where it stands.
RandomRhythm AddRandomRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                             ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff,
                             ControlArray<BeamMusic>& objBeam, ControlArray<Label>& objLabel);

}  // namespace tq
