/*
 * Checks what a named path is before reading it, so the user gets a Russian reason instead of an
 * odd read. openInput lets a regular file, a character device or a pipe be opened for reading.
 * readWholeFile takes only a regular file within a byte cap, and reads it in pieces. Both set
 * errno to 0 before opening, so that fileErrorText reports the errno of that open alone.
 */
#include "inputfile.h"

#include "fileerror.h"
#include "platform/files.h"

#include <cerrno>

namespace talir::orders {

using platform::NodeKind;

namespace {

// Reached only for kinds other than Missing and Regular; anything not a folder, a character device
// or a pipe shares the last text.
QString notAFile(NodeKind kind) {
    switch (kind) {
    case NodeKind::Directory:
        return systemReason(EISDIR);
    case NodeKind::CharacterDevice:
        return QStringLiteral("это устройство, а не файл");
    case NodeKind::Fifo:
        return QStringLiteral("это канал, а не файл");
    default:
        return QStringLiteral("это не файл, а сокет или дисковое устройство");
    }
}

} // namespace

bool openInput(QFile& file, QString& reason) {
    const platform::Node node = platform::nodeAt(file.fileName());
    // A missing node that carries no errno of its own is reported as ENOENT.
    if (node.kind == NodeKind::Missing) {
        reason = systemReason(node.errnum != 0 ? node.errnum : ENOENT);
        return false;
    }
    // A character device or a pipe passes on and is opened like a file.
    if (node.kind == NodeKind::Directory || node.kind == NodeKind::Other) {
        reason = notAFile(node.kind);
        return false;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = fileErrorText(file);
        return false;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 most, QString& reason) {
    const platform::Node node = platform::nodeAt(path);
    if (node.kind == NodeKind::Missing) {
        reason = systemReason(node.errnum != 0 ? node.errnum : ENOENT);
        return std::nullopt;
    }
    if (node.kind != NodeKind::Regular) {
        reason = notAFile(node.kind);
        return std::nullopt;
    }
    // The size is checked before any read. With most at 64 << 20, a larger file is refused at
    // once, and the message shows most >> 20, that is 64.
    if (node.size > most) {
        reason = QStringLiteral("файл больше %1 МБ — столько программа не читает").arg(most >> 20);
        return std::nullopt;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        reason = fileErrorText(file);
        return std::nullopt;
    }
    // Read a piece at a time, so that memory follows the file and not the
    // cap; the file may have grown since it was looked at, so the cap is
    // checked again.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(node.size));
    // The loop stops once the cap is passed, so it holds at most one 1 MiB piece beyond it. An
    // empty piece ends the read, whether at the end of the file or on an error.
    while (bytes.size() <= most) {
        const QByteArray piece = file.read(qint64(1) << 20);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > most) {
        reason = QStringLiteral("файл больше %1 МБ — столько программа не читает").arg(most >> 20);
        return std::nullopt;
    }
    // A read error ends the loop just as the end of the file does; only the file's error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError) {
        reason = fileErrorText(file);
        return std::nullopt;
    }
    return bytes;
}

} // namespace talir::orders
