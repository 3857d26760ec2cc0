#include "shell/startup.h"

#include "common/state.h"
#include "lessons/transposition/scores.h"
#include "platform/twips.h"
#include "players/frm_player.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_catalogue.h"
#include "shell/lesson_list.h"
#include "shell/menus.h"
#include "shell/splash.h"
#include "theory/data_files.h"
#include "theory/glossary.h"

namespace tq {
namespace {

// Staff steps below the top line of the signs of a key signature, 1..7:
// treble sharps F C G D A E B, treble flats B E A D G C F, and the same in the
// tenor clef. Bass and alto add 2 and 1 to the treble steps.
constexpr std::array<int, 8> kSharpSteps = {0, 0, 3, -1, 2, 5, 1, 4};
constexpr std::array<int, 8> kFlatSteps = {0, 4, 1, 5, 2, 6, 3, 7};
constexpr std::array<int, 8> kTenorSharpSteps = {0, 6, 2, 5, 1, 4, 0, 3};
constexpr std::array<int, 8> kTenorFlatSteps = {0, 3, 0, 4, 1, 5, 2, 6};

void SetupScrollBar(QScrollBar* bar) {
    bar->setRange(0, 100);
    bar->setPageStep(20);
    bar->setSingleStep(5);
}

}  // namespace

void InitializeMainWindow(frmTonquill& frm) {
    g.SharpSteps = kSharpSteps;
    g.FlatSteps = kFlatSteps;
    g.TenorSharpSteps = kTenorSharpSteps;
    g.TenorFlatSteps = kTenorFlatSteps;
    InitScores();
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
    frm.Frame1->Width = 14460;
    frm.Frame1->Height = 8025;

    g.SymbolInUse.Clear();

    QTreeWidget* list = frm.lvwLesson->get();
    const double widths[] = {frm.lvwLesson->Width - 4000, 1300, 600, 1000, 1000, 1300};
    for (int c = 0; c < 6; ++c) list->setColumnWidth(c, TwipsToPixels(widths[c]));

    frm.lblScore->Caption = "0%";
    (*frm.lblLessonName)->setPlainText("Tonquill 1.0" + sCrLf + "Choose a Player from the File Menu.");

    SetupLessonList(frm);
    UpdateMenu(frm);

    frm.ShowConnectionState(false);
    frm.Monitor.ConnectToServer();
    frm.Monitor.tmrConnect.start();
}

void RunStartup(frmTonquill& frm) {
    auto* splash = new frmSplash;
    splash->ShowModal();
    // Then the same steps as File > Select Player.
    mnuGamePlayer_Click(frm);
}

}  // namespace tq
