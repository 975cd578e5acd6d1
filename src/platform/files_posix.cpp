/*
 * Answers files.h with POSIX calls: stat() sorts a path into node kinds, and a leading dot alone
 * hides a companion file.
 */
#include "files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace talir::platform {

// stat() follows symbolic links, so a link to a file counts as Regular; errno is read straight
// after the failed call.
Node nodeAt(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {.kind = NodeKind::Missing, .errnum = errno};
    if (S_ISREG(status.st_mode))
        return {.kind = NodeKind::Regular, .size = static_cast<qint64>(status.st_size)};
    if (S_ISDIR(status.st_mode))
        return {.kind = NodeKind::Directory};
    if (S_ISCHR(status.st_mode))
        return {.kind = NodeKind::CharacterDevice};
    if (S_ISFIFO(status.st_mode))
        return {.kind = NodeKind::Fifo};
    return {.kind = NodeKind::Other};
}

QString hiddenCompanion(const QString& path, const QString& suffix) {
    const QFileInfo file(path);
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + suffix);
}

void hideFile(const QString&) {}

} // namespace talir::platform
