#pragma once

#include "orderlist.h"
#include "projectheader.h"
#include "writer.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The order list's files besides its own: a list of openings in the format
// of `talir-calc --batch` read into it, its openings and order written as CSV
// or XLSX by the batch's writers.
namespace talir::orders {

class OpeningReader;

struct ImportedOpenings {
    std::vector<OpeningRow> rows; // every line that could be an opening
    QStringList problems;         // "line 4: unknown window \"PTX\"", one per other line
    QString error;                // why the file cannot be read as a list at all; then no rows
    bool stopped = false;         // the progress said stop; then no rows and no error

    bool ok() const { return error.isEmpty() && !stopped; }
};

// Told, after each line, the bytes of the file read and its size (0 when
// not known); returning false stops the reading.
using ReadProgress = std::function<bool(qint64 read, qint64 total)>;

// The most openings a file may add to the order list at once: far more than
// a building has, few enough that the list stays quick to keep and to show.
inline constexpr std::size_t kMostImportedOpenings = 10000;

// Reads the file, calculating each opening in the locale's notation; a file
// with more than `most` openings is refused whole, and one whose reading is
// stopped gives nothing.
ImportedOpenings readOpeningsFile(const QString& path, const QLocale& locale,
                                  std::size_t most = kMostImportedOpenings,
                                  const ReadProgress& progress = {});

// The same for a list already open (text pasted from a spreadsheet).
ImportedOpenings readOpenings(OpeningReader& reader, const QLocale& locale,
                              std::size_t most = kMostImportedOpenings,
                              const ReadProgress& progress = {});

// Writes the rows and their order as CSV (the openings to `path`, the order
// beside it, see orderPathFor) or XLSX, a workbook with the project's header
// on a sheet of its own. The line column numbers the rows as the list holds
// them. Returns the files written, or an empty list with `error` set.
QStringList writeOrderListTables(const QString& path, Format format, const OrderList& list,
                                 const ProjectHeader& project, const QLocale& locale,
                                 QString& error);

} // namespace talir::orders
