// What the lesson frame asks of the main window: the canvas, the palettes
// and the layout reach the window only through these.
#include <QStatusBar>
#include <algorithm>

#include "palettes/palette_windows.h"
#include "platform/dry_run.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/window_layout.h"

namespace tq {
namespace {
// A widget's rectangle on the screen.
QRect ScreenRectOf(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }
}  // namespace

// A press tried to plan it (platform/dry_run.h) grades nothing and shows
// nothing: what it would say is kept with the plan.
void frmTonquill::GradeFinishedAnswer() {
    if (DryRun::TriesOnly()) return;
    EvaluateExercise(*this, GradingReason::Stop);
}

QString frmTonquill::InstructionText() const { return (*lblLessonName)->toPlainText(); }

void frmTonquill::ShowStatusMessage(const QString& text, int timeoutMs) {
    DryRun::Say(text);
    if (DryRun::TriesOnly()) return;
    statusBar()->showMessage(text, timeoutMs);
}

void frmTonquill::ClearStatusMessage() {
    if (DryRun::TriesOnly()) return;
    statusBar()->clearMessage();
}

void frmTonquill::SetListScreenShown(bool shown) {
    lvwLesson->Visible = shown;
    if (shown) {
        lvwLesson->Height = 5910;
        lvwLesson->Width = 12400;
    }
    lblPlayer->Visible = shown;
    lblPlayerName->Visible = shown;
    cmdStart->Visible = shown;
    cmdHelp->Visible = shown;
    fraLevels->Visible = shown;
}

void frmTonquill::ResizeWorkArea() { ResizeLessonFrame(*this); }

QAction* frmTonquill::PaletteViewEntry(int palette) const {
    switch (static_cast<PaletteId>(palette)) {
    case PaletteId::Accidentals: return mnuViewAccidentals;
    case PaletteId::Cadence: return mnuViewCadence;
    case PaletteId::Clef: return mnuViewClefNames;
    case PaletteId::Intervals: return mnuViewIntervals;
    case PaletteId::Inversion: return mnuInversion;
    case PaletteId::LetterNames: return mnuViewLetterNames;
    case PaletteId::Misc: return mnuViewMisc;
    case PaletteId::Notes: return mnuViewNoteSymbols;
    case PaletteId::Rests: return mnuViewRests;
    case PaletteId::Roman: return mnuViewRomanNumbers;
    case PaletteId::Tech: return mnuViewTechNames;
    case PaletteId::Time: return mnuViewTime;
    }
    return nullptr;
}

QPoint frmTonquill::PaletteOrigin() const { return ClientOrigin(*this); }

std::vector<QRect> frmTonquill::WindowBarsOnScreen() const {
    std::vector<QRect> bars;
    // The title bar, menus, toolbar and, in a lesson, the score bar with the
    // instruction and the buttons the student needs.
    const QRect window = geometry().marginsAdded(FrameMarginsOf(*this));
    const QWidget& top =
        fraScore->Visible ? static_cast<const QWidget&>(*fraScore) : static_cast<const QWidget&>(*Toolbar);
    bars.push_back(QRect(window.topLeft(), QPoint(window.right(), ScreenRectOf(top).bottom())));
    // The scroll bars.
    for (const Control* bar : {static_cast<const Control*>(HScroll1), static_cast<const Control*>(VScroll1)})
        if (bar->isVisible()) bars.push_back(ScreenRectOf(*bar));
    return bars;
}

std::optional<QRect> frmTonquill::StatusLineOnScreen() const {
    if (!statusBar()->isVisible()) return std::nullopt;
    return ScreenRectOf(*statusBar());
}

QRect frmTonquill::FrameViewOnScreen() const {
    // The palette room hides the part of the frame scrolled under it.
    const QRect client = ScreenRectOf(*ClientArea).adjusted(0, 0, 0, -paletteRoom_);
    return client & ScreenRectOf(*Frame1) & ScreenRectOf(*fraLesson0);
}

std::vector<const QWidget*> frmTonquill::ExerciseControls() const { return ShownExercise(*this); }

QMargins frmTonquill::FrameScrollReach() const {
    // A bar's value is the share of the frame scrolled past, in percent; a
    // pixel more each way for the rounding of the frame's place.
    struct Reach {
        int ahead, back;
    };
    const auto reach = [](const Hosted<QScrollBar>& bar, double whole) -> Reach {
        if (!bar.Visible) return {0, 0};
        const double at = bar->value() / 100.0 * whole;
        const double most = bar->maximum() / 100.0 * whole;
        return {TwipsToPixels(most) - TwipsToPixels(at) + 1, TwipsToPixels(at) + 1};
    };
    const Reach across = reach(*HScroll1, Frame1->Width);
    const Reach down = reach(*VScroll1, Frame1->Height);
    return {across.ahead, down.ahead, across.back, down.back};
}

QRect frmTonquill::PaletteRoomOnScreen() const {
    return PaletteRoomStrip->isVisibleTo(this) ? ScreenRectOf(*PaletteRoomStrip) : QRect();
}

void frmTonquill::SetPaletteRoom(int pixels) {
    paletteRoom_ = std::max(0, pixels);
    ResizeLessonFrame(*this);
}

}  // namespace tq
