/*
 * Writes a batch as the order list's PDF: every opening is read into memory and added to one
 * order, then the whole document is written in one call, so a read error stops the run before any
 * file is written. Unlike the row-by-row batch, nothing goes to standard output; the warnings,
 * totals and file name go to the error text.
 */
#include "batchpdf.h"

#include "drawings/orderlistpages.h"
#include "orders/openingreader.h"
#include "orders/projectjson.h"

#include <QFile>
#include <QFileInfo>

namespace talir::cli {
namespace {

Output failure(const QString& message) {
    return {2, {}, QStringLiteral("talir-calc: ") + message + QLatin1Char('\n')};
}

} // namespace

bool isPdfBatch(const BatchOptions& options) {
    // A given --format decides alone; otherwise the output's suffix decides, in any letter case,
    // so list.PDF also counts as a PDF batch.
    if (!options.format.isEmpty())
        return options.format.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    return QFileInfo(options.output).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) ==
           0;
}

Output runBatchPdf(const BatchOptions& options) {
    // "-" is the default output, and a PDF cannot go to standard output, so a file name is
    // required.
    if (options.output == QLatin1String("-"))
        return failure(QStringLiteral("PDF записывается в файл: добавьте -o ФАЙЛ.pdf"));
    QString problem;
    std::vector<orders::OpeningRow> rows;
    orders::ProjectHeader header;
    QStringList warnings;
    if (orders::isProjectPath(options.input)) {
        // A project's document carries its header, as the order window's does.
        if (!orders::readProjectOpenings(options.input, options.locale, rows, problem, &header,
                                         &warnings))
            return failure(options.input + QStringLiteral(": ") + problem);
    } else {
        const std::unique_ptr<orders::OpeningReader> reader =
            orders::openOpeningList(options.input, problem);
        if (!reader)
            return failure(
                QStringLiteral("не удалось прочитать %1: %2").arg(options.input, problem));
        if (!reader->start())
            return failure(options.input + QStringLiteral(": ") + reader->error());
        // A nullopt ends the loop both at the end of the list and on a failure, so the reader's
        // error is checked afterwards.
        while (std::optional<orders::OpeningRow> row = reader->next(options.locale))
            rows.push_back(std::move(*row));
        if (!reader->error().isEmpty())
            return failure(options.input + QStringLiteral(": ") + reader->error());
    }
    orders::Order order;
    for (const orders::OpeningRow& row : rows)
        order.add(row);

    const drawings::OrderListDocument document{.rows = rows,
                                               .order = order,
                                               .project = header,
                                               .locale = options.locale,
                                               .date = QDate::currentDate(),
                                               .sheets = true};
    QString error;
    if (!drawings::writeOrderListPdf(options.output, document, error))
        return failure(QStringLiteral("не удалось записать %1: %2").arg(options.output, error));
    const orders::Totals& totals = order.totals();
    QString note;
    for (const QString& warning : warnings)
        note += QStringLiteral("talir-calc: предупреждение: %1: %2\n").arg(options.input, warning);
    // The output text stays empty because the PDF went to its file.
    return {0,
            {},
            note + QStringLiteral("talir-calc: проемов %1, составных %2, секций %3\n"
                                  "talir-calc: записано в %4\n")
                       .arg(totals.openings)
                       .arg(totals.composite)
                       .arg(totals.sections)
                       .arg(options.output)};
}

} // namespace talir::cli
