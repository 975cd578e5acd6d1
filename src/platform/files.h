#pragma once

#include <QString>

// What a path the user names is on this system, before the tool reads from
// it or writes to it: a regular file is read and replaced whole, a device or
// a pipe is read or written as a stream, a folder or anything else is
// refused with a true reason.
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

Node nodeAt(const QString& path);

} // namespace talir::platform
