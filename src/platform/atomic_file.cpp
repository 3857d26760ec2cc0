#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_descriptor.h"

namespace tq {
namespace {

// As many links as the kernel itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A fresh name beside the target for the finished temporary file, which
// then replaces the target in one rename.
QByteArray TemporaryName(const QByteArray& folder, const QByteArray& name) {
    return folder + "/." + name + "." + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Writes bytes to the absolute path, replacing whatever stands at the name
// (a link included) in one rename. The data goes first to a file without a name
// (O_TMPFILE), so a process killed while writing leaves nothing behind; a
// file system without such files gets a named temporary file instead.
bool ReplaceName(const QString& path, const QByteArray& bytes, QString& why) {
    const QByteArray target = QFile::encodeName(path);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray name = target.mid(slash + 1);
    auto fail = [&why](int error) {
        why = ErrnoText(error);
        return false;
    };

    QByteArray temporary;  // the named temporary file, once there is one
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        temporary = folder + "/." + name + ".XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) temporary.clear();
    }
    if (fd < 0) return fail(errno);
    const FileDescriptor file(fd);
    auto failRemoving = [&](int error) {
        if (!temporary.isEmpty()) ::unlink(temporary.constData());
        return fail(error);
    };
    // Owner-only before the first byte, whatever the umask or an old file's mode.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return failRemoving(errno);
    if (!WriteAll(fd, bytes)) return failRemoving(errno);
    if (::fsync(fd) != 0) return failRemoving(errno);

    if (temporary.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
            const QByteArray candidate = TemporaryName(folder, name);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW) == 0)
                temporary = candidate;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (temporary.isEmpty()) return fail(EEXIST);
    }
    // rename() replaces the name itself: a link standing there is replaced,
    // never followed.
    if (::rename(temporary.constData(), target.constData()) != 0) return failRemoving(errno);
    return true;
}

}  // namespace

QString WriteTarget(const QString& path, LinkAtName links) {
    // Taken as it is, not cleaned: ".." after a linked folder leads where
    // the file system says, not where the text suggests.
    QByteArray p = QFile::encodeName(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
    for (int hops = 0; links == LinkAtName::Follow; ++hops) {
        struct stat st {};
        if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinkHops) return QString();
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(p.constData(), buffer, sizeof buffer);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return QString();
        const QByteArray link(buffer, n);
        // A relative link is read from the folder that holds it.
        p = link.startsWith('/') ? link : p.left(p.lastIndexOf('/') + 1) + link;
    }
    const qsizetype slash = p.lastIndexOf('/');
    const QString folder = QFileInfo(QFile::decodeName(slash == 0 ? QByteArray("/") : p.left(slash))).canonicalFilePath();
    const QString name = QFile::decodeName(p.mid(slash + 1));
    if (folder.isEmpty()) return QDir::cleanPath(QFile::decodeName(p));  // no such folder: the write fails
    return folder == u"/" ? u'/' + name : folder + u'/' + name;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText, LinkAtName links) {
    QString why;
    const QString target = WriteTarget(path, links);
    if (target.isEmpty())
        why = ErrnoText(ELOOP);
    else if (ReplaceName(target, bytes, why))
        return true;
    if (errorText) *errorText = path + ": " + why;
    return false;
}

FolderWriting FolderWritingAt(const QString& folder) {
    // Asked for the effective user, the one whose writes failed.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return FolderWriting::Allowed;
    switch (errno) {
    case EROFS: return FolderWriting::ReadOnlyFileSystem;
    case EACCES:
    case EPERM: return FolderWriting::NoPermission;
    case ENOENT:
    case ENOTDIR: return FolderWriting::NoFolder;
    default: return FolderWriting::Allowed;
    }
}

}  // namespace tq
