#pragma once

#include <QString>

// Files as this system has them, for the layers below the windows (QtCore
// only): what a path the user names is, before the tool reads from it or
// writes to it, and the files the program keeps beside the user's own for
// itself (a project's lock and the note of who holds it), out of the user's
// sight as the system hides such files.
namespace talir::platform {

enum class NodeKind {
    Missing,         // nothing there yet (or the path cannot be followed)
    Regular,         // a file, links followed
    Directory,       // a folder
    CharacterDevice, // /dev/null, a terminal, NUL on Windows
    Fifo,            // a named pipe
    Other,           // a socket, a block device
};

struct Node {
    NodeKind kind = NodeKind::Missing;
    qint64 size = 0; // of a regular file
    int errnum = 0;  // why a Missing node could not be looked at
};

// A regular file is read and replaced whole, a device or a pipe is read or
// written as a stream, a folder or anything else is refused with a true
// reason.
Node nodeAt(const QString& path);

// Where the file of `path` plus `suffix` lives: "Школа.talir.lock" on
// Windows (hidden by hideFile()), ".Школа.talir.lock" on Linux, where a
// leading dot is what hides a file.
QString hiddenCompanion(const QString& path, const QString& suffix);

// After the file is made: where hiding is an attribute (Windows) it is set;
// elsewhere the name has done it already.
void hideFile(const QString& path);

} // namespace talir::platform
