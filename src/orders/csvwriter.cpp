/*
 * Writes the calculated openings and the order as CSV text. open() puts out the optional
 * byte-order mark and the openings header, write() adds one line per opening, and finish() writes
 * the order's header, its lines and a totals line, then commits. Every line goes through line(),
 * which writes each cell by its kind and quotes a field only when it must. The openings go to one
 * sink. The order goes either into the same stream after an empty line or into a file of its own
 * beside it, and finish() records in written_ the files it committed.
 */
#include "csvwriter.h"

namespace talir::orders {
namespace {

// A spreadsheet takes a field that begins with one of these for a formula
// (and would run =HYPERLINK(…) from a mark): such a text gets an apostrophe
// in front, which the spreadsheet shows as text and our reader takes off.
QString guarded(const QString& text) {
    // Only the first character counts: the text "-5" becomes "'-5", while "5-" stays as it is.
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

// A field is quoted only when it holds the separator, a quote or a line break, and each quote
// inside is doubled: with ";" the text 5"; becomes "5""";.
QString quoted(const QString& text, QChar separator) {
    const bool plain = !text.contains(separator) && !text.contains(QLatin1Char('"')) &&
                       !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (plain)
        return text;
    QString field = text;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace

// The decimal point is the locale's first one. The order's path stays "-" when the openings go to
// standard output; otherwise orderPathFor derives it from the openings' path.
CsvWriter::CsvWriter(const WriterSettings& settings, QIODevice* standardOutput)
    : settings_(settings), decimalPoint_(settings.locale.decimalPoint().front()),
      openings_(settings.path, standardOutput),
      order_(settings.path == QLatin1String("-") ? settings.path : orderPathFor(settings.path),
             standardOutput) {}

QByteArray CsvWriter::header(const std::vector<Column>& columns) const {
    QString text;
    for (const Column& column : columns) {
        if (!text.isEmpty())
            text += settings_.separator;
        text += quoted(column.title(settings_.audience), settings_.separator);
    }
    return (text + QLatin1Char('\n')).toUtf8();
}

QByteArray CsvWriter::line(const std::vector<CellValue>& cells) const {
    QString text;
    text.reserve(512);
    bool first = true;
    for (const CellValue& cell : cells) {
        if (!first)
            text += settings_.separator;
        first = false;
        // A text is guarded first and quoted after, so the apostrophe lands inside the quotes. A
        // count is written bare. A Fixed4 goes through quoted because its decimal point may be the
        // separator, as "1,5" under ",".
        if (const auto* string = std::get_if<QString>(&cell))
            text += quoted(guarded(*string), settings_.separator);
        else if (const auto* count = std::get_if<std::int64_t>(&cell))
            text += QString::number(*count);
        else if (const auto* value = std::get_if<core::Fixed4>(&cell))
            text += quoted(decimalText(*value, decimalPoint_), settings_.separator);
    }
    return (text + QLatin1Char('\n')).toUtf8();
}

bool CsvWriter::open() {
    if (!openings_.open(error_))
        return false;
    // Only a file starts with the mark; a stream gets none.
    const QByteArray bom = settings_.byteOrderMark && !openings_.straight()
                               ? QByteArray("\xEF\xBB\xBF")
                               : QByteArray();
    return openings_.write(bom + header(openingColumns(settings_.audience)), error_);
}

bool CsvWriter::write(const OpeningRow& row) {
    return openings_.write(line(openingCells(row, settings_.audience, settings_.locale)), error_);
}

bool CsvWriter::finish(const Order& order) {
    // Into a stream (standard output, a device, a pipe) the order follows
    // the openings after an empty line; beside a file it is a file of its own.
    const bool straight = openings_.straight();
    Sink& sink = straight ? openings_ : order_;
    // In a stream, the empty line parts the order from the openings and no second mark is written.
    // An order file of its own is opened only here, and starts with the mark when the settings ask
    // for one.
    const QByteArray start = straight                  ? QByteArray("\n")
                             : settings_.byteOrderMark ? QByteArray("\xEF\xBB\xBF")
                                                       : QByteArray();
    if ((!straight && !order_.open(error_)) ||
        !sink.write(start + header(orderColumns(settings_.audience)), error_))
        return false;
    for (std::size_t i = 0; i < order.lines().size(); ++i)
        if (!sink.write(line(orderCells(order, i)), error_))
            return false;
    if (!sink.write(line(totalCells(order.totals(), settings_.audience)), error_))
        return false;
    if (straight) {
        if (!openings_.commit(error_))
            return false;
        // Standard output has no path to report.
        if (!openings_.toStandardOutput())
            written_ << openings_.path();
        return true;
    }
    // The order file is committed before the openings, and both paths are reported only when both
    // commits succeed.
    if (!order_.commit(error_) || !openings_.commit(error_))
        return false;
    written_ << openings_.path() << order_.path();
    return true;
}

} // namespace talir::orders
