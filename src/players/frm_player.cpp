/*
 * Lets the user pick, add or delete a player and sign in, keeping a sorted list of names in step
 * with the player file. Load fills the list; adding a player just records them in changes_, and
 * RebuildPlayerFile merges such pending changes into the file on OK or after a delete. Sign-in and
 * delete read the player afresh through LookUp, and put the name in g.sPlayerName before asking,
 * because the password prompt takes its caption from there. ShowPlayerDialog loads the dialog,
 * shows it modally and learns of a sign-in through the SignedIn signal.
 */
#include "players/frm_player.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>

#include "common/state.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/one_line_text.h"
#include "platform/twips.h"
#include "players/frm_password.h"
#include "players/passwords.h"
#include "players/player_file.h"
#include "players/player_names.h"
#include "players/player_window.h"
#include "report/student_report.h"
#include "theory/data_files.h"

namespace tq {
namespace {

const QString kWrongPassword = QStringLiteral("Wrong Password, try again.");
const QString kVerifyTitle = QStringLiteral("Password Verification Failure");

// Shows each listed name on one line as wide as the list, so that the list
// ends a name too long for it with "…" (the item keeps the name itself).
class OneLineNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override { return OneLineText(value.toString()); }
    // The row height stays the base class's; the width becomes that of the list's viewport, found
    // through the delegate's parent. With a parent that is not an item view, the base hint stands
    // unchanged.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parent())) size.setWidth(view->viewport()->width());
        return size;
    }
};

// x and y count from the parent's own corner, so the two report buttons are placed inside
// fraReport, not inside the dialog.
QPushButton* MakePlayerButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 26);
    return b;
}

}  // namespace

frmPlayer::frmPlayer(PlayerWindow* window)
    : Form(QStringLiteral("frmPlayer"), window ? &window->DialogOwner() : nullptr,
           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(window) {
    setWindowTitle(QStringLiteral("Player"));
    setFixedSize(TwipsToPixels(5730), TwipsToPixels(3990));
    const QFont big = MapFont("MS Sans Serif", 12, true);

    lblPlayer = new QLabel(QStringLiteral("Add New Player:"), this);
    lblPlayer->setObjectName("lblPlayer");
    lblPlayer->setGeometry(12, 8, 236, 18);
    txtName = new QLineEdit(this);
    txtName->setObjectName("txtName");
    txtName->setFont(big);
    txtName->setGeometry(12, 28, 236, 28);
    Label1 = new QLabel(QStringLiteral("Choose a player from the list below."), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(12, 64, 236, 18);
    lbxNames = new QListWidget(this);
    lbxNames->setObjectName("lbxNames");
    lbxNames->setFont(big);
    lbxNames->setGeometry(12, 84, 236, 170);
    // The list must be the delegate's parent: that gives the delegate its owner, and sizeHint
    // reads the viewport width from it.
    lbxNames->setItemDelegate(new OneLineNames(lbxNames));
    lbxNames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbxNames->setResizeMode(QListView::Adjust);  // rows follow the width a scroll bar leaves

    cmdOK = MakePlayerButton(this, "cmdOK", QStringLiteral("OK"), 260, 28, 110);
    cmdOK->setDefault(true);
    cmdCancel = MakePlayerButton(this, "cmdCancel", QStringLiteral("Cancel"), 260, 60, 110);
    cmdAdd = MakePlayerButton(this, "cmdAdd", QStringLiteral("Add"), 260, 92, 110);
    cmdDelete = MakePlayerButton(this, "cmdDelete", QStringLiteral("Delete"), 260, 124, 110);
    fraReport = new QGroupBox(QStringLiteral("Report"), this);
    fraReport->setObjectName("fraReport");
    fraReport->setGeometry(260, 160, 110, 94);
    cmdReport = MakePlayerButton(fraReport, "cmdReport", QStringLiteral("View"), 8, 24, 94);
    cmdCustReport = MakePlayerButton(fraReport, "cmdCustReport", QStringLiteral("Customize"), 8, 58, 94);

    // Both signals are needed: currentRowChanged covers the keyboard and setCurrentRow, but stays
    // silent on a click on the row that is already current, which itemClicked reports. One click
    // may run the handler twice; it just sets button states, so that does no harm.
    connect(lbxNames, &QListWidget::currentRowChanged, this, [this] { lbxNames_Click(); });
    connect(lbxNames, &QListWidget::itemClicked, this, [this] { lbxNames_Click(); });
    connect(txtName, &QLineEdit::textChanged, this, [this] { txtName_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmPlayer::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPlayer::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPlayer::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPlayer::cmdCancel_Click);
    WirePlayerReportButtons(*this);
    // Enter is OK and Esc is Cancel wherever the focus is.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    // The shortcut calls the handler directly and so bypasses the button; without this test Enter
    // would sign in while OK is greyed out.
    connect(enter, &QShortcut::activated, this, [this] {
        if (cmdOK->isEnabled()) cmdOK_Click();
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &frmPlayer::cmdCancel_Click);
}

// A list can have a current row that is not selected, so both are checked; lbxNames_Click uses the
// same test to enable OK and Delete.
QString frmPlayer::SelectedName() const {
    const QListWidgetItem* item = lbxNames->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// The file is asked first and changes_.added second, so a block in the file wins over a pending
// addition of the same name. When the file is unreadable, present stays false and means nothing:
// callers must test readable first.
frmPlayer::PlayerNow frmPlayer::LookUp(const QString& name) const {
    PlayerNow now;
    QString text;
    if (ReadPlayerFile(text) == PlayerFileState::Unreadable) {
        now.readable = false;
        return now;
    }
    qsizetype start = 0, length = 0;
    const QString block = FindPlayerBlock(start, length, text, "name=" + name);
    if (start > 0) {
        now.present = true;
        // A block without a password line gives "", which VerifyPassword matches with empty input
        // and nothing else.
        now.password = BlockPassword(block).value_or(QString());
    } else if (const auto added = changes_.added.find(name); added != changes_.added.end()) {
        now.present = true;
        now.password = added->second.value_or(QString());
    }
    return now;
}

void frmPlayer::DropVanished(const QString& name) {
    MsgBox(QStringLiteral("This player is no longer in the player file."), vbInformation, QStringLiteral("Error"), -1,
           this);
    // The match is exact and case-sensitive, so "anna" does not remove "Anna". Taking the first
    // hit is enough, as Load lists a repeated name once and cmdAdd_Click refuses a name already
    // listed.
    const QList<QListWidgetItem*> items = lbxNames->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!items.isEmpty()) delete items.front();
    // The buttons are worked out again, since removing the row may leave another one selected, or
    // none.
    lbxNames_Click();
}

int frmPlayer::AddName(const QString& name) {
    // The list is kept in order: the new name goes after every name that
    // does not come after it.
    int lo = 0, hi = lbxNames->count();
    // Binary search, which relies on the list being in ListedBefore order, as Load leaves it.
    // Adding Carl to Ann, Bob, Dan: mid 1 is Bob, so lo becomes 2; mid 2 is Dan, so hi becomes 2;
    // Carl goes in at row 2.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ListedBefore(name, lbxNames->item(mid)->text()))
            hi = mid;
        else
            lo = mid + 1;
    }
    lbxNames->insertItem(lo, name);
    return lo;
}

// Starts from a clean state: pending changes and listed names are dropped before the file is read.
// The wait cursor is an application-wide override, so each path restores it before a message box
// can open.
bool frmPlayer::Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    changes_ = PlayerListChanges{};
    lbxNames->clear();
    QString text;
    const PlayerFileState state = ReadPlayerFile(text);
    if (state == PlayerFileState::Unreadable) {
        QApplication::restoreOverrideCursor();
        // Add, Delete, OK and RebuildPlayerFile all return at once while this is false, so nothing
        // is written over a file that could not be read.
        usable_ = false;
        ReportUnreadablePlayerFile();
        return false;
    }
    usable_ = true;
    // A name that occurs twice is listed once.
    QStringList names;
    QSet<QString> listed;
    for (const PlayerBlock& b : PlayerBlocks(text)) {
        if (listed.contains(b.name)) continue;
        listed.insert(b.name);
        names << b.name;
    }
    std::sort(names.begin(), names.end(), ListedBefore);
    lbxNames->addItems(names);
    cmdOK->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdReport->setEnabled(false);
    cmdAdd->setEnabled(false);
    QApplication::restoreOverrideCursor();

    // Without a visible main window the list is filled but no row is chosen and no note appears;
    // OK and Delete then stay disabled until a row is selected.
    if (!window_ || !window_->DialogOwner().isVisible()) return true;
    if (lbxNames->count() > 0) {
        lbxNames->setCurrentRow(0);
        lbxNames_Click();
    } else {
        // The dialog is not shown yet: the note stands over the main window.
        MsgBox("There are no User names in the list." + sCrLf +
                   "Create a new User name for a player then click the Add button." + sCrLf +
                   "Afterwards, You will be asked to create a new password for that User.",
               vbInformation, QStringLiteral("New Player"), -1, &window_->DialogOwner());
    }
    return true;
}

// Derives the button states from the list and the name box alone, not from a signal's arguments,
// so Load, cmdAdd_Click and DropVanished can call it directly after changing the list.
void frmPlayer::lbxNames_Click() {
    const bool selected = lbxNames->currentItem() && lbxNames->currentItem()->isSelected();
    cmdOK->setEnabled(selected);
    cmdDelete->setEnabled(selected);
    cmdReport->setEnabled(true);
    cmdAdd->setEnabled(!txtName->text().isEmpty());
}

void frmPlayer::txtName_Change() { cmdAdd->setEnabled(!txtName->text().isEmpty()); }

// Adds the player to the list and to changes_, not to the file: the block is written by the next
// RebuildPlayerFile, from OK or Delete. Cancel does not write it.
void frmPlayer::cmdAdd_Click() {
    if (!usable_) return;
    const QString name = txtName->text();
    int added = -1;
    // Names added earlier in this visit are in the list too, so this also catches a repeat that
    // the file does not hold yet.
    for (int i = 0; i < lbxNames->count(); ++i) {
        if (lbxNames->item(i)->text() == name) {
            MsgBox(QStringLiteral("This name already exists. Please choose another."), vbInformation,
                   QStringLiteral("Error"), -1, this);
            return;
        }
    }
    if (const QString refusal = NewNameRefusal(name); !refusal.isEmpty()) {
        // The name stays in the box, to be put right.
        MsgBox(refusal, vbInformation, QStringLiteral("Error"), -1, this);
        return;
    }
    if (name.trimmed().isEmpty()) {
        // A name of spaces only adds nobody and asks nothing.
    } else {
        // The name is listed before the password is asked, and stays listed whether that prompt is
        // answered or cancelled.
        added = AddName(name);
        // Cancelled, the player gets a block without a password line.
        std::optional<QString> password;
        const QString p = NewPassword(this);
        if (p != kPasswordCancel) {
            // HashPassword returns an empty string when hashing fails; that must not be stored as
            // a password, so the optional stays unset and the user is told.
            const QString stored = HashPassword(p);
            if (stored.isEmpty())
                MsgBox(QStringLiteral("The password cannot be stored; the player has no password."), vbExclamation,
                       QStringLiteral("Error"), -1, this);
            else
                password = stored;
        }
        // An unset optional means a player without a password; LookUp turns it into "", so the
        // player can sign in with empty input before the file is written.
        changes_.added[name] = password;
    }
    cmdAdd->setEnabled(false);
    txtName->clear();
    // The player just added is the one to sign in: chosen, as a click on the
    // list would choose them, so that OK is ready.
    if (added >= 0) {
        lbxNames->setCurrentRow(added);
        lbxNames_Click();
    }
}

void frmPlayer::cmdDelete_Click() {
    if (!usable_) return;
    const QString name = SelectedName();
    // Must be set before GetPassword, whose caption names this player; it is cleared again at the
    // end, since deleting signs nobody in.
    g.sPlayerName = name;
    const PlayerNow now = LookUp(name);
    // Picks the failure text for the write below. That write also runs when the delete was refused
    // or the player had vanished, so players added earlier in the visit are saved then as well.
    bool granted = false;
    if (!now.readable) {
        ReportUnreadablePlayerFile();
    } else if (!now.present) {
        DropVanished(name);  // deleted already: nothing to ask
    } else {
        // Either the player's own password or the master password permits the delete; sign-in
        // accepts no master password.
        auto allowed = [&](const QString& input) {
            return VerifyPassword(input, now.password) || IsMasterPassword(input);
        };
        QString input = GetPassword(this);
        bool ok = input != kPasswordCancel && allowed(input);
        // Asks until the input is accepted or the prompt is cancelled. The cancel value is tested
        // before allowed, so it is never checked as if it were a password.
        while (input != kPasswordCancel && !ok) {
            MsgBox(kWrongPassword, vbExclamation, kVerifyTitle, -1, this);
            input = GetPassword(this);
            ok = input != kPasswordCancel && allowed(input);
        }
        if (!ok) {
            MsgBox(QStringLiteral("You don't have sufficient permission to delete this user profile."), vbExclamation,
                   kVerifyTitle, -1, this);
        } else {
            const QList<QListWidgetItem*> items =
                lbxNames->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!items.isEmpty()) delete items.front();
            // Both steps are needed: the erase stops a pending addition from being written, and
            // the deleted entry removes a block the file already holds.
            changes_.added.erase(name);
            changes_.deleted.insert(name);
            granted = true;
        }
    }
    // An unreadable file is never written.
    if (now.readable)
        RebuildPlayerFile(granted ? kPlayerNotDeleted : NotAdded(kPlayerNotAdded, kPlayersNotAdded, kNothingChanged));
    // These come last because removing a row, here or in DropVanished, can run lbxNames_Click,
    // which switches the buttons on again for the next selected row.
    cmdDelete->setEnabled(false);
    cmdReport->setEnabled(false);
    if (txtName->text().isEmpty()) cmdOK->setEnabled(false);
    g.sPlayerName.clear();
    if (window_) window_->ShowLessonListScreen();
}

void frmPlayer::cmdOK_Click() {
    if (!usable_) return;
    const QString name = SelectedName();
    g.sPlayerName = name;
    PlayerNow now;
    if (!name.isEmpty()) {
        now = LookUp(name);
        if (!now.readable || !now.present) {
            // g.sPlayerName was set for the prompt; each exit without a sign-in clears it, so that
            // no name is left there as if signed in.
            g.sPlayerName.clear();
            if (!now.readable)
                ReportUnreadablePlayerFile();
            else
                DropVanished(name);
            return;
        }
    }
    const QString& stored = now.password;
    QString input = GetPassword(this);
    if (!name.isEmpty()) {
        while (input != kPasswordCancel && !VerifyPassword(input, stored)) {
            MsgBox(kWrongPassword, vbExclamation, kVerifyTitle, -1, this);
            input = GetPassword(this);
        }
    }
    // Cancelled, or the file could not be written: no one is signed in and
    // the dialog stays open.
    if (input == kPasswordCancel ||
        !RebuildPlayerFile(NotAdded(kPlayerNotAddedNorSignedIn, kPlayersNotAddedNorSignedIn, kNotSignedIn))) {
        // Cancel is tested first, so it skips the write. In both cases changes_ keeps its entries,
        // and a later OK or Delete can still save them.
        g.sPlayerName.clear();
        return;
    }
    // The current password is kept in its stored form; a password that a
    // hand-edited file held in the clear is hashed as the file now holds it.
    if (name.isEmpty() || stored.isEmpty())
        g.sPlayerPassword.clear();
    else
        g.sPlayerPassword = IsPasswordHash(stored) ? stored : HashPassword(input);
    // The signal goes out before Unload, so ShowPlayerDialog has set its flag by the time
    // ShowModal returns.
    emit SignedIn();
    Unload();
}

void frmPlayer::cmdCancel_Click() { Unload(); }

// Counts additions alone: with two waiting it gives several, and with none it gives none even if a
// deletion is waiting.
QString frmPlayer::NotAdded(const QString& one, const QString& several, const QString& none) const {
    const size_t added = changes_.added.size();
    return added == 0 ? none : added == 1 ? one : several;
}

bool frmPlayer::RebuildPlayerFile(const QString& notSaved) {
    if (!usable_) return false;
    // The changes are applied to the text handed in here, not to what Load read. OK comes this way
    // even with nothing pending, so a failed write prevents that sign-in too.
    const PlayerFileChange outcome = ChangePlayerFile([this](QString& text) {
        text = PlayerListText(text, changes_);
        return true;
    });
    if (!ReportPlayerFileChange(outcome, notSaved)) return false;
    // Cleared only after a successful write: sooner, a failure would lose the changes; if kept,
    // the next write would apply them a second time.
    changes_ = PlayerListChanges{};
    return true;
}

bool ShowPlayerDialog(PlayerWindow& window) {
    // The dialog can be deleted while it is shown, since its handlers call Unload; the QPointer
    // then turns null, which the test after ShowModal relies on.
    QPointer<frmPlayer> dlg = new frmPlayer(&window);
    if (!dlg->Load()) {
        dlg->Unload();
        return false;
    }
    bool signedIn = false;
    // The result is caught in a local because the dialog may no longer exist to be asked once
    // ShowModal returns.
    QObject::connect(dlg, &frmPlayer::SignedIn, dlg, [&signedIn] { signedIn = true; });
    // Centred on the main window.
    const QRect owner = window.DialogOwner().frameGeometry();
    // move sets the top-left corner, hence half the dialog's size is taken off the centre: a main
    // window of 800 by 600 at (100, 100) has its centre at (499, 399), so a dialog of 380 by 260
    // goes to (309, 269).
    dlg->move(owner.center() - QPoint(dlg->width() / 2, dlg->height() / 2));
    dlg->ShowModal();
    if (dlg) dlg->Unload();
    return signedIn;
}

}  // namespace tq
