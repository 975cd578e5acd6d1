#include "files.h"

#include <QFileInfo>

#include <cerrno>

namespace talir::platform {

namespace {

// The devices every folder holds on Windows ("NUL", "CON", "nul.txt" alike).
bool isDeviceName(const QString& path) {
    QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).toUpper();
    static const char* const kDevices[] = {"NUL", "CON", "PRN", "AUX", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (base == QLatin1String(device))
            return true;
    return path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("//./"));
}

} // namespace

Node nodeAt(const QString& path) {
    if (isDeviceName(path))
        return {.kind = NodeKind::CharacterDevice};
    const QFileInfo info(path);
    if (!info.exists())
        return {.kind = NodeKind::Missing, .errnum = ENOENT};
    if (info.isDir())
        return {.kind = NodeKind::Directory};
    if (info.isFile())
        return {.kind = NodeKind::Regular, .size = info.size()};
    return {.kind = NodeKind::Other};
}

} // namespace talir::platform
