#pragma once
// Files the tutor opens by name are regular files. A FIFO or a device put in
// their place (at the name or at the end of a link) is refused at once:
// opening a FIFO for reading waits for a writer that may never come, and
// reading a device may never end.
//
// Every file is read whole, so every read has a size cap: a larger file is
// refused from its size alone, before a byte of it is read.
#include <QByteArray>
#include <QString>

namespace tq {

// The largest import file, Client.cfg, ReportOpt.cfg or settings file that
// is read: they hold one player or a few settings, and a larger one is not
// read at all.
inline constexpr qint64 kMaxSmallFileBytes = 1024 * 1024;

// The largest player file that is read (and so the largest of the files that
// copy it: the backup, what the monitor link sends). A class of 100,000
// players with progress in every lesson, at the longest names and figures a
// block can hold, writes a file of 412 MB; reading one of this size holds a
// little over twice its size in memory for a moment, and rewriting it about
// four times.
inline constexpr qint64 kMaxPlayerFileBytes = 512LL * 1024 * 1024;

enum class FileRead {
    Missing,     // nothing stands at the name
    Unreadable,  // not a regular file, no permission or a read error
    TooLarge,    // longer than the cap (it may have grown while it was read)
    Read,
};

// Reads the whole file at path (links followed) when it is a regular file of
// at most maxBytes bytes; a longer file is refused without being read.
// bytes is left as it was unless Read.
FileRead ReadRegularFile(const QString& path, QByteArray& bytes, qint64 maxBytes);

// The size of the regular file at path (links followed); -1 when nothing, or
// something other than a regular file, stands there.
qint64 RegularFileSize(const QString& path);

// What stands at a path (links followed), so that a message can say what is
// there in place of a file.
enum class PathKind { Nothing, RegularFile, Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };
PathKind PathKindAt(const QString& path);

// A file's size as the messages give it, in binary units with the exact
// count beside: "1.0 GiB (1,073,741,824 bytes)", so that a file one byte over
// a cap reads as over it; a cap as "512 MiB (536,870,912 bytes)".
QString FileSizeText(qint64 bytes);
QString FileCapText(qint64 bytes);

}  // namespace tq
