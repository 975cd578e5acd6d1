#pragma once

#include <QStringList>

namespace talir::app {

// What a start with files does, in this copy or handed over from a later
// one: each project (.talir) opens in ЗАКАЗ, an office list (CSV, XLSX)
// becomes a new project made from it; the program's window comes to the
// front either way.
// The files named on the command line, as absolute paths (file: URLs of a
// file manager included); options, Qt's own and unknown ones, are skipped.
QStringList filesOfArguments(const QStringList& arguments);

void openGivenFiles(const QStringList& files);

} // namespace talir::app
