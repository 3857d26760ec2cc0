#include "platform/file_lock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/clock.h"
#include "platform/file_descriptor.h"

namespace tq {
namespace {

using std::chrono::milliseconds;

// A lock file holds a few short lines; more than this is not one.
constexpr qsizetype kLockFileReadLimit = 4096;

// A copy makes its lock file empty and locks it a moment later: an empty file
// that nobody has locked for this long was left by a copy that ended in
// between.
constexpr milliseconds kFreshEmptyLockGrace{1000};

// A copy unlocks its lock file a moment before it removes it. A file that
// names a running copy and stays unlocked this long was left by a copy that
// ended, its process id since taken by another copy.
constexpr milliseconds kUnlockToRemoveWindow{1000};

// The first pauses between tries are short: most holds last a few
// milliseconds.
constexpr milliseconds kFirstLockPause{10};
constexpr milliseconds kLongestLockPause{200};

// What a lock file says about the copy that wrote it (QLockFile's lines:
// process id, program name, host name, machine id, boot id).
struct LockFileRecord {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machine;
    QByteArray boot;
};

std::optional<LockFileRecord> ParseLockFileRecord(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    // The process id, the program and the host, each ended by a line end.
    if (lines.size() < 4) return std::nullopt;
    LockFileRecord r;
    bool ok = false;
    r.pid = lines[0].toLongLong(&ok);
    if (!ok || r.pid <= 0) return std::nullopt;
    r.program = QString::fromUtf8(lines[1]);
    r.host = QString::fromUtf8(lines[2]);
    if (lines.size() > 4) r.machine = lines[3];
    if (lines.size() > 5) r.boot = lines[4];
    return r;
}

// A program replaced on disk while it runs (a new install) is still that
// program, though the kernel marks its old file " (deleted)".
QString WithoutDeletedMark(QString program) {
    const QString deleted = QStringLiteral(" (deleted)");
    if (program.endsWith(deleted)) program.chop(deleted.size());
    return program;
}

// The file name of the program process pid runs, as a lock file records it;
// "" when it cannot be told (the process is another user's).
QString ProgramOfProcess(qint64 pid) {
    char target[4096];
    const QByteArray exe = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/exe");
    const ssize_t n = ::readlink(exe.constData(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return QString();
    return WithoutDeletedMark(QFileInfo(QFile::decodeName(QByteArray(target, static_cast<qsizetype>(n)))).fileName());
}

bool SameMachine(const LockFileRecord& r) {
    if (!r.machine.isEmpty()) return r.machine == QSysInfo::machineUniqueId();
    return r.host.isEmpty() || r.host == QSysInfo::machineHostName();
}

// How long ago, either way, the file was last changed.
milliseconds AgeOf(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto at = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    const auto then = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    const auto age = std::chrono::duration_cast<milliseconds>(then - at);
    return age < milliseconds::zero() ? -age : age;
}

struct LockFileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const LockFileId&) const = default;
};

LockFileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// What stands at the lock's path, seen when the lock could not be made.
enum class LockPathState {
    Gone,         // nothing any more, or something else: try again now
    Held,         // a running copy holds it: wait
    InTheWay,     // it cannot be taken over
    NotWritable,  // its folder cannot be written
};

// Why a removal failed: the folder cannot be written at all, or only this
// name cannot be removed (a folder with the sticky bit, an immutable file).
LockPathState RemovalFailure(const QString& path, int error) {
    if (error == ENOENT) return LockPathState::Gone;
    if (error == EROFS) return LockPathState::NotWritable;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if ((error == EACCES || error == EPERM) && ::access(folder.constData(), W_OK) != 0)
        return LockPathState::NotWritable;
    return LockPathState::InTheWay;
}

// Removes the entry at path that no copy can lock (a link, a FIFO, a file
// this user cannot read), but only if it is still the one that was looked at:
// it is first moved aside under a name of this process's own, then checked.
// Should a copy have put its own lock there meanwhile, that lock goes back.
LockPathState MoveAsideAbandoned(const QString& path, LockFileId seen) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray aside = name + ".abandoned." + QByteArray::number(QCoreApplication::applicationPid());
    if (::rename(name.constData(), aside.constData()) != 0) return RemovalFailure(path, errno);
    struct stat st {};
    const bool moved = ::lstat(aside.constData(), &st) == 0;
    if (moved && S_ISDIR(st.st_mode)) {
        (void)::rename(aside.constData(), name.constData());
        return LockPathState::InTheWay;
    }
    // Fails only when yet another lock has taken the name.
    if (moved && IdOf(st) != seen) (void)::link(aside.constData(), name.constData());
    (void)::unlink(aside.constData());
    return LockPathState::Gone;
}

// Whether a readable lock file that no copy has locked (or whose kernel lock
// cannot be seen) was left behind. firstUnlocked remembers when a file that
// names a running copy was first seen unlocked in this wait.
bool Abandoned(const QByteArray& bytes, const struct stat& st, bool lockSeen,
               std::optional<std::pair<LockFileId, QDeadlineTimer>>& firstUnlocked) {
    const milliseconds age = AgeOf(st);
    if (bytes.isEmpty()) return lockSeen || age > kUnseenLockStaleTime;
    if (bytes.size() > kLockFileReadLimit) return true;
    const std::optional<LockFileRecord> r = ParseLockFileRecord(bytes);
    if (!r) return true;  // no copy writes this
    if (!SameMachine(*r)) return age > kUnseenLockStaleTime;
    if (!r->boot.isEmpty() && r->boot != QSysInfo::bootUniqueId()) return true;  // written before a restart
    // This process holds its own locks with the kernel's lock.
    if (r->pid == QCoreApplication::applicationPid()) return lockSeen;
    if (r->pid > std::numeric_limits<pid_t>::max()) return true;  // no process has such an id
    if (::kill(static_cast<pid_t>(r->pid), 0) != 0 && errno == ESRCH) return true;
    // The process id may since have been taken by another program.
    const QString running = ProgramOfProcess(r->pid);
    if (!running.isEmpty() && running != WithoutDeletedMark(r->program)) return true;
    if (!lockSeen) return age > kUnseenLockStaleTime;
    // The copy it names runs: it may be between unlocking and removing the file.
    const LockFileId id = IdOf(st);
    if (!firstUnlocked || firstUnlocked->first != id) {
        firstUnlocked.emplace(id, QDeadlineTimer(kUnlockToRemoveWindow));
        return false;
    }
    return firstUnlocked->second.hasExpired();
}

LockPathState ExamineLockPath(const QString& path,
                              std::optional<std::pair<LockFileId, QDeadlineTimer>>& firstUnlocked) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return errno == ENOENT ? LockPathState::Gone : LockPathState::InTheWay;
    if (S_ISDIR(st.st_mode)) return LockPathState::InTheWay;
    if (!S_ISREG(st.st_mode)) return MoveAsideAbandoned(path, IdOf(st));

    const FileDescriptor f(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (f.get() < 0) {
        if (errno == ENOENT || errno == ELOOP) return LockPathState::Gone;
        // A copy of this user can always read its own lock; one of another
        // user's copies may be held.
        if (errno == EACCES && st.st_uid == ::geteuid()) return MoveAsideAbandoned(path, IdOf(st));
        return LockPathState::InTheWay;
    }
    struct stat opened {};
    if (::fstat(f.get(), &opened) != 0 || IdOf(opened) != IdOf(st)) return LockPathState::Gone;
    // Read before locking: a copy writes its lines only once it holds the
    // kernel's lock, and a lock tried on its file while it is still empty
    // would make the copy's own lock fail.
    QByteArray bytes(kLockFileReadLimit + 1, Qt::Uninitialized);
    const ssize_t n = ::read(f.get(), bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.truncate(std::max<qsizetype>(n, 0));
    if (bytes.isEmpty() && AgeOf(opened) <= kFreshEmptyLockGrace) return LockPathState::Held;
    bool lockSeen = true;
    if (::flock(f.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return LockPathState::Held;
        lockSeen = false;  // this file system keeps no such locks
    }
    if (!Abandoned(bytes, opened, lockSeen, firstUnlocked)) return LockPathState::Held;

    // While this process holds the kernel's lock on the file, no other copy
    // removes it: the name is removed only if it still is this file.
    if (::lstat(name.constData(), &st) != 0 || IdOf(st) != IdOf(opened)) return LockPathState::Gone;
    if (!lockSeen) return MoveAsideAbandoned(path, IdOf(opened));
    if (::unlink(name.constData()) != 0) return RemovalFailure(path, errno);
    return LockPathState::Gone;
}

// The lines this process writes into its lock file, as QLockFile writes them.
QByteArray OwnLockRecord() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + QFile::encodeName(ProgramOfProcess(pid)) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

enum class LockMade { Made, Exists, NotWritable };

// Makes the lock file where nothing stands, locks it and writes this
// process's lines into it; fd is then the open file.
LockMade MakeLockFile(const QString& path, int& fd) {
    const QByteArray name = QFile::encodeName(path);
    const int made = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (made < 0) return errno == EEXIST ? LockMade::Exists : LockMade::NotWritable;
    // Fails only where the file system keeps no such locks; the file then
    // still keeps other copies out.
    (void)::flock(made, LOCK_EX | LOCK_NB);
    const QByteArray record = OwnLockRecord();
    qsizetype written = 0;
    while (written < record.size()) {
        const ssize_t n = ::write(made, record.constData() + written, static_cast<size_t>(record.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // a full disk
            ::unlink(name.constData());
            ::close(made);
            return LockMade::NotWritable;
        }
        written += n;
    }
    fd = made;
    return LockMade::Made;
}

}  // namespace

FileLock::FileLock(const QString& path) : path_(path) {}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // Removed while still locked, so that no copy ever finds it unlocked
    // with this process's id in it; and only if it still is this file.
    const QByteArray name = QFile::encodeName(path_);
    struct stat atName {}, held {};
    if (::lstat(name.constData(), &atName) == 0 && ::fstat(fd_, &held) == 0 && IdOf(atName) == IdOf(held))
        ::unlink(name.constData());
    ::close(fd_);
}

FileLockResult FileLock::Take(milliseconds wait, const Pause& pause) {
    // Measured on the program's clock, as every wait of the program is.
    const qint64 deadline = TheClock().MonotonicMs() + std::max(wait, milliseconds::zero()).count();
    const auto left = [deadline] { return milliseconds(deadline - TheClock().MonotonicMs()); };
    std::optional<std::pair<LockFileId, QDeadlineTimer>> firstUnlocked;
    milliseconds next = kFirstLockPause;
    for (bool last = false;;) {
        switch (MakeLockFile(path_, fd_)) {
        case LockMade::Made:
            return FileLockResult::Held;
        case LockMade::NotWritable:
            return FileLockResult::NotWritable;
        case LockMade::Exists:
            break;
        }
        switch (ExamineLockPath(path_, firstUnlocked)) {
        case LockPathState::InTheWay:
            return FileLockResult::InTheWay;
        case LockPathState::NotWritable:
            return FileLockResult::NotWritable;
        case LockPathState::Gone:
            // Something may be put back as often as it is removed: the wait
            // bounds this too, with one more try once it has run out.
            if (last) return FileLockResult::Busy;
            last = left() <= milliseconds::zero();
            continue;
        case LockPathState::Held:
            break;
        }
        const milliseconds remaining = left();
        if (remaining <= milliseconds::zero()) return FileLockResult::Busy;
        const milliseconds step = std::min(next, remaining);
        if (pause)
            pause(step);
        else
            QThread::msleep(static_cast<unsigned long>(step.count()));
        next = std::min(next * 2, kLongestLockPause);
    }
}

}  // namespace tq
