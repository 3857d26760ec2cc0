#pragma once
// What the mouse does on the lesson frame in one lesson: the part of a
// lesson's row that the canvas handlers read. A default-constructed
// CanvasRules does nothing, so a lesson names only what its tiles and
// symbols do.
#include <vector>

#include "canvas/press_rules.h"

namespace tq {

class LessonFrame;
class Line;
template <class T>
class ControlArray;

class Label;

using LineArray = ControlArray<Line> LessonFrame::*;
using LabelArray = ControlArray<Label> LessonFrame::*;

// How the tiles of one label array behave under the mouse.
struct TileRule {
    int eraseColumn = 0;       // the in-use column a press in the erase mode clears; 0: never erased
    LineArray lines = nullptr;  // the answer lines: drops snap onto them, and the erase mode looks for
                                // tiles left up to their highest index
    bool drag = false;          // a press picks the tile up, a move drags it, a release drops it on `lines`
    int offset = 0;             // of a dropped tile from its line's start, in twips
    bool repaint = true;        // the lesson frame is repainted after a drop
    bool toFront = false;       // a dropped tile comes to the front
    // Texts a tile must not be left on: a dragged tile that meets no answer
    // line and would cover one of these labels goes back where it was
    // picked up.
    LabelArray keepOff = nullptr;

    bool operator==(const TileRule&) const = default;
};

// Labels first..last of an array, of which a click makes one the choice a
// palette fills next (blue, the others black). A click chooses only when
// there are two labels to choose between.
struct ChoiceGroup {
    int first = 0;  // 0: clicks choose nothing
    int last = 0;   // 0: up to the array's highest index

    bool operator==(const ChoiceGroup&) const = default;
};

// What a move and a release do to a picked-up note of NoteSymbol.
enum class NoteDragKind {
    None,
    LetterStaff,   // along the lesson's one staff; dropped onto a letter tile with the letter of its step
    ScaleStaff,    // along its own staff; dropped into the staff's rhythm
    HidePreviews,  // a move only hides the leger-line previews
};

struct NoteDragRule {
    NoteDragKind kind = NoteDragKind::None;
    int spacing = 0;  // ScaleStaff: distance of the re-spaced notes

    bool operator==(const NoteDragRule&) const = default;
};

// What the notes of the second note array NoteSymbol2 are.
enum class SecondNoteKind {
    None,
    ToneAnswers,  // a note beside each item tile, on the lesson's one staff
    BoxAnswers,   // a note or rest in each answer box
    GivenNotes,   // given notes that the Whole tool writes an interval on
};

// Key-name tiles (ChordSymbol) and numeral tiles (ChordRoman) under the
// mouse. A press may first apply the pressed accidental tool to the tile;
// a guarded tool leaves a tile that already carries its mark alone.
enum class KeyTileTool { None, Guarded, Unguarded };
enum class KeyTilePress { None, Pick, Erase };
enum class KeyTileDrop {
    None,
    ClearFlag,  // the drag flag is cleared, nothing moves
    Staff,      // onto the answer line of the staff under the pointer
    Line,       // onto the line whose band holds the pointer
};
// The answer lines a drop snaps to; ByStyle: the leger lines for a tile in
// the second key-name style, else the base lines.
enum class KeyTileLines { Base, Leger, ByStyle };

struct KeyTileRule {
    KeyTileTool tool = KeyTileTool::None;
    KeyTilePress press = KeyTilePress::None;  // None: the array does what it does in every lesson without a rule
    int column = 0;                           // in-use column of a picked or erased tile
    bool drag = false;
    KeyTileDrop drop = KeyTileDrop::None;
    KeyTileLines lines = KeyTileLines::Base;
    bool repaint = false;  // the lesson frame is repainted after a line drop

    bool operator==(const KeyTileRule&) const = default;
};

// The letter a whole note placed on the lesson's staff takes as its Tag, and
// the clefs it is read in.
enum class PlacedNoteLetter { None, TrebleOrBass, AltoOrTenor };

// Which clefs the student may pick up, drag and drop onto their staff.
enum class ClefDrag {
    None,
    All,
    AllButFirst,  // clef 1 is given
    AllButGiven,  // clefs 1..nGivenStaves are given
};

struct CanvasRules {
    TileRule letterTiles{}, asTiles{}, musicTiles{}, puncTiles{};  // lblLetter, lblAs, lblMusic, lblPunc
    // Interval tiles: a press with a quality tool of the intervals palette
    // down rewrites a letter tile's quality ("3" becomes "M3") and picks it
    // up; in the erase mode a tile first loses its quality ("M3" becomes
    // "3"), and only a tile of one character is erased.
    bool intervalTiles = false;
    // Key-relation tiles (lblResult): picked up, dragged and erased in
    // kResultColumn; a drop lands in the 500-twip band above an answer line.
    bool relationTiles = false;
    ChoiceGroup asChoice{}, musicChoice{};  // clicks on lblAs, lblMusic
    // lblPunc 1 ("Root:") and 2 ("key:") are the choice; 3 ("Position:")
    // keeps it.
    bool rowLabelChoice = false;
    ClefDrag clefs = ClefDrag::None;
    bool barsErased = false;      // the erase mode erases bar lines (kBarColumn)
    bool finalBarGrades = false;  // a press on the final bar line grades the exercise
    // A C clef at the tenor place reads as the tenor clef only when the
    // instruction speaks of it; otherwise its place alone decides.
    bool tenorClefNamedInInstruction = false;
    NoteDragRule noteDrag{};
    SecondNoteKind secondNotes = SecondNoteKind::None;
    KeyTileRule keyNameTiles{}, numeralTiles{};  // ChordSymbol, ChordRoman
    bool groupingBoxes = false;  // a tick in a box under the notes groups them, or asks for a tuplet
    std::vector<StaffPressRow> staffPresses{};  // what a press on a staff adds, by staff
    PointerRule pointer{};
    NotePressRule notePress{};
    NoteToolRule noteTools{};
    PlacedNoteLetter placedNoteLetter = PlacedNoteLetter::None;
    KeySignRule keySigns{};
    MetreRule metres{};
    PhraseMarkPress phraseMarks = PhraseMarkPress::None;
    // A press writes a note no further out than the space past the staff's
    // third leger line, either way (where the pointer is past it by less
    // than a step, there): the lesson's words stand close over and under
    // its staves. Otherwise a press writes wherever a staff's box or a
    // note's column takes it.
    bool notesWithinLegerLines = false;
    // What the lesson does to its notes once a press on a staff or on a note
    // (it may have written, turned or erased one), or a beam made or undone
    // with the Misc palette, is over; nullptr: nothing.
    void (*settleNotes)(LessonFrame& frm) = nullptr;

    bool operator==(const CanvasRules&) const = default;
};

// The canvas rules of a lesson, and of the lesson shown (g.nLesson). The
// lesson table installs where they come from when it is made; until then,
// and for a lesson without a row, they are the default rules, which do
// nothing.
using CanvasRulesSource = const CanvasRules& (*)(int lesson);
void SetCanvasRulesSource(CanvasRulesSource source);
const CanvasRules& CanvasRulesOf(int lesson);
const CanvasRules& CurrentCanvasRules();

// Runs the shown lesson's settleNotes when the press that made it ends,
// whichever way the press handler returns.
struct AfterNotePress {
    LessonFrame& frm;
    explicit AfterNotePress(LessonFrame& f) : frm(f) {}
    AfterNotePress(const AfterNotePress&) = delete;
    AfterNotePress& operator=(const AfterNotePress&) = delete;
    ~AfterNotePress() {
        if (const auto settle = CurrentCanvasRules().settleNotes) settle(frm);
    }
};

}  // namespace tq
