#include "shell/exercise_cycle.h"

#include <QTime>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "shell/grading.h"
#include "shell/menus.h"
#include "shell/selection.h"
#include "theory/midi_playback.h"

namespace tq {
namespace {

// The countdown shows one minute more than the time left, so the exercise is
// graded one minute after its deadline.
constexpr qint64 kGraceMs = 60'000;

QString CountdownText(qint64 remainingMs) {
    if (remainingMs <= 0) return QStringLiteral("00:00:00");
    const qint64 seconds = (remainingMs + 999) / 1000 % (24 * 3600);
    return QTime(0, 0).addSecs(static_cast<int>(seconds)).toString("hh:mm:ss");
}

}  // namespace

void WireExerciseCycle(frmTonquill& frm) {
    QObject::connect(frm.cmdStart->get(), &QPushButton::clicked, &frm, [&frm] { cmdStart_Click(frm); });
    QObject::connect(frm.cmdGo->get(), &QToolButton::clicked, &frm, [&frm] { cmdGo_Click(frm); });
    QObject::connect(frm.cmdStop->get(), &QToolButton::clicked, &frm, [&frm] { cmdStop_Click(frm); });
    QObject::connect(frm.mnuGameRestart, &QAction::triggered, &frm, [&frm] { mnuGameRestart_Click(frm); });
    QObject::connect(frm.mnuGameNewLesson, &QAction::triggered, &frm, [&frm] { mnuGameNewLesson_Click(frm); });
    QObject::connect(frm.ToolbarButton[2], &QAction::triggered, &frm, [&frm] { mnuGameNewLesson_Click(frm); });
    QObject::connect(&frm.Timer1, &QTimer::timeout, &frm, [&frm] { Timer1_Timer(frm); });
}

void cmdStart_Click(frmTonquill& frm) {
    // Start belongs to the lesson list: while a lesson shows, a key that
    // still reaches the hidden button starts nothing.
    if (!frm.cmdStart->Visible) return;
    QTreeWidget* list = frm.lvwLesson->get();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (!item->isSelected()) continue;
        frm.nExerciseCounter = Int(Val(item->text(2))) + 1;
        frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
        const QString title = item->text(0);
        (*frm.lblLessonName)->setPlainText(title);
        SelectFrame(frm, Int(Val(title)));
        frm.nListIndex = row + 1;
        return;
    }
}

void cmdGo_Click(frmTonquill& frm) {
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    StopMidi();
    EndExerciseClock(frm);
    frm.lblScore->ToolTipText = "Updated Score: 0%";
    if (frm.mnuPracticeMode->isChecked()) {
        if (MsgBox("Skip to next exercise?", vbYesNo | vbQuestion, "Question") == vbNo)
            frm.nExerciseCounter -= 1;
        else if (frm.fLessonFinished)
            frm.nExerciseCounter = 2;
        frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
    }
    // A shown letter palette starts the exercise in major.
    frmFloatingToolbar& letters = LetterPalette(frm);
    PaletteToolbar& modes = *letters.Toolbar();
    if (letters.isVisible() && modes.Button(frmFloatingToolbar::kMajorButton).Visible) {
        modes.SetValue(frmFloatingToolbar::kMinorButton, tbrUnpressed);
        modes.SetValue(frmFloatingToolbar::kMajorButton, tbrPressed);
        modes.Refresh();
        frm.ChordSymbol(0).ScaleMode = 0;
        letters.SetfMajor(true);
    }
    // No note tool carries over into the next exercise, nor a selection.
    ReleaseAllButtons(frm, PaletteId::Notes);
    frm.shpRect(0).Visible = false;
    // Then the lesson draws its next exercise.
    if (const LessonRoutine& generate = CurrentLesson().generate) generate(frm);
    // Its staves may stand where the last exercise left a palette (an open
    // score after a short score): the shown palettes move clear of it, a
    // palette already clear staying where it is.
    SettleShownPalettes(frm);
}

void cmdStop_Click(frmTonquill& frm) { EvaluateExercise(frm, GradingReason::Stop); }

void mnuGameRestart_Click(frmTonquill& frm) {
    if (MsgBox("Are you sure you want to restart this lesson from the beginning?", vbYesNo | vbQuestion, "Question") !=
        vbYes)
        return;
    // The lesson starts again from its first exercise with fresh figures, but
    // only once the student has also confirmed entering it in test mode.
    SelectFrame(frm, g.nLesson, [&frm] {
        frm.nExerciseCounter = 2;
        frm.nNoteRange = 2;
        if (g.nLesson >= 1 && g.nLesson <= kLessonCount) {
            const auto lesson = static_cast<size_t>(g.nLesson);
            g.LessonAttempts[lesson] = 0;
            g.LessonAverage[lesson] = 100;
            g.LessonHighest[lesson] = 0;
        }
    });
}

void mnuGameNewLesson_Click(frmTonquill& frm) {
    if (!ConfirmLeaveExercise(frm)) return;
    frm.fExerciseOpen = false;
    SelectFrame(frm, 0);
    UpdateMenu(frm);
    frm.SetMousePointer(frmTonquill::kPointerDefault);
}

void Timer1_Timer(frmTonquill& frm) {
    // A countdown belongs to the open exercise: with none open, or no
    // deadline, a tick left over from an exercise gone stops the timer and
    // grades nothing.
    if (!frm.fExerciseOpen || frm.ExerciseDeadline == 0) {
        frm.Timer1.stop();
        return;
    }
    const qint64 remaining = frm.ExerciseDeadline + kGraceMs - TheClock().MonotonicMs();
    frm.lblTime->Caption = CountdownText(remaining);
    if (remaining > 0) return;
    // A question is up (leave, restart, a dialog): the time-out waits for
    // its answer. Leaving ends this clock; staying lets the next tick grade.
    if (ModalQuestionsUp() > 0) return;
    frm.Timer1.stop();
    // A symbol the student is dragging is dropped where the pointer holds
    // it, snapping as a drop does, before the message takes the pointer.
    EndPressUnderWay();
    MsgBox("Sorry, you ran out of time.", vbOKOnly | vbExclamation, "Timeout");
    EvaluateExercise(frm, GradingReason::TimeOut);
}

void EndExerciseClock(frmTonquill& frm) {
    frm.Timer1.stop();
    frm.ExerciseDeadline = 0;
    frm.lblTime->Caption = "00:00:00";
}

bool ConfirmLeaveExercise(frmTonquill& frm) {
    if (!frm.fExerciseOpen) return true;
    const int answer = MsgBox("You may lose points if you Quit now.\r\n\r\nAre you sure you want to quit?",
                              vbYesNoCancel | vbQuestion, "Exit");
    if (answer != vbYes) return false;
    EvaluateExercise(frm, GradingReason::Leaving);
    return true;
}

}  // namespace tq
