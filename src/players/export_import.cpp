#include "players/export_import.h"

#include <QDir>

#include "common/state.h"
#include "platform/atomic_file.h"
#include "platform/modal.h"
#include "platform/paths.h"
#include "players/frm_password.h"
#include "players/passwords.h"
#include "players/player_file.h"
#include "players/player_names.h"
#include "players/player_window.h"
#include "theory/data_files.h"

namespace tq {
namespace {

const QString kNotPlayerFile = QStringLiteral("The file is not a player file.");
const QString kNoName = QStringLiteral("There is no user name associated with this file.");
const QString kNoPassword = QStringLiteral("User password is missing.");
const QString kCorruptTitle = QStringLiteral("File Corruption?");
// An exported player's file holds one block of a few kilobytes.
constexpr qint64 kMaxImportFileBytes = kMaxSmallFileBytes;

FileDialogRequest PlayerFileDialog(bool save) {
    FileDialogRequest r;
    r.save = save;
    r.fileName = QStringLiteral("*.txt");
    r.defaultExt = QStringLiteral("txt");
    r.filter = QStringLiteral("(*.txt)");
    r.overwritePrompt = true;
    return r;
}

// Whether an export to path would land on one of the tutor's own files (the
// files of the data folder and the backup), through a link or ".." too.
bool IsTutorsOwnFile(const QString& path) {
    const QString target = WriteTarget(path, LinkAtName::Follow);
    if (target.isEmpty()) return false;  // links without end: the write fails by itself
    if (target == WriteTarget(PlayerBackupPath(), LinkAtName::Replace)) return true;
    for (const char* name : kDataFileNames)
        if (target == WriteTarget(DataFile(QLatin1String(name)), LinkAtName::Replace)) return true;
    return false;
}

}  // namespace

bool ParseImportText(const QString& text, ImportedBlock& out, QString& error) {
    out = ImportedBlock{};
    // An empty text has no name line at all.
    if (text.isEmpty()) {
        error = kNoName;
        return false;
    }
    // Exactly one block, nothing around it, every line ended.
    if (!text.endsWith(sCrLf)) {
        error = kNotPlayerFile;
        return false;
    }
    const QStringList lines = SplitCrLf(text);
    if (lines.size() < 2 || lines.front() != u"begin" || lines.back() != u"end") {
        error = kNotPlayerFile;
        return false;
    }
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString& l = lines[i];
        // A name's own line breaks are judged with the name, which says what
        // a name may not hold.
        const bool nameLine = i == 1 && l.startsWith(QLatin1String("name="));
        if (l == u"begin" || l == u"end" || (!nameLine && (l.contains(u'\r') || l.contains(u'\n')))) {
            error = kNotPlayerFile;
            return false;
        }
    }
    if (lines.size() < 3 || !lines[1].startsWith(QLatin1String("name=")) || lines[1].size() == 5 ||
        lines[1].mid(5).trimmed().isEmpty()) {
        error = kNoName;
        return false;
    }
    out.name = lines[1].mid(5);
    const std::optional<QString> password = BlockPassword(text);
    out.hasPassword = password.has_value();
    out.password = password.value_or(QString());
    if (!out.hasPassword) {
        error = kNoPassword;
        return false;
    }
    out.block = text;
    return true;
}

void mnuExport_Click(PlayerWindow&) {
    QString text;
    if (ReadPlayerFile(text) == PlayerFileState::Unreadable) {
        ReportUnreadablePlayerFile();
        return;
    }
    const auto path = Modal().FileName(DefaultOwner(), PlayerFileDialog(true));
    if (!path) return;
    if (IsTutorsOwnFile(*path)) {
        MsgBox(QStringLiteral("File is in use, choose another file name."), vbInformation,
               QStringLiteral("File in use"));
        return;
    }
    QString block = FindPlayerBlock(text, "name=" + g.sPlayerName);
    if (!HashClearPasswords(block) || !WriteEncodedFile(*path, block, LinkAtName::Follow))
        MsgBox("The file cannot be written." + sCrLf + QDir::toNativeSeparators(*path), vbExclamation);
}

void mnuImport_Click(PlayerWindow& window) {
    const QString keptName = g.sPlayerName;
    QString text;
    if (ReadPlayerFile(text) == PlayerFileState::Unreadable) {
        ReportUnreadablePlayerFile();
        return;
    }
    const auto path = Modal().FileName(DefaultOwner(), PlayerFileDialog(false));
    if (!path) return;

    // A file far larger than one player's block is refused from its size,
    // before any of it is read.
    if (const qint64 size = RegularFileSize(*path); size > kMaxImportFileBytes) {
        MsgBox("This file cannot be imported: it is " + FileSizeText(size) + ", and an exported player's file is at most " +
                   FileCapText(kMaxImportFileBytes) + "." + sCrLf + QDir::toNativeSeparators(*path),
               vbInformation, kCorruptTitle);
        return;
    }
    QString importText, error;
    ImportedBlock imported;
    // A file that cannot be read or decoded counts as an empty one.
    if (!ReadEncodedFile(*path, importText, kMaxImportFileBytes)) importText.clear();
    if (!ParseImportText(importText, imported, error)) {
        MsgBox(error, vbInformation, kCorruptTitle);
        return;
    }

    qsizetype start = 0, length = 0;
    const std::optional<QString> existingPassword =
        BlockPassword(FindPlayerBlock(start, length, text, "name=" + imported.name));
    // A player new to this file must have a name that shows as it is, on
    // one line; one already here is kept as it is, and its own file may
    // replace it.
    if (const QString refusal = start == 0 ? NewNameRefusal(imported.name) : QString(); !refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, QStringLiteral("Error"));
        return;
    }
    g.sPlayerName = imported.name;  // the password prompt names the player

    const QString typed = GetPassword(&window.DialogOwner());
    const bool master = typed != kPasswordCancel && IsMasterPassword(typed);
    bool allowed = typed != kPasswordCancel && (master || VerifyPassword(typed, imported.password));
    // Replacing a player who has a password needs that password too.
    if (allowed && start > 0 && existingPassword && !master) allowed = VerifyPassword(typed, *existingPassword);
    if (!allowed) {
        MsgBox(QStringLiteral("Wrong Password, try again."), vbExclamation,
               QStringLiteral("Password Verification Failure"));
        g.sPlayerName = keptName;
        return;
    }

    // A password the file holds in the clear is stored, and kept, as its hash.
    // Should hashing fail here, it fails again in the write below, which says so.
    HashClearPasswords(imported.block);
    const bool existed = start > 0;
    if (existed && MsgBox(QStringLiteral("User profile exists. Overwrite?"), vbYesNo | vbQuestion,
                          QStringLiteral("Overwrite?")) != vbYes) {
        g.sPlayerName = keptName;
        return;
    }
    // The block goes into the file as it is now. Should another tutor have
    // added, deleted or given a new password to that player meanwhile, what
    // was asked no longer holds, and nothing is imported.
    bool changedMeanwhile = false;
    const PlayerFileChange outcome = ChangePlayerFile([&](QString& now) {
        qsizetype at = 0, size = 0;
        const QString block = FindPlayerBlock(at, size, now, "name=" + imported.name);
        if ((at > 0) != existed || BlockPassword(block) != existingPassword) {
            changedMeanwhile = true;
            return false;
        }
        now = existed ? now.left(at - 1) + imported.block + now.mid(at - 1 + size) : AppendBlock(now, imported.block);
        return true;
    });
    if (changedMeanwhile)
        MsgBox(QStringLiteral("This player was changed by another copy of Tonquill meanwhile; nothing was imported. "
                              "Please try again."),
               vbExclamation);
    if (!ReportPlayerFileChange(outcome, kPlayerNotImported)) {
        g.sPlayerName = keptName;
        return;
    }
    g.sPlayerPassword = BlockPassword(imported.block).value_or(QString());
    window.ShowLessonListScreen();
}

void mnuChangePassword_Click(PlayerWindow& window) {
    // Only the player who knows the current password may change it; anyone
    // else at a signed-in tutor could otherwise lock the player out. The
    // current password is the one the file holds now: another tutor may have
    // changed it since this one signed in.
    QString text;
    if (ReadPlayerFile(text) == PlayerFileState::Unreadable) {
        ReportUnreadablePlayerFile();
        return;
    }
    qsizetype start = 0, length = 0;
    const QString block = FindPlayerBlock(start, length, text, "name=" + g.sPlayerName);
    if (start == 0) {
        MsgBox(kPasswordNotChangedPlayerGone, vbExclamation);
        return;
    }
    const QString current = GetPassword(&window.DialogOwner());
    if (current == kPasswordCancel) return;
    if (!VerifyPassword(current, BlockPassword(block).value_or(QString()))) {
        MsgBox(QStringLiteral("Wrong Password, try again."), vbExclamation,
               QStringLiteral("Password Verification Failure"));
        return;
    }
    const QString p = NewPassword(&window.DialogOwner());
    if (p == kPasswordCancel) return;
    const QString stored = HashPassword(p);
    if (stored.isEmpty()) {
        MsgBox(QStringLiteral("The password cannot be stored; it was not changed."), vbExclamation);
        return;
    }
    if (SavePassword(window, stored)) g.sPlayerPassword = stored;  // else the user has been told why
}

void mnuFileSave_Click(PlayerWindow& window) { SaveProgress(window); }

}  // namespace tq
