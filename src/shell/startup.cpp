#include "shell/startup.h"

#include <algorithm>

#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/twips.h"
#include "players/frm_player.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_list.h"
#include "shell/menus.h"
#include "shell/player_commands.h"
#include "shell/selection.h"
#include "shell/splash.h"
#include "shell/window_layout.h"
#include "theory/data_files.h"
#include "theory/glossary.h"
#include "theory/key_signature.h"

namespace tq {
namespace {

// The process-wide step tables are read at n = 1..7: the signature's steps
// (theory/key_signature.h) one place on.
std::array<int, 8> OneBased(const std::array<int, 7>& steps) {
    std::array<int, 8> t{};
    std::copy(steps.begin(), steps.end(), t.begin() + 1);
    return t;
}

void SetupScrollBar(QScrollBar* bar) {
    bar->setRange(0, 100);
    bar->setPageStep(20);
    bar->setSingleStep(5);
}

// The list's columns as designed and its rows; before the window's size lays
// the list out, since the first column's width follows the designed one.
void LoadLessonList(frmTonquill& frm) {
    QTreeWidget* list = frm.lvwLesson->get();
    const double widths[] = {frm.lvwLesson->Width - 4000, 1300, 600, 1000, 1000, 1300};
    for (int c = 0; c < 6; ++c) list->setColumnWidth(c, TwipsToPixels(widths[c]));
    SetupLessonList(frm);
}

void ConnectMonitor(frmTonquill& frm) {
    frm.Monitor.ConnectToServer();
    frm.Monitor.tmrConnect.start();
}

}  // namespace

void InitializeMainWindow(frmTonquill& frm) {
    g.SharpSteps = OneBased(kTrebleSharpSteps);
    g.FlatSteps = OneBased(kTrebleFlatSteps);
    g.TenorSharpSteps = OneBased(kTenorSharpSteps);
    g.TenorFlatSteps = OneBased(kTenorFlatSteps);
    Lessons().RunStartupSteps();
    GetDefinitions();
    frm.nListFilter = 1;
    frm.nListIndex = 1;
    frm.mnuPracticeMode->setChecked(false);
    frm.HScroll1->ZOrder(0);
    for (int lesson = 1; lesson <= kLessonCount; ++lesson)
        g.LessonStats[static_cast<size_t>(lesson)][5] = QString::number(LessonInfoOf(lesson).exercises);
}

void LoadMainWindow(frmTonquill& frm) {
    SetupScrollBar(frm.HScroll1->get());
    frm.Frame1->Left = 0;
    SetupScrollBar(frm.VScroll1->get());
    frm.Frame1->Top = 0;
    frm.Frame1->Width = frmTonquill::kWorkAreaWidth;
    frm.Frame1->Height = frmTonquill::kWorkAreaHeight;

    g.SymbolInUse.Clear();

    ShowChoosePlayer(frm);

    if (frm.LessonFrameBuilt()) LoadLessonList(frm);
    UpdateMenu(frm);

    frm.ShowConnectionState(false);
    // The first connection loads the network code: a window shown first
    // connects once it is shown. Either way nothing waits for the server.
    if (frm.LessonFrameBuilt()) ConnectMonitor(frm);
}

void CompleteMainWindow(frmTonquill& frm) {
    if (!frm.BuildLessonFrame()) return;
    LoadLessonList(frm);
    ResizeLessonFrame(frm);
    ConnectMonitor(frm);
}

void RunStartup(frmTonquill& frm) {
    auto* splash = new frmSplash;
    splash->ShowModal();
    // Then the same steps as File > Select Player.
    mnuGamePlayer_Click(frm);
}

}  // namespace tq
