#include "palettes/misc_palette.h"

#include <array>
#include <vector>

#include "canvas/beam_selection.h"
#include "canvas/drag_drop.h"
#include "canvas/symbols_in_use.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "palettes/answer_tiles.h"
#include "palettes/beam_lines.h"
#include "palettes/beams.h"
#include "palettes/palette_toolbar.h"
#include "palettes/tuplets.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr int kUpSlurButton = 7;
constexpr int kDownSlurButton = 8;
constexpr int kBarlineButton = 13;

// The tools a key presses.
struct KeyButton {
    const char* key;
    int button;
};
constexpr std::array<KeyButton, 4> kToolKeys = {{
    {"UpSlur", kUpSlurButton},
    {"DownSlur", kDownSlurButton},
    {"Barline", kBarlineButton},
    {"Arrow", kArrowButton},
}};

// The tone tiles of lesson 5: 1 whole tone, 2 chromatic, 3 diatonic semitone.
constexpr std::array<KeyButton, 3> kToneKeys = {{{"Whole", 1}, {"Chromatic", 2}, {"Diatonic", 3}}};
constexpr int kToneLesson = 5;
constexpr int kPhraseLesson = 51;

template <size_t N>
int ButtonOf(const std::array<KeyButton, N>& table, const QString& key) {
    for (const KeyButton& k : table)
        if (key == QLatin1String(k.key)) return k.button;
    return 0;
}

// The commands, on the main window's arrays, with the beams' column.
using Command = void (*)(frmTonquill& frm, int column);
void UnBeamCommand(frmTonquill& f, int c) { UnBeamIt(f.StaffLines, f.BeamFlag, f.NoteSymbol, f.lblAs, c); }
void BeamCommand(frmTonquill& f, int c) { BeamIt(f.StaffLines, f.BeamFlag, f.NoteSymbol, c); }
void TuplitCommand(frmTonquill& f, int c) { Tuplit(f, f.StaffLines, f.BeamFlag, f.NoteSymbol, f.lblAs, c); }
void RemoveLineCommand(frmTonquill& f, int) { BeamRemoveEx(f.chkGroup, f.BeamFlag, f.NoteSymbol, f.lblAs); }
void AddLineCommand(frmTonquill& f, int) { BeamAddEx(f.StaffLines, f.chkGroup, f.BeamFlag, f.NoteSymbol); }
void AddTupletCommand(frmTonquill& f, int) { AddTuplet(f.StaffLines, f.chkGroup, f.BeamFlag, f.NoteSymbol, f.lblAs); }

// Where Flag, Beam and Tuplet go in each lesson: the first row that has the
// lesson; the last row serves every other lesson. Beams live in column 6 in
// the transposition lessons.
struct CommandRoute {
    LessonSet lessons;
    Command flag;
    Command beam;
    Command tuplet;
    int column;
};
const std::vector<CommandRoute>& Routes() {
    static const std::vector<CommandRoute> kRoutes = {
        {LessonSet::Of({79, 87, 88}), UnBeamCommand, BeamCommand, TuplitCommand, kBeamColumn},
        {LessonSet::Ranges({{90, 95}}), UnBeamCommand, BeamCommand, TuplitCommand, 6},
        {LessonSet::Of({83, 86}), RemoveLineCommand, AddLineCommand, AddTupletCommand, kBeamColumn},
        {{}, RemoveLineCommand, AddLineCommand, TuplitCommand, 6},
    };
    return kRoutes;
}
const CommandRoute& RouteOfLesson() {
    const std::vector<CommandRoute>& routes = Routes();
    for (const CommandRoute& r : routes)
        if (r.lessons.Has(g.nLesson)) return r;
    return routes.back();
}

// The next phrase mark in use of lesson 51, framed while a slur tool is
// pressed; with none the template stays hidden.
void StepPhraseMark(frmTonquill& frm, PaletteToolbar& tbr) {
    const int current = NextControl(frm.PhraseMark, kPhraseColumn);
    if (current < 1) {
        frm.PhraseMark(0).Visible = false;
        return;
    }
    if (tbr.Button(kUpSlurButton).Value == tbrPressed || tbr.Button(kDownSlurButton).Value == tbrPressed)
        FrameControl(frm, frm.PhraseMark(current));
}

}  // namespace

void MiscKeyDispatch(frmTonquill& frm, PaletteToolbar& tbr, const QString& key) {
    frm.shpRect(0).Visible = false;
    const int tone = ButtonOf(kToneKeys, key);
    if (const int tool = ButtonOf(kToolKeys, key)) tbr.SetValue(tool, tbrPressed);
    const CommandRoute& route = RouteOfLesson();
    if (key == QLatin1String("Tuplet")) route.tuplet(frm, route.column);
    const bool flag = key == QLatin1String("Flag");
    if (flag || key == QLatin1String("Beam")) {
        (flag ? route.flag : route.beam)(frm, route.column);
        // The Arrow stays armed for the next selection, whatever the command did.
        tbr.SetValue(kArrowButton, tbrPressed);
    }
    if (g.nLesson == kToneLesson) AddToneLabel(tone, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    if (g.nLesson == kPhraseLesson) StepPhraseMark(frm, tbr);
}

}  // namespace tq
