#pragma once

#include <QString>

// Files the program keeps beside the user's own for itself (a project's
// lock and the note of who holds it): out of the user's sight, as the
// system hides such files. QtCore only, for the layers below the windows.
namespace talir::platform {

// Where the file of `path` plus `suffix` lives: "Школа.talir.lock" on
// Windows (hidden by hideFile()), ".Школа.talir.lock" on Linux, where a
// leading dot is what hides a file.
QString hiddenCompanion(const QString& path, const QString& suffix);

// After the file is made: where hiding is an attribute (Windows) it is set;
// elsewhere the name has done it already.
void hideFile(const QString& path);

} // namespace talir::platform
