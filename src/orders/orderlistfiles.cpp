/*
 * Reads a list of openings into rows for the order list, and writes the list's rows and order out
 * as tables. readOpeningsFile opens the file and hands the reader to readOpenings, which pulls one
 * row at a time. Rows that could be calculated are kept, and every rejected row becomes a numbered
 * problem text. A row limit, a stop from the progress callback or a read error each empty the
 * result, so a caller gets all or nothing. writeOrderListTables numbers the rows as the list holds
 * them, writes them in that order, then finishes with the list's order.
 */
#include "orderlistfiles.h"

#include "openingreader.h"
#include "writer.h"

namespace talir::orders {

ImportedOpenings readOpeningsFile(const QString& path, const QLocale& locale, std::size_t most,
                                  const ReadProgress& progress) {
    ImportedOpenings imported;
    // When no reader comes back, imported carries only the error that openOpeningList set, and no
    // rows.
    const std::unique_ptr<OpeningReader> reader = openOpeningList(path, imported.error);
    if (!reader)
        return imported;
    return readOpenings(*reader, locale, most, progress);
}

ImportedOpenings readOpenings(OpeningReader& list, const QLocale& locale, std::size_t most,
                              const ReadProgress& progress) {
    ImportedOpenings imported;
    OpeningReader* reader = &list;
    // A list that cannot be started gives its error and nothing else.
    if (!reader->start()) {
        imported.error = reader->error();
        return imported;
    }
    // The loop ends the same way at the end of the list and on a failed read, so the reader's
    // error is checked after it.
    while (std::optional<OpeningRow> row = reader->next(locale)) {
        // Rejected lines only add problems; they never count toward `most`.
        if (row->rejected())
            imported.problems
                << QStringLiteral("строка %1: %2").arg(row->opening.line).arg(row->problem);
        else
            imported.rows.push_back(std::move(*row));
        // The check comes after the push, so exactly `most` rows pass: with most = 10000, the
        // 10001st accepted row refuses the whole file.
        if (imported.rows.size() > most) {
            imported.rows.clear();
            imported.problems.clear();
            imported.error = QStringLiteral("в списке больше %1 проемов").arg(most);
            return imported;
        }
        // The callback is optional. A false return leaves no rows, no problems and no error, only
        // stopped, so ok() is false.
        if (progress && !progress(reader->bytesRead(), reader->bytesTotal())) {
            imported.rows.clear();
            imported.problems.clear();
            imported.stopped = true;
            return imported;
        }
    }
    if (!reader->error().isEmpty()) {
        // Half a file is not what the user meant to add.
        imported.rows.clear();
        imported.problems.clear();
        imported.error = reader->error();
    }
    return imported;
}

QStringList writeOrderListTables(const QString& path, Format format, const OrderList& list,
                                 const ProjectHeader& project, const QLocale& locale,
                                 QString& error) {
    // Spreadsheets that read numbers with a decimal comma split CSV fields
    // at semicolons; the byte-order mark tells them the text is UTF-8.
    const bool decimalComma = locale.decimalPoint() == QLatin1String(",");
    const WriterSettings settings{.format = format,
                                  .path = path,
                                  .separator = QLatin1Char(decimalComma ? ';' : ','),
                                  .byteOrderMark = true,
                                  .locale = locale,
                                  .audience = Audience::People,
                                  .project = project};
    const auto writer = makeWriter(settings, nullptr);
    if (!writer->open()) {
        error = writer->error();
        return {};
    }
    std::int64_t line = 0;
    // Each row is a copy, so numbering it from 1 leaves the list's own rows untouched.
    for (OpeningRow row : list.rows()) {
        row.opening.line = ++line;
        if (!writer->write(row)) {
            error = writer->error();
            return {};
        }
    }
    // The order is handed over only after every row has been written.
    if (!writer->finish(list.order())) {
        error = writer->error();
        return {};
    }
    return writer->written();
}

} // namespace talir::orders
