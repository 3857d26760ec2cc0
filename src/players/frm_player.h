#pragma once
// The player dialog: choose a player and sign in, add a player with a new
// password, or delete one with its password or the master password. It is
// the only place that creates and removes players in the player file.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/form.h"
#include "players/player_file.h"

namespace tq {

class PlayerWindow;

class frmPlayer : public Form {
    Q_OBJECT
public:
    // Stands over the window (none: a dialog of its own, with no lesson list
    // to go back to).
    explicit frmPlayer(PlayerWindow* window);

    PlayerWindow* Window() const { return window_; }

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
    // Writes the players added and deleted in this visit into the player
    // file as it is now (another tutor may have changed it since the dialog
    // opened), in list order (PlayerListText). False, after telling the
    // user what was not saved (notSaved, a text of player_file.h), when
    // nothing was written; the changes then wait for the next try.
    bool RebuildPlayerFile(const QString& notSaved);

    // The selected name, "" when none.
    QString SelectedName() const;

signals:
    // OK signed a player in (the dialog then closes).
    void SignedIn();

private:
    PlayerWindow* window_ = nullptr;
    bool usable_ = false;
    // What this visit changed that is not yet written.
    PlayerListChanges changes_;

    // A listed player as the player file holds them now: sign-in and delete
    // check the password the file holds at that moment, which another tutor
    // may have changed since the dialog opened.
    struct PlayerNow {
        bool readable = true;
        bool present = false;  // in the file, or added in this visit
        QString password;      // stored form, "" when none
    };
    PlayerNow LookUp(const QString& name) const;
    // Tells the user that a listed player is no longer in the player file
    // and takes the name off the list.
    void DropVanished(const QString& name);
    // Lists the name in its alphabetical place; its row.
    int AddName(const QString& name);
    // one, several or none, by how many players this visit added and has not
    // yet written.
    QString NotAdded(const QString& one, const QString& several, const QString& none) const;
};

// Shows the player dialog modally, owned by the main window (nothing is shown
// when the player file cannot be read). True when OK signed a player in;
// false when the dialog was cancelled or closed, or never shown.
bool ShowPlayerDialog(PlayerWindow& window);

}  // namespace tq
