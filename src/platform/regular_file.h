#pragma once
// Files the tutor opens by name are regular files. A FIFO or a device put in
// their place (at the name or at the end of a link) is refused at once:
// opening a FIFO for reading waits for a writer that may never come, and
// reading a device may never end.
#include <QByteArray>
#include <QString>

namespace tq {

// The largest import file, Client.cfg, ReportOpt.cfg or settings file that
// is read: they hold one player or a few settings, and a larger one is not
// read at all.
inline constexpr qint64 kMaxSmallFileBytes = 1024 * 1024;

enum class FileRead {
    Missing,     // nothing stands at the name
    Unreadable,  // not a regular file, no permission, a read error, or too long
    Read,
};

// Reads the whole file at path (links followed) when it is a regular file of
// at most maxBytes bytes (no limit when maxBytes is negative); a longer file
// fails without being read whole. bytes is left as it was unless Read.
FileRead ReadRegularFile(const QString& path, QByteArray& bytes, qint64 maxBytes = -1);

}  // namespace tq
