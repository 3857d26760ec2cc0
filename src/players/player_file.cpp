#include "players/player_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/answering_wait.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/modal.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "players/passwords.h"
#include "players/player_window.h"
#include "theory/data_files.h"

namespace tq {
namespace {

const QString kBegin = QStringLiteral("begin");
const QString kEnd = QStringLiteral("end");
const QString kNamePrefix = QStringLiteral("name=");
const QString kPasswordPrefix = QStringLiteral("password=");

// A line of a text with the position of its first character and of the
// character after its line end. The line is a view into the text: a large
// player file is read line by line without copying a line or keeping a
// table of them.
struct TextLine {
    qsizetype start;
    qsizetype next;
    QStringView text;
};

// Calls visit with each line of text in order.
template <class Visit>
void ForEachLine(QStringView text, Visit visit) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype cr = text.indexOf(sCrLf, pos);
        const qsizetype end = cr < 0 ? text.size() : cr;
        const qsizetype next = cr < 0 ? text.size() : cr + 2;
        visit(TextLine{pos, next, text.mid(pos, end - pos)});
        pos = next;
    }
}

// Appends a block's text as a rewritten file keeps it: a block cut short
// gets its line end and its "end" line back.
void AppendCompletedBlock(QString& out, QStringView block, bool ended) {
    out += block;
    if (!block.endsWith(sCrLf)) out += sCrLf;
    if (!ended) out += QStringLiteral("end\r\n");
}

// The number after the first occurrence of letter (any case), or 0.
double NumberAfter(const QString& value, QChar letter) {
    const qsizetype p = value.indexOf(letter, 0, Qt::CaseInsensitive);
    return p < 0 ? 0.0 : Val(value.mid(p + 1));
}

int ClampSavedFigure(double v, int lo, int hi) {
    if (std::isnan(v)) return lo;
    return RoundHalfEven(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

QString PlayerFilePath() { return DataFile(QStringLiteral("Tonquill.txt")); }
QString PlayerBackupPath() { return QDir(HomeFolder()).filePath(QStringLiteral("tonquill.txt.bak")); }

namespace {

// How many players the backup copy holds; 0 when it holds none or cannot be
// read.
qsizetype PlayersInBackup() {
    QString text;
    if (!ReadEncodedFile(PlayerBackupPath(), text, kMaxPlayerFileBytes)) return 0;
    return static_cast<qsizetype>(PlayerBlocks(text).size());
}

QString PlayersText(qsizetype n) { return n == 1 ? QStringLiteral("1 player") : QString::number(n) + " players"; }

// What stands at the player file's path in place of a file, as the student
// is told.
QString InPlaceOfFile(PathKind kind) {
    struct Name {
        PathKind kind;
        const char* text;
    };
    static constexpr Name kNames[] = {
        {PathKind::Folder, "a folder"},
        {PathKind::Fifo, "a FIFO (named pipe)"},
        {PathKind::CharacterDevice, "a character device"},
        {PathKind::BlockDevice, "a block device"},
        {PathKind::Socket, "a socket"},
    };
    for (const Name& n : kNames)
        if (n.kind == kind) return QString::fromLatin1(n.text);
    return QStringLiteral("something other than a file");
}

// Why the player file cannot be read and what to do, as the message shows it.
QString UnreadablePlayerFileText() {
    const QString path = QDir::toNativeSeparators(PlayerFilePath());
    const QString backupLine = "Backup copy: " + QDir::toNativeSeparators(PlayerBackupPath());
    const PathKind kind = PathKindAt(PlayerFilePath());
    const qint64 size = RegularFileSize(PlayerFilePath());
    if (kind != PathKind::RegularFile && kind != PathKind::Nothing) {
        QString text = "The player file cannot be read: " + InPlaceOfFile(kind) +
                       " stands in its place, not a file. Please move it away or rename it; Tonquill then makes a "
                       "new player file when a player is added.";
        // Made anew, the player file would soon be copied over the backup.
        if (const qsizetype kept = PlayersInBackup(); kept > 0)
            return text + " The backup copy of the player file holds " + PlayersText(kept) +
                   ": to get them back, put a copy of it in the player file's place instead of letting Tonquill "
                   "make a new one." + sCrLf +
                   backupLine + sCrLf + "Player file: " + path;
        return text + sCrLf + path;
    }
    if (size > kMaxPlayerFileBytes)
        return "The player file cannot be read: it is " + FileSizeText(size) + ", and a player file can be at most " +
               FileCapText(kMaxPlayerFileBytes) + ". It was left as it is." + sCrLf + path;
    if (const qsizetype kept = size == 0 ? PlayersInBackup() : 0; kept > 0)
        return "The player file is empty, but its backup copy holds " + PlayersText(kept) +
               ". To get them back, close Tonquill and copy the backup copy over the player file. Until then no "
               "player can be added or signed in, so that nothing overwrites the backup copy." +
               sCrLf + backupLine + sCrLf + "Player file: " + path;
    return "The player file cannot be read." + sCrLf + path;
}

// What the folder that holds the player file keeps from being written, and
// what to do, as a message goes on after what was not saved; "" when the
// folder takes files and the write failed for another reason.
QString UnwritableFolderText() {
    struct Advice {
        FolderWriting why;
        const char* text;
    };
    static constexpr Advice kAdvice[] = {
        {FolderWriting::NoPermission,
         "The folder below is read-only: you have no permission to write in it. Please ask whoever looks after "
         "this computer to let you write in it, then try again."},
        {FolderWriting::ReadOnlyFileSystem,
         "The folder below is on a read-only file system. Please ask whoever looks after this computer to make it "
         "writable, then try again."},
        {FolderWriting::NoFolder,
         "The folder below, which holds the player file, is missing or is not a folder. Please make that folder "
         "(moving away a file that stands in its way), then try again."},
    };
    const QString folder = QFileInfo(PlayerFilePath()).absolutePath();
    const FolderWriting why = FolderWritingAt(folder);
    for (const Advice& a : kAdvice)
        if (a.why == why) return QString::fromLatin1(a.text) + sCrLf + QDir::toNativeSeparators(folder);
    return QString();
}

}  // namespace

PlayerFileState ReadPlayerFile(QString& text) {
    text.clear();
    const QString path = PlayerFilePath();
    if (!QFileInfo::exists(path)) return PlayerFileState::Missing;
    QString decoded;
    if (ReadEncodedFile(path, decoded, kMaxPlayerFileBytes)) {
        text = decoded;
        return PlayerFileState::Read;
    }
    // A file of no bytes holds no players, unless its backup copy shows that
    // players were lost: then nothing may write the file, since the next save
    // would copy it over the backup.
    if (RegularFileSize(path) == 0 && PlayersInBackup() == 0) return PlayerFileState::Read;
    return PlayerFileState::Unreadable;
}

void ReportUnreadablePlayerFile() { MsgBox(UnreadablePlayerFileText(), vbCritical); }

QString PlayerFileLockPath() { return PlayerFilePath() + QStringLiteral(".lock"); }

PlayerFileChange ChangePlayerFile(const std::function<bool(QString& text)>& change, PlayerFileCopies copies,
                                  bool* backupFailed) {
    if (backupFailed) *backupFailed = false;
    FileLock lock(PlayerFileLockPath());
    // Made only when another tutor holds the lock; gone before the file is read.
    std::optional<AnsweringWait> answering;
    const FileLockResult taken =
        lock.Take(std::chrono::milliseconds(kPlayerFileLockWaitMs), [&answering](std::chrono::milliseconds time) {
            if (!answering) answering.emplace(kWaitingForPlayerFile);
            answering->Pause(time);
        });
    answering.reset();
    switch (taken) {
    case FileLockResult::Held:
        break;
    case FileLockResult::Busy:
        return PlayerFileChange::Busy;
    case FileLockResult::InTheWay:
        return PlayerFileChange::LockInTheWay;
    case FileLockResult::NotWritable:
        // A folder where no lock can be made takes no player file either.
        return PlayerFileChange::WriteFailed;
    }

    QString text;
    if (ReadPlayerFile(text) == PlayerFileState::Unreadable) return PlayerFileChange::Unreadable;
    if (!change(text)) return PlayerFileChange::Declined;
    const bool hashed = HashClearPasswords(text);
    // A file the tutor would refuse to read next time is never written.
    if (EncodedFileSize(text) > kMaxPlayerFileBytes) return PlayerFileChange::TooLarge;
    const bool written = hashed && WriteEncodedFile(PlayerFilePath(), text);
    if (copies == PlayerFileCopies::WithBackup) {
        // Neither copy may hold a password in the clear.
        bool backedUp = false;
        if (written) {
            QByteArray bytes;
            backedUp = ReadRegularFile(PlayerFilePath(), bytes, kMaxPlayerFileBytes) == FileRead::Read &&
                       WriteFileAtomically(PlayerBackupPath(), bytes);
        } else {
            backedUp = hashed && WriteEncodedFile(PlayerBackupPath(), text);
        }
        if (backupFailed) *backupFailed = !backedUp;
    }
    return written ? PlayerFileChange::Written : PlayerFileChange::WriteFailed;
}

bool ReportPlayerFileChange(PlayerFileChange outcome, const QString& notSaved) {
    const QString path = QDir::toNativeSeparators(PlayerFilePath());
    switch (outcome) {
    case PlayerFileChange::Written:
        return true;
    case PlayerFileChange::Declined:
        return false;
    case PlayerFileChange::Busy:
        MsgBox("The player file is in use by another copy of Tonquill; " + notSaved +
                   ". Please try again in a moment." + sCrLf + path,
               vbExclamation);
        return false;
    case PlayerFileChange::LockInTheWay: {
        // No running tutor uses what stands there; only the user can take it away.
        const QString lockPath = PlayerFileLockPath();
        const QString what = QFileInfo(lockPath).isDir() ? QStringLiteral("folder") : QStringLiteral("file");
        MsgBox("The player file cannot be locked; " + notSaved + ". Please remove the " + what +
                   " below and try again." + sCrLf + QDir::toNativeSeparators(lockPath),
               vbExclamation);
        return false;
    }
    case PlayerFileChange::Unreadable:
        ReportUnreadablePlayerFile();
        return false;
    case PlayerFileChange::WriteFailed: {
        // Where the folder is what keeps the file from being written, the
        // message says why and names the folder in place of the file.
        const QString folder = UnwritableFolderText();
        MsgBox("The player file cannot be written; " + notSaved + "." +
                   (folder.isEmpty() ? sCrLf + path : " " + folder),
               vbCritical);
        return false;
    }
    case PlayerFileChange::TooLarge:
        MsgBox("The player file would grow past " + FileCapText(kMaxPlayerFileBytes) +
                   ", more than a player file can hold; " + notSaved + "." + sCrLf + path,
               vbCritical);
        return false;
    }
    return false;
}

QStringList SplitCrLf(const QString& text) {
    QStringList out;
    ForEachLine(text, [&out](const TextLine& l) { out << l.text.toString(); });
    return out;
}

void SplitBlockLine(const QString& line, QString& key, QString& value) {
    key.clear();
    value.clear();
    if (line == kBegin || line == kEnd) {
        key = line;
        return;
    }
    const qsizetype p = line.indexOf(u'=');
    if (p < 0) return;
    // Only the bare lines bound a block; "begin=..." and "end=..." are lines
    // of no meaning, kept where they stand like any other.
    const QStringView k = QStringView(line).left(p);
    if (k == kBegin || k == kEnd) return;
    key = k.toString();
    value = line.mid(p + 1);
}

std::vector<PlayerBlock> PlayerBlocks(const QString& text) {
    std::vector<PlayerBlock> blocks;
    bool open = false;
    PlayerBlock current;
    qsizetype begin = -1;  // a "begin" line just read, whose next line may be a name line
    auto closeAt = [&](qsizetype end, bool ended) {
        current.length = end - current.start;
        current.ended = ended;
        blocks.push_back(std::move(current));
        open = false;
    };
    ForEachLine(text, [&](const TextLine& l) {
        if (begin >= 0) {
            const qsizetype at = std::exchange(begin, -1);
            if (l.text.startsWith(kNamePrefix)) {
                // The name line belongs to the block.
                current = PlayerBlock{at, 0, l.text.mid(kNamePrefix.size()).toString(), false};
                open = true;
                return;
            }
        }
        if (l.text == kBegin) {
            if (open) closeAt(l.start, false);
            begin = l.start;
        } else if (l.text == kEnd && open) {
            closeAt(l.next, true);
        }
    });
    if (open) closeAt(text.size(), false);
    return blocks;
}

QString FindPlayerBlock(qsizetype& start, qsizetype& length, const QString& text, const QString& nameLine) {
    for (const PlayerBlock& b : PlayerBlocks(text)) {
        if (kNamePrefix + b.name == nameLine) {
            start = b.start + 1;
            length = b.length;
            return text.mid(b.start, b.length);
        }
    }
    start = 0;
    length = 0;
    return QString();
}

QString FindPlayerBlock(const QString& text, const QString& nameLine) {
    qsizetype start = 0, length = 0;
    return FindPlayerBlock(start, length, text, nameLine);
}

bool ListedBefore(QStringView a, QStringView b) {
    // Most names are plain ASCII, whose letters fold by themselves: compared
    // here up to the first other character, where the general comparison
    // takes over. A list of a hundred thousand names sorts several times
    // faster so.
    const qsizetype n = std::min(a.size(), b.size());
    int c = 0;
    qsizetype i = 0;
    for (; i < n && c == 0; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) break;
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        c = x == y ? 0 : x < y ? -1 : 1;
    }
    if (c == 0 && i < n)
        c = a.compare(b, Qt::CaseInsensitive);
    else if (c == 0)
        c = a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    return c != 0 ? c < 0 : a < b;
}

QString PlayerListText(const QString& text, const PlayerListChanges& changes) {
    struct Listed {
        QStringView name;
        QStringView block;
        bool ended;
    };
    const std::vector<PlayerBlock> blocks = PlayerBlocks(text);
    std::vector<Listed> listed;
    listed.reserve(blocks.size() + changes.added.size());
    QSet<QString> present;
    for (const PlayerBlock& b : blocks) {
        if (changes.deleted.contains(b.name)) continue;
        listed.push_back({b.name, QStringView(text).mid(b.start, b.length), b.ended});
        present.insert(b.name);
    }
    // A player added here whom another tutor added meanwhile keeps the
    // block that tutor wrote.
    std::vector<QString> made;
    made.reserve(changes.added.size());  // the views below stay valid
    for (const auto& [name, password] : changes.added) {
        if (present.contains(name)) continue;
        QString block = "begin" + sCrLf + kNamePrefix + name + sCrLf;
        if (password) block += kPasswordPrefix + *password + sCrLf;
        block += "upper=89" + sCrLf + "lower=79" + sCrLf + "end" + sCrLf;
        made.push_back(std::move(block));
        listed.push_back({name, made.back(), true});
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return ListedBefore(a.name, b.name); });
    QString out;
    qsizetype size = 0;
    for (const Listed& l : listed) size += l.block.size() + 7;
    out.reserve(size);
    for (const Listed& l : listed) AppendCompletedBlock(out, l.block, l.ended);
    return out;
}

std::optional<QString> BlockPassword(const QString& block) {
    std::optional<QString> password;
    ForEachLine(block, [&password](const TextLine& l) {
        if (!password && l.text.startsWith(kPasswordPrefix)) password = l.text.mid(kPasswordPrefix.size()).toString();
    });
    return password;
}

QString AppendBlock(const QString& text, const QString& block) {
    if (text.isEmpty() || text.endsWith(sCrLf)) return text + block;
    return text + sCrLf + block;
}

bool HashClearPasswords(QString& text) {
    const std::vector<PlayerBlock> blocks = PlayerBlocks(text);
    if (blocks.empty()) return true;
    QString out;
    qsizetype copied = 0;  // text before this has been copied to out
    bool hashed = true;
    auto b = blocks.begin();
    ForEachLine(text, [&](const TextLine& l) {
        while (b != blocks.end() && l.start >= b->start + b->length) ++b;
        if (!hashed || b == blocks.end()) return;
        if (l.start < b->start || !l.text.startsWith(kPasswordPrefix)) return;
        const QString stored = l.text.mid(kPasswordPrefix.size()).toString();
        if (!IsClearTextPassword(stored)) return;
        const QString hash = HashPassword(stored);
        if (hash.isEmpty()) {
            hashed = false;
            return;
        }
        out += QStringView(text).mid(copied, l.start - copied);
        out += kPasswordPrefix + hash;
        copied = l.start + l.text.size();
    });
    if (!hashed) return false;
    if (copied == 0) return true;
    out += QStringView(text).mid(copied);
    text = out;
    return true;
}

QString CompletedBlockText(const QString& text, const PlayerBlock& block) {
    QString t;
    AppendCompletedBlock(t, QStringView(text).mid(block.start, block.length), block.ended);
    return t;
}

int ClampedNumber(const QString& text, int lo, int hi) { return ClampSavedFigure(Val(text), lo, hi); }

void ParseLessonProgress(std::array<std::array<QString, 6>, kLessonCount + 1>& stats, int lesson, int total,
                         const QString& value, int& counter, std::array<int, kLessonCount + 1>& averages,
                         std::array<int, kLessonCount + 1>& highests, std::array<int, kLessonCount + 1>& attempts) {
    if (lesson < 1 || lesson > kLessonCount) return;
    const int t = std::max(total, 1);
    const auto n = static_cast<size_t>(lesson);
    counter = ClampSavedFigure(Val(value.mid(1)), 2, t + 1);
    averages[n] = ClampSavedFigure(NumberAfter(value, u'S'), 0, 100);
    highests[n] = ClampSavedFigure(NumberAfter(value, u'M'), 0, t);
    attempts[n] = ClampSavedFigure(NumberAfter(value, u'Q'), 0, kMaxLessonAttempts);
    stats[n][1] = QString::number(counter - 1);
    stats[n][2] = QString::number(Int(static_cast<double>(highests[n]) / t * 100)) + "%";
    stats[n][3] = QString::number(averages[n]) + "%";
    stats[n][4] = QString::number(attempts[n]);
}

QString ProgressLine(const ShownProgress& shown) {
    const int n = g.nLesson;
    if (n < 1 || n > kLessonCount) return QString();
    const auto i = static_cast<size_t>(n);
    QString line = QStringLiteral("lesson%1=L%2S%3M%4Q%5")
                       .arg(n)
                       .arg(shown.exerciseCounter)
                       .arg(g.LessonAverage[i])
                       .arg(g.LessonHighest[i])
                       .arg(g.LessonAttempts[i]);
    if (n == 2) line += shown.lesson2Treble ? "T" : "B";
    if (n == 3) line += shown.lesson3Tenor ? "T" : "A";
    if (n == 4) line += shown.tenorClef ? "T" : "A";
    return line;
}

QString RebuildBlock(const QString& block, const BlockValues& v) {
    const QStringList lines = SplitCrLf(block);
    if (lines.isEmpty()) return QString();
    bool hasPassword = false;
    for (const QString& l : lines) {
        QString key, value;
        SplitBlockLine(l, key, value);
        if (key == u"password") hasPassword = true;
    }

    QString out;
    auto put = [&out](const QString& l) { out += l + sCrLf; };
    const QString practiceLine = v.practice ? QStringLiteral("practice=true") : QStringLiteral("practice=false");
    bool inBlock = false, lessonSeen = false, upperSeen = false, lowerSeen = false, practiceSeen = false,
         intervalSeen = false, ended = false;
    auto addMissing = [&] {
        if (!v.progressLine.isEmpty() && !lessonSeen && inBlock) put(v.progressLine);
        if (!upperSeen) put("upper=" + QString::number(v.upper));
        if (!lowerSeen) put("lower=" + QString::number(v.lower));
        if (!practiceSeen) put(practiceLine);
        if (!intervalSeen) put("interval=" + QString::number(v.interval));
    };
    for (const QString& line : lines) {
        QString key, value;
        SplitBlockLine(line, key, value);
        if (key == kBegin) {
            lessonSeen = false;
            inBlock = false;
            put(line);
        } else if (key == u"name") {
            put(line);
            if (value == v.name) {
                inBlock = true;
                // A player who set a password without ever having one gets
                // the line where a new block carries it.
                if (!hasPassword && !v.password.isEmpty()) {
                    put("password=" + v.password);
                    hasPassword = true;
                }
            }
        } else if (key == u"password") {
            put(inBlock && !v.password.isEmpty() ? "password=" + v.password : line);
        } else if (key == u"upper") {
            put(inBlock ? "upper=" + QString::number(v.upper) : line);
            upperSeen = true;
        } else if (key == u"lower") {
            put(inBlock ? "lower=" + QString::number(v.lower) : line);
            lowerSeen = true;
        } else if (key == u"practice") {
            put(inBlock ? practiceLine : line);
            practiceSeen = true;
        } else if (key == u"interval") {
            put(inBlock ? "interval=" + QString::number(v.interval) : line);
            intervalSeen = true;
        } else if (!v.lessonKey.isEmpty() && key == v.lessonKey) {
            put(inBlock ? v.progressLine : line);
            lessonSeen = true;
        } else if (key == kEnd) {
            addMissing();
            put(line);
            ended = true;
            break;
        } else {
            put(line);
        }
    }
    if (!ended) {  // a block cut short is closed again
        addMissing();
        put(kEnd);
    }
    return out;
}

namespace {

// Rewrites the signed-in player's block in the player file as it is now;
// password "" leaves the password line as it stands, so that a password
// changed at another tutor holds.
bool SaveBlock(const PlayerWindow& window, const QString& password, const QString& whenGone,
               const QString& notSaved) {
    const ShownProgress shown = window.Progress();
    BlockValues v;
    v.name = g.sPlayerName;
    v.password = password;
    v.upper = g.nUpperBound;
    v.lower = g.nLowerBound;
    v.practice = shown.practice;
    v.interval = g.nIntervalTerm;
    v.progressLine = ProgressLine(shown);
    if (!v.progressLine.isEmpty()) v.lessonKey = QStringLiteral("lesson%1").arg(g.nLesson);

    bool gone = false, backupFailed = false;
    const PlayerFileChange outcome = ChangePlayerFile(
        [&](QString& text) {
            qsizetype start = 0, length = 0;
            const QString block = FindPlayerBlock(start, length, text, "name=" + v.name);
            if (start == 0) {
                // Deleted at another tutor, or nobody is signed in.
                gone = !v.name.isEmpty();
                return false;
            }
            text = text.left(start - 1) + RebuildBlock(block, v) + text.mid(start - 1 + length);
            return true;
        },
        PlayerFileCopies::WithBackup, &backupFailed);

    if (outcome == PlayerFileChange::Declined) {
        if (!gone) return true;  // no player, nothing to save
        MsgBox(whenGone, vbExclamation);
        return false;
    }
    const bool saved = ReportPlayerFileChange(outcome, notSaved);
    if (backupFailed)
        MsgBox("The backup copy of the player file cannot be written." + sCrLf +
                   QDir::toNativeSeparators(PlayerBackupPath()),
               vbExclamation);
    return saved;
}

}  // namespace

bool SaveProgress(const PlayerWindow& window) {
    return SaveBlock(window, QString(), kProgressNotSavedPlayerGone, kProgressNotSaved);
}

bool SavePassword(const PlayerWindow& window, const QString& stored) {
    return SaveBlock(window, stored, kPasswordNotChangedPlayerGone, kPasswordNotChanged);
}

}  // namespace tq
