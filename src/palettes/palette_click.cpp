/*
 * Carries out a click on a palette button by finding the palette's row in a constant table and
 * running the steps that row selects. The tool in force is not kept in a variable here: it lives
 * in the Value of the toolbar buttons and in the pointers of the lesson frame, which the small
 * functions at the end query and change. Releases come before the eraser toggle and the palette's
 * own dispatch, since many rows release the clicked palette too and would otherwise undo the
 * button just pressed. The end steps come last, so that they pick up the pointer the earlier steps
 * left.
 */
#include "palettes/palette_click.h"

#include <algorithm>
#include <vector>

#include "canvas/beam_selection.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/degree_palettes.h"
#include "palettes/frm_time.h"
#include "palettes/intervals_palette.h"
#include "palettes/inversion_cadence_palettes.h"
#include "palettes/letter_palette.h"
#include "palettes/misc_palette.h"
#include "palettes/note_palettes.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"

namespace tq {
namespace {

// The rules differ only while the cross pointer shows: under A one Eraser click enters erase mode,
// under B the first click gives the default pointer and a second one enters.
enum class EraserRule {
    None,
    A,  // enter erase mode from the default or the cross pointer
    B,  // enter only from the default; from the cross, only go back to it
};

// Bits that a row combines in Handler::end. No row sets both kFrameTakesMain and kFrameDefault; if
// one did, the default would win, because EndSteps applies it later.
enum EndStep : unsigned {
    kFocus = 1,           // the main window takes the focus
    kRedrawToolbar = 2,
    kRedrawMain = 4,
    kFrameTakesMain = 8,  // the lesson frame's pointer becomes the main window's
    kFrameDefault = 16,   // the lesson frame's pointer becomes the default
    kClearDrag = 32,      // SetMouseDown(False)
};

// One palette whose buttons are to be set unpressed. keepMode works by position, so Major and
// Minor must remain the last two buttons of the letter toolbar.
struct ReleaseRow {
    PaletteId palette;
    bool keepMode = false;  // the letter palette: 1 to count - 2, Major and Minor kept
};

struct Handler {
    PaletteId palette;
    // Must match the toolbar's key exactly, which is "Erase" in some palettes and "Eraser" in
    // others. It may not be null, as the click handler reads its first character.
    const char* eraserKey;  // "" when the palette has no Eraser
    EraserRule rule;
    // Whether a tool click runs PointerStep after the release of the other palettes instead of
    // before it; an Eraser click skips that step either way.
    bool pointerAfterRelease;
    std::vector<ReleaseRow> releases;
    bool buttonUp;  // releases the time-signature tool
    unsigned end;
    KeyDispatch dispatch;  // null until the palette's own work is built
};

using P = PaletteId;
// Shared by the rows below, so that each of them releases the letter palette without losing its
// mode.
const ReleaseRow kLetterKeep{P::LetterNames, true};

// One row per handler, the time-signature preview's included (only its
// releases are read from it). Releases are listed in the order the handler
// makes them; the cadence palette is never released.
const std::vector<Handler>& Handlers() {
    // Built on the first call and constant from then on, which lets HandlerOf hand out references
    // into it.
    static const std::vector<Handler> kHandlers = {
        {P::Accidentals, "Erase", EraserRule::A, false,
         {{P::Accidentals}, {P::Intervals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech},
          kLetterKeep, {P::Inversion}},
         true, kFocus | kRedrawToolbar | kRedrawMain | kFrameDefault | kClearDrag, AccidentalsKeyDispatch},
        {P::Cadence, "", EraserRule::None, true,
         {{P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Intervals}, {P::Inversion}},
         false, kFocus | kRedrawToolbar | kRedrawMain | kFrameDefault | kClearDrag, CadenceKeyDispatch},
        {P::Clef, "", EraserRule::None, true,
         {{P::Intervals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Accidentals}, {P::Inversion}},
         true, kRedrawToolbar | kFrameTakesMain, ClefKeyDispatch},
        {P::Intervals, "Eraser", EraserRule::A, false,
         {{P::Accidentals}, {P::Intervals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech},
          kLetterKeep, {P::Inversion}},
         false, kFocus | kRedrawToolbar | kRedrawMain | kFrameDefault | kClearDrag, IntervalsKeyDispatch},
        {P::Inversion, "Eraser", EraserRule::A, false,
         {{P::Accidentals}, {P::Intervals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech},
          kLetterKeep},
         false, kFocus | kRedrawToolbar | kRedrawMain | kFrameDefault | kClearDrag, InversionKeyDispatch},
        {P::LetterNames, "Eraser", EraserRule::B, true,
         {{P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Intervals}, {P::Inversion}},
         true, kRedrawToolbar | kClearDrag, LetterKeyDispatch},
        {P::Misc, "Eraser", EraserRule::A, true,
         {{P::Clef}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep, {P::Accidentals}, {P::Misc}},
         true, kFocus | kRedrawToolbar | kFrameDefault, MiscKeyDispatch},
        {P::Notes, "Eraser", EraserRule::A, false,
         {{P::Intervals}, {P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech},
          kLetterKeep, {P::Inversion}},
         true, kFocus | kRedrawToolbar | kRedrawMain | kFrameTakesMain | kClearDrag, NotesKeyDispatch},
        {P::Rests, "Erase", EraserRule::B, false,
         {{P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Inversion}},
         true, kFocus | kRedrawToolbar | kRedrawMain | kFrameTakesMain | kClearDrag, RestsKeyDispatch},
        {P::Roman, "Erase", EraserRule::B, false,
         {{P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Inversion}},
         false, kFocus | kRedrawToolbar | kRedrawMain | kFrameTakesMain | kClearDrag, RomanKeyDispatch},
        {P::Tech, "", EraserRule::None, true,
         {{P::Accidentals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech}, kLetterKeep,
          {P::Inversion}},
         false, kFrameTakesMain, TechKeyDispatch},
        {P::Time, "", EraserRule::None, false,
         {{P::Accidentals}, {P::Intervals}, {P::Clef}, {P::Misc}, {P::Notes}, {P::Rests}, {P::Roman}, {P::Tech},
          kLetterKeep, {P::Inversion}},
         false, 0, nullptr},
    };
    return kHandlers;
}

// A linear search by palette id. An id without a row yields the last row, so the click functions
// compare h.palette with the id they asked for before they go on.
const Handler& HandlerOf(PaletteId palette) {
    for (const Handler& h : Handlers())
        if (h.palette == palette) return h;
    return Handlers().back();
}

// The toolbar pointer is followed without a test, so the palette must have one. The release lists
// never name Time, and the click functions turn it away first.
PaletteToolbar& ToolbarOf(LessonFrame& frm, PaletteId palette) { return *Palette(frm, palette).Toolbar(); }

// Going back to the default also ends erase mode, since EraserToggle judges the mode by this
// pointer alone. When the palette is not in the cross list the frame's own pointer is left as it
// was, for the end steps to settle.
void PointerStep(LessonFrame& frm, const Handler& h) {
    frm.SetMousePointer(LessonFrame::kPointerDefault);
    const std::vector<PaletteId>& cross = CurrentPaletteRules().crossPointer;
    if (std::ranges::find(cross, h.palette) != cross.end()) {
        frm.SetFramePointer(LessonFrame::kPointerCross);
        frm.SetMousePointer(LessonFrame::kPointerCross);
    }
}

// Expects the pointer as it was before the click, which is why PaletteButton_Click skips
// PointerStep for an Eraser key. Example under rule B with the cross showing: enter is false, so
// the pointer becomes the default and button 1 is released.
void EraserToggle(LessonFrame& frm, const Handler& h, PaletteToolbar& tbr) {
    const int pointer = frm.MousePointer();
    const bool enter = pointer == LessonFrame::kPointerDefault ||
                       (h.rule == EraserRule::A && pointer == LessonFrame::kPointerCross);
    frm.SetMousePointer(enter ? LessonFrame::kPointerEraser : LessonFrame::kPointerDefault);
    // The Eraser is taken to be button 1, so a palette with an Eraser key must keep it there.
    tbr.SetValue(1, enter ? tbrPressed : tbrUnpressed);
}

void EndSteps(LessonFrame& frm, const Handler& h, PaletteToolbar& tbr) {
    if (h.end & kFocus) frm.FrameWindow().activateWindow();
    if (h.end & kRedrawToolbar) tbr.Refresh();
    if (h.end & kRedrawMain) frm.FrameWindow().update();
    // Copies the pointer as the dispatch left it, so after an Eraser click in such a palette the
    // frame gets the same pointer as the main window.
    if (h.end & kFrameTakesMain) frm.SetFramePointer(frm.MousePointer());
    if (h.end & kFrameDefault) frm.SetFramePointer(LessonFrame::kPointerDefault);
    if (h.end & kClearDrag) SetMouseDown(false);
}

// Notes chosen for Beam, Flag and Tuplet stay chosen only while the Arrow
// is the tool in force: taking another tool ends the choice. Those three
// are no tools but commands on the choice, which end it themselves as they
// act on it.
bool CommandOnChoice(PaletteId palette, const QString& key) {
    return palette == PaletteId::Misc &&
           (key == QLatin1String("Beam") || key == QLatin1String("Flag") || key == QLatin1String("Tuplet"));
}
// Looks the Misc palette up with ExistingPalette, so that merely asking does not create it. With
// no such palette or toolbar the Arrow cannot be pressed, and the choice ends.
void EndChoiceUnlessArrow(LessonFrame& frm) {
    const PaletteWindow* misc = ExistingPalette(PaletteId::Misc);
    const PaletteToolbar* tbr = misc ? misc->Toolbar() : nullptr;
    const bool arrow = tbr && kArrowButton <= tbr->Count() && tbr->Button(kArrowButton).Value == tbrPressed;
    if (!arrow) EndChoice(frm);
}

}  // namespace

void ReleaseOtherPalettes(LessonFrame& frm, PaletteId palette) {
    for (const ReleaseRow& r : HandlerOf(palette).releases) {
        PaletteToolbar& tbr = ToolbarOf(frm, r.palette);
        // With a count of 10 and keepMode set, last is 8: buttons 1 to 8 are released while 9 and
        // 10 keep their state.
        const int last = r.keepMode ? tbr.Count() - 2 : tbr.Count();
        for (int n = 1; n <= last; ++n) tbr.SetValue(n, tbrUnpressed);
    }
}

void PaletteButton_Click(LessonFrame& frm, PaletteId palette, const QString& key) {
    const Handler& h = HandlerOf(palette);
    // Turns away ids that have no row and the time-signature preview, whose row serves only
    // ReleaseOtherPalettes.
    if (h.palette != palette || palette == PaletteId::Time) return;
    PaletteToolbar& tbr = ToolbarOf(frm, palette);
    // IndexOf gives 0 for an unknown key, and the click is then dropped before any pointer or
    // button has changed.
    if (!tbr.IndexOf(key)) return;
    // The first test keeps a palette without an Eraser from matching an empty key.
    const bool eraser = *h.eraserKey && key == QLatin1String(h.eraserKey);
    if (!eraser && !h.pointerAfterRelease) PointerStep(frm, h);
    ReleaseOtherPalettes(frm, palette);
    if (h.buttonUp) TimePalette(frm).ButtonUp();
    if (!eraser && h.pointerAfterRelease) PointerStep(frm, h);
    // Has to follow the release step, which unpresses button 1 again wherever a row names its own
    // palette.
    if (eraser) EraserToggle(frm, h, tbr);
    // The earlier tools are already up, so a button the dispatch presses stays pressed.
    if (h.dispatch) h.dispatch(frm, tbr, key);
    // Asked after the dispatch, because only then does the Misc toolbar tell whether the Arrow is
    // the tool in force.
    if (!CommandOnChoice(palette, key)) EndChoiceUnlessArrow(frm);
    EndSteps(frm, h, tbr);
}

void PaletteDisabledButton_Click(LessonFrame& frm, PaletteId palette) {
    const Handler& h = HandlerOf(palette);
    if (h.palette != palette || palette == PaletteId::Time) return;
    PaletteToolbar& tbr = ToolbarOf(frm, palette);
    // The clicked palette is released here by itself, as some rows, such as Cadence and Inversion,
    // do not list their own palette. The letter palette again stops two buttons short.
    const int own = palette == PaletteId::LetterNames ? tbr.Count() - 2 : tbr.Count();
    for (int n = 1; n <= own; ++n) tbr.SetValue(n, tbrUnpressed);
    ReleaseOtherPalettes(frm, palette);
    // Put down only if the time palette exists, so that a click on a disabled button does not
    // create it for this.
    if (ExistingPalette(PaletteId::Time)) TimePalette(frm).ButtonUp();
    EndChoiceUnlessArrow(frm);
    frm.SetMousePointer(LessonFrame::kPointerDefault);
    frm.SetFramePointer(LessonFrame::kPointerDefault);
    SetMouseDown(false);
    tbr.Refresh();
}

// ---- The pressed-tool model.

bool PaletteShown(LessonFrame& frm, PaletteId palette) { return Palette(frm, palette).isVisible(); }

// Index 0 and indexes past the count answer false, so KeyPressed can pass on IndexOf's 0 for an
// unknown key.
bool ButtonPressed(LessonFrame& frm, PaletteId palette, int n) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    return tbr && n >= 1 && n <= tbr->Count() && tbr->Button(n).Value == tbrPressed;
}

bool KeyPressed(LessonFrame& frm, PaletteId palette, const QString& key) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    return tbr && ButtonPressed(frm, palette, tbr->IndexOf(key));
}

// Changes this one button only: other tools stay pressed, and neither pointer nor dispatch is
// touched. ClickButton runs the whole click instead.
void PressButton(LessonFrame& frm, PaletteId palette, int n) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    if (tbr && n >= 1 && n <= tbr->Count()) tbr->SetValue(n, tbrPressed);
}

// Leaves the pointers alone, so releasing an Eraser button this way does not by itself end erase
// mode.
void ReleaseButton(LessonFrame& frm, PaletteId palette, int n) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    if (tbr && n >= 1 && n <= tbr->Count()) tbr->SetValue(n, tbrUnpressed);
}

// Unlike the release step of a click, this clears the letter palette's Major and Minor as well.
void ReleaseAllButtons(LessonFrame& frm, PaletteId palette) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    if (!tbr) return;
    for (int n = 1; n <= tbr->Count(); ++n) tbr->SetValue(n, tbrUnpressed);
}

// An index outside 1 to the count, or a palette without a toolbar, is ignored and the caller is
// not told.
void EnableButton(LessonFrame& frm, PaletteId palette, int n, bool enabled) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    if (tbr && n >= 1 && n <= tbr->Count()) tbr->SetEnabled(n, enabled);
}

bool ButtonEnabled(LessonFrame& frm, PaletteId palette, int n) {
    PaletteToolbar* tbr = Palette(frm, palette).Toolbar();
    return tbr && n >= 1 && n <= tbr->Count() && tbr->Button(n).Enabled;
}

void ClickButton(LessonFrame& frm, PaletteId palette, const QString& key) { PaletteButton_Click(frm, palette, key); }

bool TimeToolDown(LessonFrame& frm) { return TimePalette(frm).IsButtonDown(); }

// Gives the lowest pressed index from first to last, both included, or 0 for none. With 3 and 5
// pressed, a search from 2 to 6 returns 3. A hidden palette counts as having no tool, even if a
// button in it is still pressed.
int PressedTool(LessonFrame& frm, PaletteId palette, int first, int last) {
    if (!PaletteShown(frm, palette)) return 0;
    for (int n = first; n <= last; ++n)
        if (ButtonPressed(frm, palette, n)) return n;
    return 0;
}

// Adds visibility to TimeToolDown, which by itself reports the tool even while its palette is
// hidden.
bool TimeToolPressed(LessonFrame& frm) { return PaletteShown(frm, PaletteId::Time) && TimeToolDown(frm); }

}  // namespace tq
