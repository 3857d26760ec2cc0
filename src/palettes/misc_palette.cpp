#include "palettes/misc_palette.h"

#include <array>

#include "canvas/beam_selection.h"
#include "canvas/canvas_rules.h"
#include "canvas/drag_drop.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_tiles.h"
#include "palettes/beam_lines.h"
#include "palettes/beams.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/tuplets.h"

namespace tq {

namespace {

// The tools a key presses.
struct KeyButton {
    const char* key;
    int button;
};
constexpr std::array<KeyButton, 4> kToolKeys = {{
    {"UpSlur", kUpSlurButton},
    {"DownSlur", kDownSlurButton},
    {"Barline", kBarLineButton},
    {"Arrow", kArrowButton},
}};

// The tone tiles: 1 whole tone, 2 chromatic, 3 diatonic semitone.
constexpr std::array<KeyButton, 3> kToneKeys = {{{"Whole", 1}, {"Chromatic", 2}, {"Diatonic", 3}}};

template <size_t N>
int ButtonOfKey(const std::array<KeyButton, N>& table, const QString& key) {
    for (const KeyButton& k : table)
        if (key == QLatin1String(k.key)) return k.button;
    return 0;
}

// The commands, on the main window's arrays, with the beams' column.
using Command = void (*)(LessonFrame& frm, int column);
void UnBeamCommand(LessonFrame& f, int c) { UnBeamIt(f.StaffLines, f.BeamFlag, f.NoteSymbol, f.lblAs, c); }
// How long the status line shows why Beam wrote nothing.
constexpr int kBeamRefusalShownMs = 6000;
void BeamCommand(LessonFrame& f, int c) {
    const auto voices = CurrentPaletteRules().misc.stemsTellVoices;
    const QString why = BeamIt(f.StaffLines, f.BeamFlag, f.NoteSymbol, c, voices && voices(f), &f.lblAs);
    if (why.isEmpty())
        f.ClearStatusMessage();
    else
        f.ShowStatusMessage(why, kBeamRefusalShownMs);
}
void TuplitCommand(LessonFrame& f, int c) { Tuplit(f, f.StaffLines, f.BeamFlag, f.NoteSymbol, f.lblAs, c); }
void RemoveLineCommand(LessonFrame& f, int) { BeamRemoveEx(f.chkGroup, f.BeamFlag, f.NoteSymbol, f.lblAs); }
void AddLineCommand(LessonFrame& f, int) { BeamAddEx(f.StaffLines, f.chkGroup, f.BeamFlag, f.NoteSymbol); }
void AddTupletCommand(LessonFrame& f, int) { AddTuplet(f.StaffLines, f.chkGroup, f.BeamFlag, f.NoteSymbol, f.lblAs); }

// The next phrase mark in use, framed while a slur tool is pressed; with
// none the template stays hidden.
void StepPhraseMark(LessonFrame& frm, PaletteToolbar& tbr) {
    const int current = NextControl(frm.PhraseMark, kPhraseColumn);
    if (current < 1) {
        frm.PhraseMark(0).Visible = false;
        return;
    }
    if (tbr.Button(kUpSlurButton).Value == tbrPressed || tbr.Button(kDownSlurButton).Value == tbrPressed)
        FrameControl(frm, frm.PhraseMark(current));
}

}  // namespace

void MiscKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key) {
    frm.shpRect(0).Visible = false;
    const int tone = ButtonOfKey(kToneKeys, key);
    if (const int tool = ButtonOfKey(kToolKeys, key)) tbr.SetValue(tool, tbrPressed);
    const MiscPaletteRules& rules = CurrentPaletteRules().misc;
    const bool bySelection = rules.beams == GroupBy::Selection;
    if (key == QLatin1String("Tuplet"))
        (rules.tuplets == GroupBy::Selection ? TuplitCommand : AddTupletCommand)(frm, rules.beamColumn);
    const bool flag = key == QLatin1String("Flag");
    if (flag || key == QLatin1String("Beam")) {
        const Command command = flag ? (bySelection ? UnBeamCommand : RemoveLineCommand)
                                     : (bySelection ? BeamCommand : AddLineCommand);
        command(frm, rules.beamColumn);
        // A beam sets its notes' stems: the lesson settles them again.
        if (const auto settle = CurrentCanvasRules().settleNotes) settle(frm);
        // The Arrow stays armed for the next selection, whatever the command did.
        tbr.SetValue(kArrowButton, tbrPressed);
    }
    if (rules.toneTiles) AddToneLabel(tone, frm.LineBase, frm.NoteSymbol, frm.lblLetter);
    if (rules.phraseMarks) StepPhraseMark(frm, tbr);
}

}  // namespace tq
