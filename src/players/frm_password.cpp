#include "players/frm_password.h"

#include <QKeyEvent>
#include <QPointer>

#include "common/state.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/one_line_text.h"
#include "platform/twips.h"
#include "players/passwords.h"

namespace tq {
namespace {

QLineEdit* MakePasswordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    box->setFont(MapFont("MS Sans Serif", 12, true));
    return box;
}

// The prompt carries the player's name as typed: plain text, so that a name
// that looks like markup is neither laid out as such nor made to load files.
QLabel* MakePromptLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(name);
    l->setFont(MapFont("MS Sans Serif", 9.75, true));
    return l;
}

QString Ask(bool newPassword, QWidget* fallbackOwner) {
    QWidget* player = forms::Find(QStringLiteral("frmPlayer"));
    QWidget* owner = player ? player : fallbackOwner;
    QPointer<frmPassword> dlg = new frmPassword(owner);
    dlg->fNewPassword = newPassword;
    dlg->lblVerify->setVisible(newPassword);
    dlg->txtVerify->setVisible(newPassword);
    dlg->SetCaption(newPassword ? QStringLiteral("New Password") : "Password for " + g.sPlayerName);
    // Beside the player dialog, or where that dialog would stand.
    dlg->LeftTwips = (player ? PixelsToTwips(player->x()) : 4590) + 300;
    dlg->TopTwips = (player ? PixelsToTwips(player->y()) : 5610) + 300;
    dlg->move(TwipsToPixels(dlg->LeftTwips), TwipsToPixels(dlg->TopTwips));

    // Anything but OK (Cancel, the window's close button) is a cancel.
    g.sPasswordInput = kPasswordCancel;
    dlg->ShowModal();
    if (!dlg || !dlg->Answered()) g.sPasswordInput = kPasswordCancel;
    if (dlg) dlg->Unload();
    return g.sPasswordInput;
}

}  // namespace

frmPassword::frmPassword(QWidget* owner)
    : Form(QStringLiteral("frmPassword"), owner,
           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Password"));
    setFixedSize(TwipsToPixels(4755), TwipsToPixels(2085));

    lblPassword = MakePromptLabel(this, "lblPassword", QString());
    // The prompt runs the dialog's whole width, above the buttons, so that
    // the player's name has room.
    lblPassword->setGeometry(12, 8, width() - 24, 20);
    txtPassword = MakePasswordBox(this, "txtPassword");
    txtPassword->setGeometry(12, 28, 190, 28);
    lblVerify = MakePromptLabel(this, "lblVerify", QStringLiteral("Verify Password"));
    lblVerify->setGeometry(12, 64, 190, 20);
    txtVerify = MakePasswordBox(this, "txtVerify");
    txtVerify->setGeometry(12, 84, 190, 28);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(214, 28, 90, 26);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(214, 62, 90, 26);

    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::cmdCancel_Click);
    // Enter in either box is OK, the default button.
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmPassword::cmdOK_Click);
    connect(txtVerify, &QLineEdit::returnPressed, this, &frmPassword::cmdOK_Click);
}

void frmPassword::SetCaption(const QString& text) {
    // The prompt names the player: on its one line, whatever the name holds.
    lblPassword->setText(ElidedOneLine(text, lblPassword->fontMetrics(), lblPassword->contentsRect().width()));
}

void frmPassword::cmdOK_Click() {
    if (fNewPassword && txtVerify->text() != txtPassword->text()) {
        MsgBox(QStringLiteral("Passwords don't match, please try again"), vbExclamation,
               QStringLiteral("Password Verification Failure"), -1, this);
        txtPassword->clear();
        txtVerify->clear();
        g.sPasswordInput = QString();
        txtPassword->setFocus();
        return;
    }
    g.sPasswordInput = txtPassword->text();
    answered_ = true;
    Unload();
}

void frmPassword::cmdCancel_Click() {
    g.sPasswordInput = kPasswordCancel;
    txtVerify->clear();
    Unload();
}

void frmPassword::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    Form::keyPressEvent(e);
}

QString GetPassword(QWidget* owner) { return Ask(false, owner); }
QString NewPassword(QWidget* owner) { return Ask(true, owner); }

}  // namespace tq
