#include "palettes/letter_palette.h"

#include <algorithm>
#include <array>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_keys.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "platform/basic_controls.h"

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

bool Blue(const ControlArray<Label>& labels, int i) { return labels.IsLoaded(i) && labels(i).ForeColor == ActiveColor; }

bool Holds(const LessonFrame& frm, const KeyNameCall& call) {
    if (call.own) return call.own(frm);
    switch (call.when) {
    case KeyNameWhen::Always: return true;
    case KeyNameWhen::BlueColumn: return ChosenAnswerColumn(frm) > 0;
    case KeyNameWhen::RootRowBlue: return Blue(frm.lblPunc, 1);
    case KeyNameWhen::KeyRowBlue: return Blue(frm.lblPunc, 2);
    }
    return false;
}

void ApplyKeyNameSettings(MusicKey& model, const KeyNameSettings& s, int mode) {
    if (s.scaleMode != kKeepSetting) model.ScaleMode = s.scaleMode == kPaletteMode ? mode : s.scaleMode;
    if (s.keyOffset != kKeepSetting) model.KeyOffset = s.keyOffset;
    if (s.width != kKeepSetting) model.Width = s.width;
    if (s.textLeft != kKeepSetting) model.TextLeft = s.textLeft;
    if (s.style != kKeepSetting) model.KeyNameStyle = s.style;
    if (s.forced != kKeepSetting) model.ForcedAccidental = s.forced;
}

// The first call whose condition holds; null when none does.
const KeyNameCall* CallMade(const LessonFrame& frm) {
    for (const KeyNameCall& call : CurrentPaletteRules().letters.calls)
        if (Holds(frm, call)) return &call;
    return nullptr;
}

ControlArray<MusicKey>& KeysOf(LessonFrame& frm, const KeyNameCall& call) {
    return call.keys == KeyNameArray::Symbol ? frm.ChordSymbol : frm.ChordRoman;
}

// Whether the call writes its key names in the mode the palette shows: its
// own settings say so, or it keeps the template's mode and the lesson's
// first settings give that template the palette's mode. Root names (57,
// 59, 74 and 78's root row) are written in major whatever the palette shows.
bool WritesPaletteMode(const LetterPaletteRules& step, const KeyNameCall& call) {
    if (call.settings.scaleMode != kKeepSetting) return call.settings.scaleMode == kPaletteMode;
    const KeyNameSettings& first = call.keys == KeyNameArray::Symbol ? step.symbolFirst : step.romanFirst;
    return first.scaleMode == kPaletteMode;
}

// Whether a further letter would find a line for its name under the call.
bool NextNameHasALine(LessonFrame& frm, const KeyNameCall& call) {
    const int column = call.perColumn == 0 ? 0 : call.column ? call.column : ChosenAnswerColumn(frm);
    return KeyNameLineLeft(KeysOf(frm, call), frm.*call.lines, call.offset, call.perColumn, column, call.inUse);
}

// Major or Minor turns the key name written last into `mode` when the
// student can only mean that name: no other answer has been put on a line
// since it was written, it still stands on its line, and either its mode
// was not chosen yet (before its letter, or by an earlier turn) or no line
// is left for a further name. A mode pressed after a name whose mode was
// chosen, while lines are free, chooses the mode of the next name, so the
// name before it stays.
// Whether a name was turned.
bool TurnWrittenName(LessonFrame& frm, const KeyNameCall& call, int mode) {
    const LessonFrame::WrittenKeyName& last = frm.lastKeyName;
    if (last.index == 0 || last.answersPlaced != g.nAnswersPlaced) return false;
    if (last.roman != (call.keys == KeyNameArray::Roman)) return false;
    ControlArray<MusicKey>& keys = KeysOf(frm, call);
    const std::vector<int> inUse = InUseIndexes(keys, call.inUse);
    if (!keys.IsLoaded(last.index) || std::find(inUse.begin(), inUse.end(), last.index) == inUse.end()) return false;
    MusicKey& key = keys(last.index);
    const ControlArray<Line>& lines = frm.*call.lines;
    bool onItsLine = false;
    for (int l = 1; l <= lines.UBound() && !onItsLine; ++l)
        onItsLine = lines.IsLoaded(l) && key.Left == lines(l).X1 + call.offset &&
                    key.Top == lines(l).Y1 - keys(0).Height - 15;
    if (!onItsLine) return false;
    if (last.modeChosen && NextNameHasALine(frm, call)) return false;
    if ((key.ScaleMode != 0) == (mode != 0)) return false;
    TurnKeyNameMode(key, mode);
    // Its mode is chosen now: a further Major or Minor while a line is free
    // is the next name's.
    frm.lastKeyName.modeChosen = true;
    return true;
}

// The lesson's step: which template settings, then which adder.
void RunLessonStep(LessonFrame& frm, frmFloatingToolbar& palette, int letter) {
    const LetterPaletteRules& step = CurrentPaletteRules().letters;
    if (step.letterTiles) {
        AddLetterTile(palette.LetterNameModels(), frm.lblLetter, frm.LineBase, frm.NoteSymbol, letter);
        return;
    }
    const int mode = palette.Major() ? 0 : 1;
    ApplyKeyNameSettings(frm.ChordSymbol(0), step.symbolFirst, mode);
    ApplyKeyNameSettings(frm.ChordRoman(0), step.romanFirst, mode);
    for (const KeyNameCall& call : step.calls) {
        if (!Holds(frm, call)) continue;
        ControlArray<MusicKey>& keys = call.keys == KeyNameArray::Symbol ? frm.ChordSymbol : frm.ChordRoman;
        ApplyKeyNameSettings(keys(0), call.settings, mode);
        const ControlArray<Line>& lines = frm.*call.lines;
        const std::vector<int> before = InUseIndexes(keys, call.inUse);
        if (call.perColumn == 0) {
            AddKeyName(keys, lines, letter, call.offset, call.inUse);
        } else {
            const int column = call.column ? call.column : ChosenAnswerColumn(frm);
            AddKeyNameEx(keys, lines, letter, call.offset, call.perColumn, column, call.inUse);
        }
        if (letter < 1 || !WritesPaletteMode(step, call)) return;
        for (int k : InUseIndexes(keys, call.inUse))
            if (std::find(before.begin(), before.end(), k) == before.end()) {
                frm.lastKeyName = {k, call.keys == KeyNameArray::Roman, g.nAnswersPlaced, frm.fKeyModeChosen};
                frm.fKeyModeChosen = false;
            }
        return;
    }
}

}  // namespace

frmFloatingToolbar::frmFloatingToolbar(const PaletteInfo& info, LessonFrame& owner) : PaletteWindow(info, owner) {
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

frmFloatingToolbar& LetterPalette(LessonFrame& frm) {
    return static_cast<frmFloatingToolbar&>(Palette(frm, PaletteId::LetterNames));
}

void LetterKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    frmFloatingToolbar& palette = LetterPalette(frm);
    const int mode = frm.ChordSymbol(0).ScaleMode;
    if (CurrentPaletteRules().letters.defaultPointer) frm.SetFramePointer(LessonFrame::kPointerDefault);
    const bool modeKey = key == QLatin1String("Major") || key == QLatin1String("Minor");
    if (modeKey) palette.SetfMajor(key == QLatin1String("Major"));
    const KeyNameCall* made = CallMade(frm);
    if (modeKey && !(made && TurnWrittenName(frm, *made, palette.Major() ? 0 : 1))) frm.fKeyModeChosen = true;
    RunLessonStep(frm, palette, KeyPosition(kLetterKeys, key));
    frm.ChordSymbol(0).ScaleMode = mode;
    tbr.SetValue(frmFloatingToolbar::kMajorButton, palette.Major() ? tbrPressed : tbrUnpressed);
    tbr.SetValue(frmFloatingToolbar::kMinorButton, palette.Major() ? tbrUnpressed : tbrPressed);
}

}  // namespace tq
