#pragma once
// The player dialog: choose a player and sign in, add a player with a new
// password, or delete one with its password or the master password. It is
// the only place that creates and removes players in the player file.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <utility>
#include <vector>

#include "platform/form.h"

namespace tq {

class frmTonquill;

class frmPlayer : public Form {
    Q_OBJECT
public:
    explicit frmPlayer(QWidget* owner);

    QLabel* lblPlayer = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lbxNames = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QGroupBox* fraReport = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdCustReport = nullptr;

    // The decoded player file as read when the dialog loaded.
    QString sPlayerFileText;
    // Rows 1..n: (stored password, name); row 0 stays empty. A name without a
    // row has no password.
    std::vector<std::pair<QString, QString>> PlayerPasswords;

    // Reads the player file and fills the list. False, after telling the
    // user, when the file exists but cannot be read: the dialog must then not
    // be shown, so that nothing can overwrite the file.
    bool Load();

    void lbxNames_Click();
    void txtName_Change();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Writes the player file from the list: the listed players' blocks as
    // they were, new players' blocks as a new player starts.
    void RebuildPlayerFile();

    // The selected name, "" when none.
    QString SelectedName() const;

private:
    bool usable_ = false;
    // The stored password of a name, "" without a row.
    QString PasswordOf(const QString& name) const;
    bool HasRow(const QString& name) const;
    // Lists the name in its alphabetical place; its row.
    int AddName(const QString& name);
};

// Shows the player dialog modally, owned by the main window (nothing is shown
// when the player file cannot be read).
void ShowPlayerDialog(frmTonquill& frm);

// File > Select Player: the player dialog, then the lesson list of the player
// chosen.
void mnuGamePlayer_Click(frmTonquill& frm);
// The toolbar's User button: the same, after closing a player or password
// dialog still open.
void ToolbarUser_Click(frmTonquill& frm);

}  // namespace tq
