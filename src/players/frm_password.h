#pragma once
// The password dialog: asks for a password (to sign in, delete or import) or
// for a new one typed twice (a new player, a change of password). Its answer
// goes to g.sPasswordInput: the typed text or kPasswordCancel.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/form.h"

namespace tq {

class frmPassword : public Form {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* owner);

    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblVerify = nullptr;
    QLineEdit* txtVerify = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool fNewPassword = false;
    // Where the dialog was placed, in twips of the screen.
    double LeftTwips = 0;
    double TopTwips = 0;

    void SetCaption(const QString& text);
    void cmdOK_Click();
    void cmdCancel_Click();
    // True once OK closed the dialog with an answer.
    bool Answered() const { return answered_; }

protected:
    // Esc is Cancel, as the window's close button is.
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool answered_ = false;
};

// Asks for the password of g.sPlayerName. Returns the typed text, or
// kPasswordCancel when the player cancelled or closed the dialog. The dialog
// stands beside the player dialog while that is open, else over owner.
QString GetPassword(QWidget* owner);
// Asks for a new password typed twice; kPasswordCancel when cancelled.
QString NewPassword(QWidget* owner);

}  // namespace tq
