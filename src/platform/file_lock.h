#pragma once
// A lock beside a data file that copies of the tutor take in turn. Only a
// copy that runs and holds the lock makes another wait: a lock left behind by
// a copy that was killed, and anything at the lock's path that no copy wrote
// (a junk, empty or unreadable file, a link, a FIFO), is taken over at once.
//
// The lock file is QLockFile's (the same lines, the same kernel lock), so
// that copies built with either keep each other out. Whether a copy holds it
// is told by the kernel's lock on the open file (flock), which a holder keeps
// for as long as it holds the lock however long its write takes, and which
// the kernel drops when the holder ends in any way. The process id and the
// age the file records decide only where that lock cannot be seen: a copy on
// another computer sharing the folder, or a file system without such locks.
// QLockFile itself is not used to take the lock: it reads what stands at the
// path, and a FIFO there would keep it waiting for ever.
#include <QString>
#include <chrono>
#include <functional>

namespace tq {

// A lock file that no copy on this computer can be seen to hold, recorded by
// a copy on another computer or on a file system without kernel locks, is
// taken over once it is this old. It is far longer than the longest hold
// (reading, changing and writing the largest player file a copy will read:
// about a quarter of a minute on a busy desktop, allowed two minutes on a
// slow classroom machine), so that a copy that still writes keeps its lock.
inline constexpr std::chrono::minutes kUnseenLockStaleTime{10};

enum class FileLockResult {
    Held,         // the lock is held until the FileLock goes
    Busy,         // a copy that runs held it through the whole wait
    InTheWay,     // what stands at the lock's path cannot be taken over: a
                  // folder, or a file this user may not read or remove
    NotWritable,  // the lock cannot be made: its folder cannot be written
};

class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // How the time between two tries passes: by default the thread sleeps;
    // a wait on the UI thread serves the windows meanwhile.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // Takes the lock, waiting for a copy that holds it until `wait` has
    // passed on the program's clock (platform/clock.h), with pauses that grow
    // between the tries. The wait ends at once when the holder is gone (its
    // lock is taken over), or the path is in the way or cannot be written.
    FileLockResult Take(std::chrono::milliseconds wait, const Pause& pause = {});

private:
    QString path_;
    int fd_ = -1;  // the lock file, while held
};

}  // namespace tq
