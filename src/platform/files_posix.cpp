#include "files.h"

#include <QDir>
#include <QFileInfo>

namespace talir::platform {

QString hiddenCompanion(const QString& path, const QString& suffix) {
    const QFileInfo file(path);
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + suffix);
}

void hideFile(const QString&) {}

} // namespace talir::platform
