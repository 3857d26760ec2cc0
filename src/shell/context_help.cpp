/*
 * Routes the help buttons, menu entries and F1 to the help service through one shared value, the
 * window's HelpContextID. The handlers set it before opening help, and F1 uses whatever was set
 * last.
 */
#include "shell/context_help.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/numeric.h"
#include "platform/services.h"
#include "shell/about.h"
#include "shell/frm_tonquill.h"

namespace tq {

void ShowContextHelp(frmTonquill& frm) {
    if (HelpService* help = Help()) help->ShowTopic(frm.HelpContextID);
}

void cmdHelp_Click(frmTonquill& frm) {
    QTreeWidget* list = frm.lvwLesson->get();
    // Zero stands for the contents, so it remains when the loop finds no selected row.
    frm.HelpContextID = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if (!row->isSelected()) continue;
        // Each row's title begins with its lesson number, the lesson's topic.
        frm.HelpContextID = static_cast<int>(Val(row->text(0)));
        // The list index counts from 1, so row 0 is stored as 1.
        frm.nListIndex = i + 1;
        break;
    }
    ShowContextHelp(frm);
}

void mnuHelpContent_Click(frmTonquill& frm) {
    frm.HelpContextID = 0;
    ShowContextHelp(frm);
}

// Call this once per window: a second call would double the connections and make F1 ambiguous
// between two shortcuts.
void WireContextHelp(frmTonquill& frm) {
    QObject::connect(frm.cmdHelp->get(), &QPushButton::clicked, &frm, [&frm] { cmdHelp_Click(frm); });
    QObject::connect(frm.cmdHelp2->get(), &QToolButton::clicked, &frm, [&frm] { cmdHelp_Click(frm); });
    QObject::connect(frm.mnuHelpContent, &QAction::triggered, &frm, [&frm] { mnuHelpContent_Click(frm); });
    QObject::connect(frm.mnuAbout, &QAction::triggered, &frm, [&frm] { ShowAbout(frm); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &frm);
    f1->setObjectName(QStringLiteral("F1"));
    QObject::connect(f1, &QShortcut::activated, &frm, [&frm] { ShowContextHelp(frm); });
}

}  // namespace tq
