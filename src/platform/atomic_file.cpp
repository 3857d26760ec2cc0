#include "platform/atomic_file.h"

#include <QSaveFile>

namespace tq {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText) {
    // QSaveFile writes a temporary file of its own beside the target (on
    // Linux one without a name until it is committed, so a crash leaves
    // nothing behind; otherwise a fresh unique name that no link can stand
    // on) and commits it by renaming it over the target.
    QSaveFile f(path);
    auto fail = [&] {
        if (errorText) *errorText = path + ": " + f.errorString();
        return false;  // the destructor throws the temporary file away
    };
    // Unbuffered: a write that fails part of the way (a full disk) must be
    // seen here, since a failure of the final flush would not stop the commit.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    // Owner-only before the first byte, whatever the old file's permissions were.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return fail();
    if (f.write(bytes) != bytes.size()) return fail();
    if (!f.commit()) return fail();
    return true;
}

}  // namespace tq
