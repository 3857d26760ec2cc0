#include "shell/settings_menu.h"

#include <QPointer>

#include "common/state.h"
#include "palettes/intervals_palette.h"
#include "players/frm_score_bounds.h"
#include "players/player_file.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_list.h"

namespace tq {

void mnuBounds_Click(frmTonquill& frm) {
    QPointer<frmScoreBounds> dlg = new frmScoreBounds(&frm);
    dlg->ShowModal();
    if (dlg) dlg->Unload();
}

void mnuIntervalTerm_Click(frmTonquill& frm, int index) {
    if (index < 1 || index > 3) return;
    for (int i = 1; i <= 3; ++i) frm.mnuIntervalTerm[static_cast<size_t>(i)]->setChecked(i == index);
    g.nIntervalTerm = index;
    SaveProgress(frm);
    ShowIntervalPictures(frm);
}

void PracticeModeChanged(frmTonquill& frm) {
    ShowPracticeMode(frm);
    SaveProgress(frm);
}

void mnuPracticeMode_Click(frmTonquill& frm) {
    frm.mnuPracticeMode->setChecked(!frm.mnuPracticeMode->isChecked());
    PracticeModeChanged(frm);
}

void tmrPractice_Timer(frmTonquill& frm) {
    // The button cycles through pictures 5, 6, 5, 4: a full turn every two
    // seconds.
    ++frm.nPracticeFrame;
    int image = 4;
    if (frm.nPracticeFrame == 1) {
        image = 5;
    } else if (frm.nPracticeFrame == 2) {
        image = 6;
    } else if (frm.nPracticeFrame == 3) {
        image = 5;
        frm.nPracticeFrame = -1;
    }
    frm.ToolbarButton[4]->setIcon(frm.ToolbarImage(image));
}

}  // namespace tq
