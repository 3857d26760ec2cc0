#include "palettes/letter_palette.h"

#include <array>
#include <climits>
#include <vector>

#include "common/colors.h"
#include "common/state.h"
#include "palettes/answer_keys.h"
#include "palettes/palette_toolbar.h"
#include "platform/basic_controls.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The letter models: caption, back and fore colour, designed place.
struct LetterModel {
    const char* caption;
    OleColor back, fore;
    double left, top;
};
constexpr std::array<LetterModel, 7> kLetterModels = {{
    {"C", RGB(255, 255, 0), RGB(0, 0, 255), 660, 870},
    {"D", RGB(0, 0, 255), RGB(255, 0, 0), 1260, 870},
    {"E", RGB(255, 128, 255), RGB(255, 0, 0), 1860, 885},
    {"F", RGB(0, 0, 128), RGB(255, 255, 0), 2460, 885},
    {"G", RGB(192, 0, 0), RGB(255, 128, 255), 3060, 885},
    {"A", RGB(128, 0, 128), RGB(255, 255, 255), 3660, 885},
    {"B", RGB(255, 128, 0), RGB(0, 0, 255), 4245, 885},
}};
constexpr double kModelSize = 450;

// The letter index of each letter key, 1..7 for C..B.
constexpr std::array<const char*, 7> kLetterKeys = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                    "LetterG", "LetterA", "LetterB"};

// ---- The lesson step: which template settings, then which adder.

constexpr int kKeep = INT_MIN;             // the template's value stays
constexpr int kPaletteMode = INT_MIN + 1;  // the palette's mode: 0 major, 1 minor

// What the palette writes on a key-name template before adding; the new key
// name copies it. The numbers are those the key names' drawing reads.
struct TemplateSettings {
    int scaleMode = kKeep;
    int keyOffset = kKeep;  // property 24
    int width = kKeep;      // twips
    int textLeft = kKeep;   // property 15
    int style = kKeep;      // property 10: 1 places root names on lnLeger
    int forced = kKeep;     // property 13: the accidental mark
};

enum class When {
    Always,
    BlueColumn,      // one of lblMusic(4..6) is blue: its column is filled
    RootRowBlue,     // lblPunc(1), "Root:", is blue
    KeyRowBlue,      // lblPunc(2), "key:", is blue
    FirstKeyLabel,   // lblAs(5) is blue, or it is the last label
    SecondKeyLabel,  // lblAs(6) exists and is blue
};

enum class Keys { Symbol, Roman };

using LineArray = ControlArray<Line> frmTonquill::*;

struct KeyNameCall {
    When when;
    Keys keys;
    TemplateSettings settings;  // on the template of `keys`
    LineArray lines;
    int offset = 0;
    int perColumn = 0;  // 0: the whole line array; else columns of this many lines
    int column = 0;     // with perColumn: 0 the blue column, else this one
    int inUse = 1;
};

struct LetterStep {
    std::vector<int> lessons;
    bool letterTiles = false;
    TemplateSettings symbolFirst{}, romanFirst{};  // written before any call is chosen
    std::vector<KeyNameCall> calls;                // the first whose condition holds is made
};

const std::vector<LetterStep>& LetterSteps() {
    constexpr TemplateSettings kInMode{.scaleMode = kPaletteMode};
    constexpr auto kBase = &frmTonquill::LineBase;
    constexpr auto kLeger = &frmTonquill::lnLeger;
    static const std::vector<LetterStep> kSteps = {
        {{1, 3}, true, {}, {}, {}},
        {{9, 11, 16, 54}, false, {}, {}, {{When::Always, Keys::Symbol, kInMode, kBase}}},
        {{23}, false, {}, {}, {{When::Always, Keys::Roman, kInMode, kBase}}},
        {{49}, false, {}, {}, {{When::BlueColumn, Keys::Symbol, kInMode, kBase, 1000, 10, 0, 1}}},
        {{52}, false, {}, {}, {{When::Always, Keys::Symbol, kInMode, kLeger, -50, 1, 1, 3}}},
        {{57, 59},
         false,
         {},
         {},
         {{When::Always, Keys::Symbol,
           {.scaleMode = 0, .keyOffset = 900, .width = 900, .textLeft = 16, .forced = 0}, kLeger}}},
        {{65}, false, {}, {}, {{When::BlueColumn, Keys::Symbol, kInMode, kBase, 1000, 5, 0, 1}}},
        {{67, 69}, false, {}, {}, {{When::Always, Keys::Symbol, kInMode, kLeger}}},
        {{74, 78},
         false,
         kInMode,
         {},
         {{When::RootRowBlue, Keys::Roman,
           {.scaleMode = 0, .keyOffset = 900, .width = 900, .textLeft = 16, .style = 1, .forced = 0}, kLeger, 0, 0, 0,
           4},
          {When::KeyRowBlue, Keys::Symbol, {.keyOffset = -3, .width = 1200, .textLeft = 0, .style = 5}, kBase}}},
        {{76},
         false,
         kInMode,
         kInMode,
         {{When::FirstKeyLabel, Keys::Symbol, {.keyOffset = 0, .width = 1200, .textLeft = -3, .style = 5}, kBase},
          {When::SecondKeyLabel, Keys::Roman, {.keyOffset = 0, .width = 1200, .textLeft = -3, .style = 5, .forced = 0},
           kLeger, 0, 0, 0, 4}}},
        {{77}, false, {}, {}, {{When::Always, Keys::Symbol, {.scaleMode = kPaletteMode, .textLeft = -3}, kBase}}},
        {{90, 91, 92, 93, 94},
         false,
         {},
         {},
         {{When::Always, Keys::Symbol, {.scaleMode = kPaletteMode, .textLeft = -3}, kBase, 0, 0, 0, 4}}},
    };
    return kSteps;
}

const LetterStep* LetterStepOf(int lesson) {
    for (const LetterStep& s : LetterSteps())
        for (int l : s.lessons)
            if (l == lesson) return &s;
    return nullptr;
}

bool Blue(const ControlArray<Label>& labels, int i) { return labels.IsLoaded(i) && labels(i).ForeColor == ActiveColor; }

bool Holds(const frmTonquill& frm, When when) {
    switch (when) {
    case When::Always: return true;
    case When::BlueColumn: return ChosenAnswerColumn(frm) > 0;
    case When::RootRowBlue: return Blue(frm.lblPunc, 1);
    case When::KeyRowBlue: return Blue(frm.lblPunc, 2);
    case When::FirstKeyLabel: return Blue(frm.lblAs, 5) || frm.lblAs.UBound() == 5;
    case When::SecondKeyLabel: return frm.lblAs.UBound() >= 6 && Blue(frm.lblAs, 6);
    }
    return false;
}

void Apply(MusicKey& model, const TemplateSettings& s, int mode) {
    if (s.scaleMode != kKeep) model.ScaleMode = s.scaleMode == kPaletteMode ? mode : s.scaleMode;
    if (s.keyOffset != kKeep) model.KeyOffset = s.keyOffset;
    if (s.width != kKeep) model.Width = s.width;
    if (s.textLeft != kKeep) model.TextLeft = s.textLeft;
    if (s.style != kKeep) model.KeyNameStyle = s.style;
    if (s.forced != kKeep) model.ForcedAccidental = s.forced;
}

void RunLessonStep(frmTonquill& frm, frmFloatingToolbar& palette, int letter) {
    const LetterStep* step = LetterStepOf(g.nLesson);
    if (!step) return;
    if (step->letterTiles) {
        AddLetterTile(palette.LetterNameModels(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, letter);
        return;
    }
    const int mode = palette.Major() ? 0 : 1;
    Apply(frm.ChordSymbol(0), step->symbolFirst, mode);
    Apply(frm.ChordRoman(0), step->romanFirst, mode);
    for (const KeyNameCall& call : step->calls) {
        if (!Holds(frm, call.when)) continue;
        ControlArray<MusicKey>& keys = call.keys == Keys::Symbol ? frm.ChordSymbol : frm.ChordRoman;
        Apply(keys(0), call.settings, mode);
        const ControlArray<Line>& lines = frm.*call.lines;
        if (call.perColumn == 0) {
            AddKeyName(keys, lines, letter, call.offset, call.inUse);
        } else {
            const int column = call.column ? call.column : ChosenAnswerColumn(frm);
            AddKeyNameEx(keys, lines, letter, call.offset, call.perColumn, column, call.inUse);
        }
        return;
    }
}

}  // namespace

frmFloatingToolbar::frmFloatingToolbar(const PaletteInfo& info, frmTonquill& owner) : PaletteWindow(info, owner) {
    for (size_t i = 0; i < kLetterModels.size(); ++i) {
        const LetterModel& m = kLetterModels[i];
        auto* label = new Label(this);
        label->setObjectName(QStringLiteral("lblLetterName(%1)").arg(i));
        label->Visible = false;
        label->Left = m.left;
        label->Top = m.top;
        label->Width = kModelSize;
        label->Height = kModelSize;
        label->BorderStyle = 1;
        label->Alignment = vbCenter;
        label->FontName = QStringLiteral("MS Sans Serif");
        label->FontSize = 18;
        label->FontBold = true;
        label->Caption = QString::fromLatin1(m.caption);
        label->BackColor = m.back;
        label->ForeColor = m.fore;
        models_[i] = label;
    }
}

// The palette starts in major, but leaves the key-name template alone: in the
// transposition lessons the template holds the open exercise's answer key,
// and the palette is created after the first exercise is drawn, again when
// the student reopens it, or when another palette's click asks after it. The
// key names it adds get their mode from the palette's own buttons.
void frmFloatingToolbar::Load() {
    fMajor = true;
    Toolbar()->SetValue(kMajorButton, tbrPressed);
}

frmFloatingToolbar& LetterPalette(frmTonquill& frm) {
    return static_cast<frmFloatingToolbar&>(Palette(frm, PaletteId::LetterNames));
}

void LetterKeyDispatch(frmTonquill& frm, PaletteToolbar& tbr, const QString& key) {
    frmFloatingToolbar& palette = LetterPalette(frm);
    const int mode = frm.ChordSymbol(0).ScaleMode;
    if (g.nLesson == 74 || g.nLesson == 76) frm.SetFramePointer(frmTonquill::kPointerDefault);
    if (key == QLatin1String("Major") || key == QLatin1String("Minor")) palette.SetfMajor(key == QLatin1String("Major"));
    RunLessonStep(frm, palette, KeyPosition(kLetterKeys, key));
    frm.ChordSymbol(0).ScaleMode = mode;
    tbr.SetValue(frmFloatingToolbar::kMajorButton, palette.Major() ? tbrPressed : tbrUnpressed);
    tbr.SetValue(frmFloatingToolbar::kMinorButton, palette.Major() ? tbrUnpressed : tbrPressed);
}

}  // namespace tq
