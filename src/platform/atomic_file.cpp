#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tq {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText) {
    auto fail = [&](const QString& what) {
        if (errorText) *errorText = what + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    };
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray temp = target + ".tmp-" + QByteArray::number(static_cast<qint64>(::getpid()));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create " + QFile::decodeName(temp));
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(temp.constData());
            errno = saved;
            return fail("cannot write " + path);
        }
        p += n;
        left -= n;
    }
    const bool synced = ::fsync(fd) == 0;
    int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!closed) saved = errno;
    if (!synced || !closed) {
        ::unlink(temp.constData());
        errno = saved;
        return fail("cannot write " + path);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int saved = errno;
        ::unlink(temp.constData());
        errno = saved;
        return fail("cannot replace " + path);
    }
    return true;
}

}  // namespace tq
