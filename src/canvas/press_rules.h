#pragma once
// What presses on the staves and notes and the pointer over the staves do in
// a lesson: the parts of a lesson's canvas rules that the staff and note
// presses read.
#include <array>
#include <initializer_list>
#include <optional>

namespace tq {

class LessonFrame;

// The staves a staff-press row names, by index.
struct StaffSet {
    int from = 1;                  // lowest index (0: the template staff too)
    int to = 9999;                 // highest index
    int parity = 0;                // 0 any, 1 odd, 2 even
    std::array<int, 2> only{};     // when set, just these staves
    std::array<int, 2> except{};   // staves left out
    // Only staves past the given score (index above 5 nGivenStaves) whose
    // index mod 5 has its bit here.
    unsigned pastGivenMod5 = 0;
    bool Holds(int index, int nGivenStaves) const;

    bool operator==(const StaffSet&) const = default;
};

// Short spellings of the staff sets the lessons' rows name.
namespace staves {
inline StaffSet Any() { return {}; }
inline StaffSet None() { return {.from = 1, .to = 0}; }
inline StaffSet WithTemplate() { return {.from = 0}; }
inline StaffSet From(int from) { return {.from = from}; }
inline StaffSet Only(int a, int b = 0) { return {.only = {a, b}}; }
inline StaffSet AllBut(int a, int b = 0) { return {.except = {a, b}}; }
inline StaffSet Odd(int from, int to = 9999) { return {.from = from, .to = to, .parity = 1}; }
inline StaffSet Even(int from, int to = 9999) { return {.from = from, .to = to, .parity = 2}; }
// Staves past the given score whose index mod 5 is one of the residues.
inline StaffSet PastGivenScore(std::initializer_list<int> residues) {
    StaffSet s;
    for (int r : residues) s.pastGivenMod5 |= 1u << r;
    return s;
}
}  // namespace staves

// What a press on a staff calls.
enum class StaffCall {
    Router,              // AddSelectedSymbol with the row's values
    WholeNote,           // AddWholeNoteAtClick on the template staff
    BarLine,             // AddBarLine at staff 1's Left + X
    RestsUnderBrackets,  // RestUnderBracket at the press
    RestAtPress,         // AddRestSymbol at the press
};

// A condition on the tools without which the press does nothing.
enum class StaffGuard {
    None,
    ClefTool,     // a clef button is pressed
    NoteTool,     // one of the note palette's buttons 1-16 is pressed
    BarLineTool,  // not erasing, and the miscellaneous palette's Barline is pressed
    RestTool,     // not erasing, and the rest palette's Erase is not pressed
};

// One row of a lesson's staff presses: the first row whose staves hold the
// pressed staff decides; a staff no row names takes nothing.
struct StaffPressRow {
    StaffSet staves{};
    StaffCall call = StaffCall::Router;
    int mask = 0;        // tool mask of the router (kMask… of canvas/adding_symbols.h)
    int noteLimit = 0;   // most notes (and rests) on the staff; the note bound of the whole-note tool
    int noteOffset = 0;  // step of the even spacing
    int noteLeft = 0;    // first-note offset from the staff's Left; the tile offset of the whole-note tool
    int keyOffset = 0;   // added to the Left of key-signature signs
    int spacing = 0;     // twips per quarter note (0: none)
    int barLineRoom = 0; // twips more past each bar line the spacing passes (the given bar lines' room)
    // The given bar lines stand at the full bars of the exercise's metre
    // (tmMeter(1)): a note passes one for each full bar before it in time.
    bool barLinesByTime = false;
    // With barLinesByTime, the notes copy the rhythm written on this staff
    // (NoteOptions::nCopiedTicks); 0: none.
    int copiesStaff = 0;
    int placesBeforeBar = 0;  // with signClearance: the places past this one stand barLineRoom further right
    // Even spacing: when not 0, the room between two notes follows what
    // stands between them, each sign keeping this many twips of white from
    // the ink before it.
    int signClearance = 0;
    bool valueAdjust = false;
    // The notes stand by their values in the bar the staff holds
    // (canvas/value_spacing.h), all of them spaced again at every change.
    bool valueSpacing = false;
    // With valueSpacing, the width each bar of the staff's row was laid out
    // with: a bar whose notes need more room widens, the staves after it
    // moving right (0: the bar keeps its width).
    double valueBarWidth = 0;
    bool evenSpacing = false;
    bool align = false;  // the template note, moved to the press, is the alignment control
    StaffGuard guard = StaffGuard::None;
    std::optional<double> height{};       // press height used in place of Y
    std::optional<int> templateShift{};   // template note moved to the staff's Left + X + this
    bool secondNotes = false;             // the whole notes go into NoteSymbol2
    bool chordFillsBar = false;           // a note pressed on a chord, or on a full bar, joins that chord
    bool stemAwayFromMiddleLine = false;  // a pressed note's stem: down from the middle line up, up below
    // With a clef tool, a press here writes the clef on the staff just
    // before this one (the unmarked clef segment that opens its row), at the
    // pressed height, as a press there would.
    bool clefOnSegmentBefore = false;
    // A clef pressed on this staff stands on the line nearest the press
    // that its kind stands on, never on a space; so does one dropped here.
    bool clefOnItsLine = false;
    // Twips right of the staff's end within which a press level with the
    // staff is still a press on it, at its end (where the closing bar line
    // is written by a press past the last note).
    int reachPastEnd = 0;

    bool operator==(const StaffPressRow&) const = default;
};

// How the pointer over the staves shows the leger-line previews.
enum class StaffHover {
    None,
    TemplateStaff,  // previews measured against the lesson's one staff, the template
    HoveredStaff,   // against the staff under the pointer
    AnswerStaves,   // against the staff under the pointer from staff 7; hidden above it
};

// What the pointer over the bare lesson frame does.
enum class FrameHover {
    None,
    HidePreviews,  // outside the erase mode the previews go when the pointer leaves the staves
    Cross,         // the frame shows the cross, or the eraser in the erase mode
};

struct PointerRule {
    StaffHover staves = StaffHover::None;
    FrameHover frame = FrameHover::None;

    bool operator==(const PointerRule&) const = default;
};

// What a press on a note of NoteSymbol does.
enum class NotePressKind {
    None,
    PickUp,              // picked up, or erased in the erase mode
    Tool,                // the palette tool, with the lesson's tool options
    AccidentalCode,      // the pressed accidental written into the note
    IntervalOnGiven,     // the student's note over a given note of NoteSymbol2
    IntervalPair,        // two notes of NoteSymbol a column
    ChordOrKeySign,      // a chord note, or a key-signature sign beside the notes
    ChordNote,           // a chord note
    RhythmTool,          // the tool on an unbeamed note, then the Arrow
    RestTools,           // the rest palette's Eraser or Dot on a rest; a value beside its ink, the staff's
    Transposition,       // the tools on the student's copy; a given note over the copy's staff adds a note there
    CadenceChord,        // a chord note, the Eraser, or a note on the staff under the pointer (its row's values)
};

// The chord lessons' columns.
struct ChordPress {
    int most = 3;               // notes a press may grow the column to
    bool triadStaff = false;    // the column's staff is its triad's bar: (Index - 1) / 3 + 2
    int givenNotes = 0;         // notes up to this index keep their values
    int headLeft = 40;          // NoteLeft of added notes
    bool accidentalsOnly = false;
    // A note value pressed on a column's staff, over or under the column's
    // box (within the staff's three leger lines each way), is a press on
    // the column: each row of columns takes its own leger lines wherever
    // its given note stands.
    bool staffReachesColumn = false;

    bool operator==(const ChordPress&) const = default;
};

// A lesson's own note press: the press on note `Index` at (X, Y) twips from
// its corner, on the frame that shows it.
using NotePressHandler = void (*)(LessonFrame& frm, int Index, double X, double Y);
// A press that lands on the head of note J through another control.
using NoteHeadHandler = void (*)(LessonFrame& frm, int J);

struct NotePressRule {
    NotePressKind press = NotePressKind::None;
    // Where set, what a press on a note does in this lesson alone; `press`
    // then stays None.
    NotePressHandler own = nullptr;
    // Where set, a press on a phrase mark's curve over a note's head (outside
    // the erase mode) is this press on that head, not the mark's.
    NoteHeadHandler headUnderMark = nullptr;
    // The exercise's given melody (notes 1 .. g.nMelodyNotes) keeps its
    // notes: no chord grows on them.
    bool keepsGivenMelody = false;
    // With a note value chosen, only a written note's head (and a pixel
    // round it) and its stem (two pixels either side) take a press: the
    // rest of a note's control, over which the next note is often aimed,
    // is the staff under the pointer's, for the press and its preview.
    bool valueOffHeadsToStaff = false;
    ChordPress chord{};
    StaffSet keySignStaves{};  // ChordOrKeySign: the staves a sign may be added to

    bool operator==(const NotePressRule&) const = default;
};

// How a note press applies the palette tools.
struct NoteToolRule {
    int romanLimit = 0;      // most numerals per staff; 0: the numeral tools add none
    int romanRowStaves = 0;  // staves per row of numerals (0: the template's row)
    int slurLimit = 0;       // most slurs per staff; 0: the slur tools add none
    bool closeGap = false;   // an erased note's later notes close up
    bool beams = false;      // beams and tuplet numbers follow the notes that close up
    bool dotShift = true;    // a dot moves the note's end

    bool operator==(const NoteToolRule&) const = default;
};

// Which elements of a lesson's key-signature signs or time signatures belong
// to the given score and stay where they are.
enum class GivenSigns {
    None,
    First,        // element 1
    FirstTwo,     // elements 1 and 2: the melody's signatures on both rows
    GivenStaves,  // elements 1 .. nGivenStaves
};

// Key-signature signs the student drags; a drop re-spaces the staff's signs
// with the offset.
struct KeySignRule {
    bool movable = false;
    GivenSigns given = GivenSigns::None;
    int dropOffset = 0;

    bool operator==(const KeySignRule&) const = default;
};

// Time signatures a press erases in the erase mode.
struct MetreRule {
    bool erasable = false;
    GivenSigns given = GivenSigns::None;

    bool operator==(const MetreRule&) const = default;
};

// What a press on a phrase mark does.
enum class PhraseMarkPress {
    None,
    Erase,    // erased in the erase mode
    Stretch,  // erased in the erase mode, else stretched by its right end and snapped to the notes
};

}  // namespace tq
