#pragma once
// The player file: one encoded text holding every player's block (name,
// password hash, progress per lesson and settings), and its backup copy in
// the home folder. Everything that reads or rewrites a player's block goes
// through here.
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/state.h"

namespace tq {

class PlayerWindow;
struct ShownProgress;

// Where the player file and its backup live.
QString PlayerFilePath();
QString PlayerBackupPath();

enum class PlayerFileState { Read, Missing, Unreadable };

// Reads and decodes the player file. A missing file, and a file of no bytes
// while the backup copy holds no players, read as an empty text (a file with
// no players); a file that exists but cannot be read or decoded, or an empty
// one whose backup copy holds players, leaves text empty and must never be
// overwritten.
PlayerFileState ReadPlayerFile(QString& text);

// Tells the user, critical icon, why the player file cannot be read (what
// stands in its place, its size past the cap, its players left only in the
// backup copy; else "The player file cannot be read.") and what to do, with
// the file's path.
void ReportUnreadablePlayerFile();

// Two tutors may run at once on one data folder. Every write of the player
// file therefore takes a lock beside it, reads the file as it is at that
// moment and changes only what its own action changes, so that neither tutor
// writes over what the other wrote. A lock that no running tutor holds is
// taken over (platform/file_lock.h).
QString PlayerFileLockPath();

// How long a write waits for the lock that another running tutor holds. A
// tutor holds it while it reads, changes and writes the file: a moment for a
// class, but a quarter of a minute for a file near the size cap on a busy
// desktop (about 10 s for the largest real class, 100,000 players with
// progress in every lesson), and a slow classroom machine with a slow disk
// takes several times that. The wait outlasts such a write, so that a
// student whose save comes while another tutor writes is not refused; only a
// tutor that holds the lock through all of it (one that hangs) gets the
// student told to try again. The window answers meanwhile and says what it
// waits for (platform/answering_wait.h); a holder that ends ends the wait.
inline constexpr int kPlayerFileLockWaitMs = 120'000;

// What the window says while a write waits for another tutor's lock.
inline const QString kWaitingForPlayerFile =
    QStringLiteral("Waiting for another copy of Tonquill to finish writing the player file...");

// How a change of the player file ended.
enum class PlayerFileChange {
    Written,       // the file was written
    Declined,      // the change found nothing to do in the file as it is now
    Busy,          // another tutor held the lock through the whole wait
    LockInTheWay,  // a folder, or a file this user may not remove, stands where the lock goes
    Unreadable,    // the file exists but cannot be read or decoded
    WriteFailed,   // the old file stands
    TooLarge,      // written, the file would pass the size the tutor reads; the old file stands
};

// Whether a change also writes the backup copy: the same bytes as the player
// file, or the changed text when the player file could not be written.
enum class PlayerFileCopies { FileOnly, WithBackup };

// Changes the player file as it is now: under the lock, reads and decodes it
// (a missing file is an empty text), lets change edit the text, and writes it
// whole or not at all, every password in it hashed (HashClearPasswords).
// change returns false to write nothing. Nothing is asked or shown while the
// lock is held; the caller reports the outcome (ReportPlayerFileChange).
// backupFailed tells whether a backup that was asked for could not be written.
PlayerFileChange ChangePlayerFile(const std::function<bool(QString& text)>& change,
                                  PlayerFileCopies copies = PlayerFileCopies::FileOnly,
                                  bool* backupFailed = nullptr);

// What each action that writes the player file tells the user it did not do
// when the write fails: "The player file cannot be written; " + this + ".",
// then why, where its folder cannot be written, and what to do.
inline const QString kNotSignedIn = QStringLiteral("you were not signed in");
inline const QString kPlayerNotAddedNorSignedIn =
    QStringLiteral("the new player was not added and you were not signed in");
inline const QString kPlayersNotAddedNorSignedIn =
    QStringLiteral("the new players were not added and you were not signed in");
inline const QString kPlayerNotAdded = QStringLiteral("the new player was not added");
inline const QString kPlayersNotAdded = QStringLiteral("the new players were not added");
inline const QString kPlayerNotDeleted = QStringLiteral("the player was not deleted");
inline const QString kNothingChanged = QStringLiteral("nothing was changed");
inline const QString kPlayerNotImported = QStringLiteral("the player was not imported");
inline const QString kPasswordNotChanged = QStringLiteral("the password was not changed");
inline const QString kProgressNotSaved = QStringLiteral("your progress was not saved");

// Tells the user why a change wrote nothing, except for Declined, whose
// caller knows why, saying what was not saved (one of the texts above). True
// when the file was written.
bool ReportPlayerFileChange(PlayerFileChange outcome, const QString& notSaved);

// The lines of a decoded text split at CR LF. Empty lines are kept (they are
// content to preserve, not an end marker); a final CR LF ends the last line.
QStringList SplitCrLf(const QString& text);

// Splits a block line into key and value at the first "=". Only the bare
// block lines "begin" and "end" give those keys; any other line without "=",
// and a line whose key would be "begin" or "end", gives an empty key (a line
// of no meaning that is kept as it is).
void SplitBlockLine(const QString& line, QString& key, QString& value);

// One player's block as found in the decoded text: from its "begin" line
// through the line end after its "end" line. A block whose "end" line is
// missing runs to the next "begin" line or the end of the text.
struct PlayerBlock {
    qsizetype start = 0;  // 0-based
    qsizetype length = 0;
    QString name;
    bool ended = false;
};

// The blocks of a decoded player file in file order. A "begin" line counts
// only when a "name=" line follows it directly; text outside blocks is not
// part of any block.
std::vector<PlayerBlock> PlayerBlocks(const QString& text);

// The first block of text whose name line equals nameLine ("name=" + name),
// exactly, with case. start is the 1-based position of the block's "b";
// "" with start and length 0 when there is none.
QString FindPlayerBlock(qsizetype& start, qsizetype& length, const QString& text, const QString& nameLine);
QString FindPlayerBlock(const QString& text, const QString& nameLine);

// The order of the player list: alphabetical, letters of any case together,
// names that differ only in case in a fixed order.
bool ListedBefore(QStringView a, QStringView b);

// The players the player dialog has added and deleted and not yet written:
// an added player's stored password, none when the player has none.
struct PlayerListChanges {
    std::map<QString, std::optional<QString>> added;
    QSet<QString> deleted;
};

// The player file as the player dialog writes it from text, the file as it
// is now: every block of text but those of deleted players, and a new block
// ("begin", name, password when there is one, "upper=89", "lower=79", "end")
// for each added player that text does not hold, in list order (blocks of
// one name in file order). Text outside blocks is left out; a block cut short
// is closed.
QString PlayerListText(const QString& text, const PlayerListChanges& changes);

// The value of a block's first "password=" line; nothing when it has none.
std::optional<QString> BlockPassword(const QString& block);

// text with block after it, on a line of its own whether or not text ends
// with a line end.
QString AppendBlock(const QString& text, const QString& block);

// Replaces every password that a player block holds in the clear (a hand-
// edited file) by its hash, one hash per such line. Hashes, also those of
// another kind that sign-in refuses, stay as they are. False, with text
// unchanged, when a hash could not be made.
bool HashClearPasswords(QString& text);

// The text of a block as it is kept in a rewritten file: a block cut short
// gets its line end and its "end" line back.
QString CompletedBlockText(const QString& text, const PlayerBlock& block);

// Reads one progress value ("L5S83M4Q9B") of lesson N with T exercises into
// row N of the tables and the list texts; counter receives the exercise
// counter. Numbers out of their range are clamped: counter 2..T+1, average
// 0..100, highest 0..T, attempts 0..kMaxLessonAttempts.
void ParseLessonProgress(std::array<std::array<QString, 6>, kLessonCount + 1>& stats, int lesson, int total,
                         const QString& value, int& counter, std::array<int, kLessonCount + 1>& averages,
                         std::array<int, kLessonCount + 1>& highests, std::array<int, kLessonCount + 1>& attempts);

// The leading number of a text, clamped to lo..hi and rounded half to even.
int ClampedNumber(const QString& text, int lo, int hi);

// What a save writes into the current player's block.
struct BlockValues {
    QString name;
    QString password;      // stored form (hash); "" leaves password lines as they are
    int upper = 90;
    int lower = 80;
    bool practice = false;
    int interval = 1;
    QString lessonKey;     // "lesson12", "" on the lesson list
    QString progressLine;  // "lesson12=L3S100M0Q1", "" on the lesson list
};

// The current progress line of the open lesson, "" for lesson 0.
QString ProgressLine(const ShownProgress& shown);

// Rebuilds a player's block with the given values: settings and the open
// lesson's line are rewritten in place, missing ones added before "end", and
// every other line kept as it is.
QString RebuildBlock(const QString& block, const BlockValues& values);

// Rewrites the current player's block of the player file as it is now from
// the current state (the open lesson's line and the settings; the password
// line as it stands), then writes the same bytes to the backup. A player no
// longer in the file gets nothing written and is told so. False when nothing
// could be saved (the user has been told why); true with nothing to do when
// no player is signed in.
bool SaveProgress(const PlayerWindow& window);

// What the student is told when the signed-in player is no longer in the
// player file (deleted at another tutor): a save, a new password.
inline const QString kProgressNotSavedPlayerGone =
    QStringLiteral("Your progress was not saved because this player is no longer in the player file.");
inline const QString kPasswordNotChangedPlayerGone =
    QStringLiteral("The password was not changed because this player is no longer in the player file.");

// The same save with a new password: stored replaces the player's password
// line, or is added where the block has none.
bool SavePassword(const PlayerWindow& window, const QString& stored);

}  // namespace tq
