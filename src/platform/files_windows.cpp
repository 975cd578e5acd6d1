#include "files.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <windows.h>

namespace talir::platform {

namespace {

// The devices every folder holds on Windows ("NUL", "CON", "nul.txt" alike).
bool isDeviceName(const QString& path) {
    const QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).toUpper();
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

// Explorer hides what has the hidden attribute; a leading dot is no more
// than a part of the name there.
QString hiddenCompanion(const QString& path, const QString& suffix) {
    return path + suffix;
}

void hideFile(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const auto* name = reinterpret_cast<const wchar_t*>(native.utf16());
    const DWORD attributes = GetFileAttributesW(name);
    // A file that is gone, or one that cannot be hidden (a share that keeps
    // no attributes), is only seen: nothing depends on hiding it.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN))
        SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_HIDDEN);
}

} // namespace talir::platform
