#include "files.h"

#include <QDir>

#include <windows.h>

namespace talir::platform {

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
