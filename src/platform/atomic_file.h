#pragma once
// Whole-or-nothing file writes: the bytes go to a temporary file beside the
// target, which then replaces it. A failure or a crash leaves the old file as
// it was and no temporary file behind.
#include <QByteArray>
#include <QString>

namespace tq {

// What a write does with a symbolic link standing at the file's name.
enum class LinkAtName {
    // The link itself is replaced by the new file; whatever it pointed to is
    // left alone. The tutor's own files are written so: a link planted at
    // their fixed names must not make the tutor overwrite another file.
    Replace,
    // The link is followed and the file at its end is replaced, as a file
    // dialog does with a name the user picked.
    Follow,
};

// Writes bytes to path, readable and writable by the owner only. Returns false
// (and leaves any old file untouched) when the write fails; errorText then
// says why.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText = nullptr,
                         LinkAtName links = LinkAtName::Replace);

// The absolute path of the file a write of path replaces, its folder made
// canonical so that neither a link nor ".." hides which file it is: the name
// itself (Replace), or the end of the symbolic links at the name, a dangling
// one included (Follow). Empty when the links never end.
QString WriteTarget(const QString& path, LinkAtName links);

// Whether this process may make files in a folder, as the kernel answers
// without anything being written: what a message tells the user when a write
// there failed.
enum class FolderWriting {
    Allowed,             // files can be made, or why not cannot be told (a full disk, ...)
    NoPermission,        // the folder's permissions do not let this user write in it
    ReadOnlyFileSystem,  // the folder is on a file system mounted read-only
    NoFolder,            // no folder stands at the path (nothing, or a file on the way)
};
FolderWriting FolderWritingAt(const QString& folder);

}  // namespace tq
