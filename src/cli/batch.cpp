/*
 * Runs a batch: openings are read from a project file or from a list and written row by row, then
 * as an order, through a writer for CSV, JSON or XLSX; a PDF batch is handed to runBatchPdf
 * instead. Every failure returns status 2 with a prefixed message as the error text. On success,
 * the output text is whatever the writer put in the buffer when no device was passed, and the
 * error text carries the warnings, the totals and the files written.
 */
#include "batch.h"

#include "batchpdf.h"
#include "orders/openingreader.h"
#include "orders/projectjson.h"
#include "orders/writer.h"

#include <QBuffer>
#include <QFileInfo>

namespace talir::cli {
namespace {

Output failure(const QString& message) {
    // Status 2, nothing on standard output, and the message with the program's prefix as the error
    // text.
    return {2, {}, QStringLiteral("talir-calc: ") + message + QLatin1Char('\n')};
}

// Whether two paths name one regular file (links followed): the output
// would replace the list while it is being read. (A terminal may well be
// both standard input and output.)
bool sameFile(const QString& one, const QString& other) {
    const QFileInfo info(one);
    // isFile is checked only for the first path, so an output that does not exist yet never
    // matches; canonicalFilePath resolves links on both sides.
    return info.isFile() && info.canonicalFilePath() == QFileInfo(other).canonicalFilePath();
}

} // namespace

Output runBatch(const BatchOptions& options, QIODevice* standardOutput) {
    // Both the output and the order file derived from its name are compared with the input, since
    // a writer may write two files; "-" means standard output and is never compared.
    if (options.output != QLatin1String("-") &&
        (sameFile(options.output, options.input) ||
         sameFile(orders::orderPathFor(options.output), options.input)))
        return failure(QStringLiteral("%1 — это и список проемов, и файл результата: список "
                                      "был бы затерт; укажите другое имя в -o")
                           .arg(options.input));
    if (isPdfBatch(options))
        return runBatchPdf(options);
    // An explicit --format wins; for standard output the default is CSV; a named file must show
    // its format in its name.
    std::optional<orders::Format> format;
    if (!options.format.isEmpty()) {
        format = orders::formatNamed(options.format);
        if (!format)
            return failure(
                QStringLiteral("неизвестный формат «%1» (csv, json или xlsx)").arg(options.format));
    } else if (options.output == QLatin1String("-")) {
        format = orders::Format::Csv;
    } else {
        format = orders::formatOfPath(options.output);
        if (!format)
            return failure(QStringLiteral("по имени %1 не понять формат; "
                                          "добавьте --format csv, json или xlsx")
                               .arg(options.output));
    }

    // A project (.talir) is read whole; any other list row by row.
    const bool project = orders::isProjectPath(options.input);
    std::vector<orders::OpeningRow> projectRows;
    orders::ProjectHeader header;
    QString problem;
    QStringList warnings;
    // A project is read in full before the writer opens, so its header and warnings are ready for
    // the settings and the note.
    if (project && !orders::readProjectOpenings(options.input, options.locale, projectRows, problem,
                                                &header, &warnings))
        return failure(options.input + QStringLiteral(": ") + problem);
    std::size_t projectRow = 0;

    std::unique_ptr<orders::OpeningReader> reader;
    if (!project) {
        reader = orders::openOpeningList(options.input, problem);
        if (!reader)
            return failure(
                QStringLiteral("не удалось прочитать %1: %2").arg(options.input, problem));
        if (!reader->start())
            return failure(options.input + QStringLiteral(": ") + reader->error());
    }
    // next yields rows from whichever source is open and returns nullopt at the end; for a list,
    // nullopt may also mean a read error, which is checked after the loop.
    const auto next = [&]() -> std::optional<orders::OpeningRow> {
        if (reader)
            return reader->next(options.locale);
        if (projectRow == projectRows.size())
            return std::nullopt;
        return projectRows[projectRow++];
    };

    QBuffer collected;
    // Without a device, output goes to a buffer whose bytes come back as the output text; with a
    // device, the buffer stays empty and so does the output text.
    if (!standardOutput) {
        collected.open(QIODevice::WriteOnly);
        standardOutput = &collected;
    }
    // The input's separator; for a workbook the one a spreadsheet of the
    // locale expects.
    QChar separator = reader ? reader->separator() : QChar();
    if (separator.isNull())
        separator = QLatin1Char(options.locale.decimalPoint() == QLatin1String(",") ? ';' : ',');
    const orders::WriterSettings settings{.format = *format,
                                          .path = options.output,
                                          .separator = separator,
                                          .byteOrderMark = reader && reader->byteOrderMark(),
                                          .locale = options.locale,
                                          // A workbook is read by people.
                                          .audience = *format == orders::Format::Xlsx
                                                          ? orders::Audience::People
                                                          : orders::Audience::Scripts,
                                          .project = header};
    const auto writer = orders::makeWriter(settings, standardOutput);
    if (!writer->open())
        return failure(writer->error());
    orders::Order order;
    // Each row is added to the order before it is written, and finish runs only after the last
    // row, so it gets the complete order.
    while (const std::optional<orders::OpeningRow> row = next()) {
        order.add(*row);
        if (!writer->write(*row))
            return failure(writer->error());
    }
    // next() ends the same way at end of file and on failure, so the reader's error is checked
    // only once the loop is over.
    if (reader && !reader->error().isEmpty())
        return failure(options.input + QStringLiteral(": ") + reader->error());
    if (!writer->finish(order))
        return failure(writer->error());

    const orders::Totals& totals = order.totals();
    QString note;
    for (const QString& warning : warnings)
        note += QStringLiteral("talir-calc: предупреждение: %1: %2\n").arg(options.input, warning);
    note += QStringLiteral("talir-calc: проемов %1, составных %2, секций %3\n")
                .arg(totals.openings)
                .arg(totals.composite)
                .arg(totals.sections);
    const QStringList written = writer->written();
    // Exactly two files means the openings file first and the order file second; any other count
    // is listed file by file.
    if (written.size() == 2)
        note += QStringLiteral("talir-calc: проемы записаны в %1\n"
                               "talir-calc: заказ записан в %2\n")
                    .arg(written[0], written[1]);
    else
        for (const QString& file : written)
            note += QStringLiteral("talir-calc: записано в %1\n").arg(file);
    return {0, QString::fromUtf8(collected.data()), note};
}

} // namespace talir::cli
