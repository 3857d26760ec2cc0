#pragma once
// Whole-or-nothing file writes: the bytes go to a temporary file beside the
// target, which then replaces it. A failure or a crash leaves the old file as
// it was and no temporary file behind.
#include <QByteArray>
#include <QString>

namespace tq {

// Writes bytes to path, readable and writable by the owner only. Returns false
// (and leaves any old file untouched) when the write fails; errorText then
// says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText = nullptr);

}  // namespace tq
