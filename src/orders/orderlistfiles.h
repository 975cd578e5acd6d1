#pragma once

#include "orderlist.h"
#include "writer.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The order list's files besides its own: a list of openings in the format
// of `talir-calc --batch` read into it, its openings and order written as CSV
// or XLSX by the batch's writers.
namespace talir::orders {

struct ImportedOpenings {
    std::vector<OpeningRow> rows; // every line that could be an opening
    QStringList problems;         // "line 4: unknown window \"PTX\"", one per other line
    QString error;                // why the file cannot be read as a list at all; then no rows

    bool ok() const { return error.isEmpty(); }
};

// The most openings a file may add to the order list at once: far more than
// a building has, few enough that the list stays quick to keep and to show.
inline constexpr std::size_t kMostImportedOpenings = 10000;

// Reads the file, calculating each opening in the locale's notation; a file
// with more than `most` openings is refused whole.
ImportedOpenings readOpeningsFile(const QString& path, const QLocale& locale,
                                  std::size_t most = kMostImportedOpenings);

// Writes the rows and their order as CSV (the openings to `path`, the order
// beside it, see orderPathFor) or XLSX. The line column numbers the rows as
// the list holds them. Returns the files written, or an empty list with
// `error` set.
QStringList writeOrderListTables(const QString& path, Format format, const OrderList& list,
                                 const QLocale& locale, QString& error);

} // namespace talir::orders
