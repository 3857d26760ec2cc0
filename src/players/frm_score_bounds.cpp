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

void Select(QComboBox* box, int value, int fallback) {
    const int i = box->findText(QString::number(value));
    box->setCurrentIndex(i >= 0 ? i : fallback);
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
    // Only the stored entries are selected: the rule that keeps the lower
    // bound below the upper one applies to the student's own choices, so a
    // hand-edited pair opens as it is stored.
    Select(cboUpper, g.nUpperBound, 2);
    Select(cboLower, g.nLowerBound, 2);
}

void frmScoreBounds::cboUpper_Click() {
    // Upper entry i is five points above lower entry i.
    if (cboUpper->currentText().toInt() <= cboLower->currentText().toInt())
        cboLower->setCurrentIndex(cboUpper->currentIndex());
}

void frmScoreBounds::cboLower_Click() { cboUpper_Click(); }

void frmScoreBounds::cmdOK_Click() {
    g.nUpperBound = cboUpper->currentText().toInt();
    g.nLowerBound = cboLower->currentText().toInt();
    Unload();
}

void frmScoreBounds::cmdCancel_Click() { Unload(); }

}  // namespace tq
