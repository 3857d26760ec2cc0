#pragma once
// What the palettes do in one lesson: the part of a lesson's row that the
// palette handlers, the View menu and the palette layout read. A
// default-constructed PaletteRules enables no View entry, changes no button
// and adds nothing on a click, so a lesson names only what its palettes do.
#include <climits>
#include <string_view>
#include <vector>

#include "canvas/canvas_rules.h"
#include "canvas/symbols_in_use.h"

namespace tq {

class LessonFrame;
enum class PaletteId;

// ---- What a palette's buttons and window look like when an exercise opens.

enum class PaletteOp {
    Hide,          // buttons a..b hidden
    Disable,       // buttons a..b disabled
    Enable,        // buttons a..b enabled
    DisablePlain,  // buttons a..b of the push style disabled, separators passed over
    EnablePlain,
    Press,              // button a pressed
    EnableFromCounter,  // button a enabled when the exercise counter is b or more, else disabled
    Width,              // the palette's size and place, twips
    Height,
    Left,
    Top,
    Caption,
    TopOf,      // Top = the other palette's Top
    LeftOf,     // Left = the other palette's Left
    LeftAfter,  // Left = the other palette's Left + its Width + a
};

struct PaletteSetting {
    PaletteId palette{};
    PaletteOp op = PaletteOp::Hide;
    double a = 0, b = 0;
    PaletteId other{};
    const char* text = "";

    bool operator==(const PaletteSetting&) const = default;
};

// Short spellings for the lessons' lists of settings:
// `using namespace palette_settings;`.
namespace palette_settings {
inline PaletteSetting Make(PaletteId p, PaletteOp op, double a = 0, double b = 0, PaletteId other = {},
                           const char* text = "") {
    return {p, op, a, b, other, text};
}
inline PaletteSetting Hide(PaletteId p, int a, int b) { return Make(p, PaletteOp::Hide, a, b); }
inline PaletteSetting Disable(PaletteId p, int a, int b) { return Make(p, PaletteOp::Disable, a, b); }
inline PaletteSetting Enable(PaletteId p, int a, int b) { return Make(p, PaletteOp::Enable, a, b); }
inline PaletteSetting DisablePlain(PaletteId p, int a, int b) { return Make(p, PaletteOp::DisablePlain, a, b); }
inline PaletteSetting EnablePlain(PaletteId p, int a, int b) { return Make(p, PaletteOp::EnablePlain, a, b); }
inline PaletteSetting Press(PaletteId p, int n) { return Make(p, PaletteOp::Press, n, n); }
inline PaletteSetting EnableFromCounter(PaletteId p, int n, int counter) {
    return Make(p, PaletteOp::EnableFromCounter, n, counter);
}
inline PaletteSetting Width(PaletteId p, double v) { return Make(p, PaletteOp::Width, v); }
inline PaletteSetting Height(PaletteId p, double v) { return Make(p, PaletteOp::Height, v); }
inline PaletteSetting Left(PaletteId p, double v) { return Make(p, PaletteOp::Left, v); }
inline PaletteSetting Top(PaletteId p, double v) { return Make(p, PaletteOp::Top, v); }
inline PaletteSetting Caption(PaletteId p, const char* text) { return Make(p, PaletteOp::Caption, 0, 0, {}, text); }
inline PaletteSetting TopOf(PaletteId p, PaletteId other) { return Make(p, PaletteOp::TopOf, 0, 0, other); }
inline PaletteSetting LeftOf(PaletteId p, PaletteId other) { return Make(p, PaletteOp::LeftOf, 0, 0, other); }
inline PaletteSetting LeftAfter(PaletteId p, PaletteId other, double gap) {
    return Make(p, PaletteOp::LeftAfter, gap, 0, other);
}
}  // namespace palette_settings

// ---- The letter palette: which key-name template settings, then which adder.

constexpr int kKeepSetting = INT_MIN;             // the template's value stays
constexpr int kPaletteMode = INT_MIN + 1;  // the palette's mode: 0 major, 1 minor

// What the palette writes on a key-name template before adding; the new key
// name copies it. The numbers are those the key names' drawing reads.
struct KeyNameSettings {
    int scaleMode = kKeepSetting;
    int keyOffset = kKeepSetting;  // property 24
    int width = kKeepSetting;      // twips
    int textLeft = kKeepSetting;   // property 15
    int style = kKeepSetting;      // property 10: 1 places root names on lnLeger
    int forced = kKeepSetting;     // property 13: the accidental mark

    bool operator==(const KeyNameSettings&) const = default;
};

enum class KeyNameWhen {
    Always,
    BlueColumn,      // one of lblMusic(4..6) is blue: its column is filled
    RootRowBlue,     // lblPunc(1), "Root:", is blue
    KeyRowBlue,      // lblPunc(2), "key:", is blue
};

// A lesson's own test of whether a key-name call is made, on the frame the
// letter key was clicked for.
using KeyNameTest = bool (*)(const LessonFrame& frm);

enum class KeyNameArray { Symbol, Roman };  // ChordSymbol, ChordRoman

struct KeyNameCall {
    KeyNameWhen when = KeyNameWhen::Always;
    // Where set, what decides whether the call is made in this lesson alone;
    // `when` then stays Always.
    KeyNameTest own = nullptr;
    KeyNameArray keys = KeyNameArray::Symbol;
    KeyNameSettings settings{};  // on the template of `keys`
    LineArray lines = nullptr;
    int offset = 0;
    int perColumn = 0;  // 0: the whole line array; else columns of this many lines
    int column = 0;     // with perColumn: 0 the blue column, else this one
    int inUse = 1;

    bool operator==(const KeyNameCall&) const = default;
};

struct LetterPaletteRules {
    bool letterTiles = false;      // a letter key adds a letter tile
    bool defaultPointer = false;   // a click gives the lesson frame the default pointer
    KeyNameSettings symbolFirst{}, romanFirst{};  // written before any call is chosen
    // The first whose condition holds is made. In every lesson Major and
    // Minor also turn the key name just written (letter_palette.cpp).
    std::vector<KeyNameCall> calls{};

    bool operator==(const LetterPaletteRules&) const = default;
};

// ---- The other palettes' clicks.

// Where Flag, Beam and Tuplet of the miscellaneous palette go: the notes
// selected by colour, or those whose grouping boxes are ticked. The default
// serves the lessons whose palette shows none of these tools.
enum class GroupBy { Selection, Boxes };
struct MiscPaletteRules {
    GroupBy beams = GroupBy::Boxes;
    GroupBy tuplets = GroupBy::Selection;
    int beamColumn = 6;          // the beams' in-use column (the transposition lessons')
    bool toneTiles = false;      // the first three keys add tone tiles
    bool phraseMarks = false;    // a click frames the next phrase mark while a slur tool is down
    // Whether the staves Beam works on hold two voices told apart by their
    // stems (Beam then refuses notes whose stems differ); null: one voice.
    bool (*stemsTellVoices)(LessonFrame& frm) = nullptr;

    bool operator==(const MiscPaletteRules&) const = default;
};

// Where a palette puts the tiles of the key values first..last.
struct NameTileStep {
    int first = 0, last = 0;
    LabelArray tiles = nullptr;
    LineArray lines = nullptr;
    int column = 0;  // in use

    bool operator==(const NameTileStep&) const = default;
};

enum class TechAdds { Nothing, DegreeNumerals, KeyRelations };
enum class IntervalAdds { Nothing, Numbers, Qualities };

// How a note placed by a palette or a press finds its answer box: the first
// box no note in use stands at.
enum class BoxTaken {
    Never,      // every note goes to the first box
    SameLeft,   // a note at the box's Left takes it, whatever its Top
    SamePlace,  // a note at the box's place takes it; the note takes the box's Top
};

struct PaletteRules {
    std::string_view viewEntries{};  // the letters of the View entries enabled
    // The smallest work area the lesson's palettes are placed around, where
    // it is larger than the usual one (twips; 0: the usual).
    double workWidth = 0, workHeight = 0;
    // Applied in order when an exercise opens; an exercise whose counter is
    // one of `restExercises` takes `restSettings` instead.
    std::vector<PaletteSetting> settings{};
    std::vector<int> restExercises{};
    std::vector<PaletteSetting> restSettings{};
    // The palettes whose tool click arms the cross pointer.
    std::vector<PaletteId> crossPointer{};
    // Note and rest keys place their value at once in the next free box.
    bool answersInBoxes = false;
    BoxTaken boxTaken = BoxTaken::Never;
    LetterPaletteRules letters{};
    MiscPaletteRules misc{};
    TechAdds techAdds = TechAdds::Nothing;
    int techColumn = 0;         // the in-use column of the numerals
    int romanRowsPerColumn = 0;  // > 0: Roman keys add a numeral in the chosen column
    IntervalAdds intervalAdds = IntervalAdds::Nothing;
    LabelArray intervalTiles = nullptr;
    std::vector<NameTileStep> inversionSteps{}, cadenceSteps{};

    bool operator==(const PaletteRules&) const = default;
};

// The palette rules of a lesson, and of the lesson shown (g.nLesson),
// installed by the lesson table as the canvas rules are.
using PaletteRulesSource = const PaletteRules& (*)(int lesson);
void SetPaletteRulesSource(PaletteRulesSource source);
const PaletteRules& PaletteRulesOf(int lesson);
const PaletteRules& CurrentPaletteRules();

}  // namespace tq
