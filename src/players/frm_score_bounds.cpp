#include "players/frm_score_bounds.h"

#include <QShortcut>

#include "common/state.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "theory/data_files.h"

namespace tq {
namespace {

const QStringList kUpperBounds = {"100", "95", "90", "85", "80", "75", "70", "65", "60"};
const QStringList kLowerBounds = {"95", "90", "85", "80", "75", "70", "65", "60", "55", "50"};

// Selects the bound the player is held to. A bound the list does not offer
// (a new player's 89 and 79, a hand-edited file) is added in its place in the
// falling order, so the dialog shows what the progression step compares with
// and OK without a change keeps it.
void SelectHeldBound(QComboBox* box, int value) {
    const QString text = QString::number(value);
    int i = box->findText(text);
    if (i < 0) {
        i = 0;
        while (i < box->count() && box->itemText(i).toInt() > value) ++i;
        box->insertItem(i, text);
    }
    box->setCurrentIndex(i);
}

}  // namespace

frmScoreBounds::frmScoreBounds(QWidget* owner)
    : Form(QStringLiteral("frmScoreBounds"), owner,
           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Score Range"));
    setFixedSize(TwipsToPixels(6285), TwipsToPixels(2715));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setFont(MapFont("MS Sans Serif", 8));
    lblInfo->setGeometry(10, 8, 266, 168);
    lblUpper = new QLabel(QStringLiteral("Specify Upper Bound."), this);
    lblUpper->setObjectName("lblUpper");
    lblUpper->setGeometry(284, 8, 125, 18);
    cboUpper = new QComboBox(this);
    cboUpper->setObjectName("cboUpper");
    cboUpper->setGeometry(284, 26, 125, 24);
    lblLower = new QLabel(QStringLiteral("Specify Lower Bound"), this);
    lblLower->setObjectName("lblLower");
    lblLower->setGeometry(284, 58, 125, 18);
    cboLower = new QComboBox(this);
    cboLower->setObjectName("cboLower");
    cboLower->setGeometry(284, 76, 125, 24);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(284, 114, 60, 26);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(349, 114, 60, 26);

    connect(cboUpper, &QComboBox::activated, this, [this] { cboUpper_Click(); });
    connect(cboLower, &QComboBox::activated, this, [this] { cboLower_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmScoreBounds::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScoreBounds::cmdCancel_Click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &frmScoreBounds::cmdCancel_Click);
    Load();
}

void frmScoreBounds::Load() {
    lblInfo->setText(
        "Change the limits for the scores here." + sCrLf + sCrLf +
        "A score equal to or higher than the upper bound limit must be achieved to proceed to the next exercise." +
        sCrLf + "A score between the lower bound and upper bound limit will allow you to repeat the exercise." + sCrLf +
        "A score below the lower bound limit will have you restart from the previous exercise.");
    cboUpper->clear();
    cboUpper->addItems(kUpperBounds);
    cboLower->clear();
    cboLower->addItems(kLowerBounds);
    // Only the stored bounds are selected: the rule that keeps the lower
    // bound below the upper one applies to the student's own choices, so a
    // hand-edited pair opens as it is stored.
    SelectHeldBound(cboUpper, g.nUpperBound);
    SelectHeldBound(cboLower, g.nLowerBound);
}

void frmScoreBounds::cboUpper_Click() {
    // The lower bound goes five points under the upper one (each listed upper
    // entry has its lower entry five points under it); under a bound added
    // to the list, to the highest entry below it.
    const int upper = cboUpper->currentText().toInt();
    if (upper > cboLower->currentText().toInt()) return;
    int below = cboLower->findText(QString::number(upper - 5));
    for (int i = 0; below < 0 && i < cboLower->count(); ++i)
        if (cboLower->itemText(i).toInt() < upper) below = i;
    if (below >= 0) cboLower->setCurrentIndex(below);
}

void frmScoreBounds::cboLower_Click() { cboUpper_Click(); }

void frmScoreBounds::cmdOK_Click() {
    g.nUpperBound = cboUpper->currentText().toInt();
    g.nLowerBound = cboLower->currentText().toInt();
    Unload();
}

void frmScoreBounds::cmdCancel_Click() { Unload(); }

}  // namespace tq
