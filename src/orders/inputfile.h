#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace talir::orders {

// A file the user named to be read. A list may come from a regular file or
// a stream (a device, a pipe: read as it comes); a folder or anything else
// is refused before a byte is read, with a true reason in Russian.
bool openInput(QFile& file, QString& reason);

// The whole of a file read at once (a project): only a regular file no
// larger than `most` bytes is read, so a device, a pipe or a huge file is
// refused at once instead of filling memory.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 most, QString& reason);

} // namespace talir::orders
