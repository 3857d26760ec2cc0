#include "platform/regular_file.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_descriptor.h"

namespace tq {

FileRead ReadRegularFile(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    // Checked before opening, since merely opening some devices acts on them,
    // and again on what was opened, in case the name changed in between.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    if (!S_ISREG(st.st_mode)) return FileRead::Unreadable;
    const FileDescriptor f(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (f.get() < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    if (::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode)) return FileRead::Unreadable;
    if (st.st_size > maxBytes) return FileRead::TooLarge;

    // Read straight into the result, so that a large file is not copied
    // once more. The size is only a hint: the file may grow while it is read.
    QByteArray out;
    // One byte more than its size, so that a file that grows is noticed.
    out.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype size = 0;
    for (;;) {
        if (size == out.size())
            out.resize(std::min<qsizetype>(size + std::max<qsizetype>(size / 2, 64 * 1024), maxBytes + 1));
        const ssize_t n = ::read(f.get(), out.data() + size, static_cast<size_t>(out.size() - size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileRead::Unreadable;
        }
        if (n == 0) break;
        size += n;
        if (size > maxBytes) return FileRead::TooLarge;
    }
    out.truncate(size);
    bytes = out;
    return FileRead::Read;
}

qint64 RegularFileSize(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

namespace {

// The kind of each file type a path may stand for.
struct FileTypeKind {
    mode_t type;
    PathKind kind;
};
constexpr FileTypeKind kFileTypeKinds[] = {
    {S_IFREG, PathKind::RegularFile},     {S_IFDIR, PathKind::Folder},      {S_IFIFO, PathKind::Fifo},
    {S_IFCHR, PathKind::CharacterDevice}, {S_IFBLK, PathKind::BlockDevice}, {S_IFSOCK, PathKind::Socket},
};

// Sizes in the units they are counted in: a mebibyte is 1,048,576 bytes.
QString SizeWithBytes(qint64 bytes, int decimals) {
    const QLocale locale;
    return locale.formattedDataSize(bytes, decimals, QLocale::DataSizeIecFormat) + " (" + locale.toString(bytes) +
           " bytes)";
}

}  // namespace

PathKind PathKindAt(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return PathKind::Nothing;
    for (const FileTypeKind& k : kFileTypeKinds)
        if (k.type == (st.st_mode & S_IFMT)) return k.kind;
    return PathKind::Other;
}

QString FileSizeText(qint64 bytes) { return SizeWithBytes(bytes, 1); }

QString FileCapText(qint64 bytes) { return SizeWithBytes(bytes, 0); }

}  // namespace tq
