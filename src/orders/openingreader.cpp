/*
 * Reads a list of openings from a file or a device. The first four bytes choose between a workbook
 * source and a CSV source. start() finds the header and records which field holds each column.
 * next() then turns each later non-empty record into a calculated or rejected row. next() relies
 * on the column indexes start() sets; until then they are all -1, which yields empty fields.
 */
#include "openingreader.h"

#include "csvsource.h"
#include "inputfile.h"
#include "listnames.h"
#include "xlsxsource.h"

#include <QFile>

#include <algorithm>

namespace talir::orders {
namespace {

// A workbook's header may stand under a title and a few notes.
constexpr int kHeaderRowsSought = 20;

// Appended to the header errors, so the user sees both accepted sets of column names.
const QString kColumnsNeeded =
    QStringLiteral("нужны Марка, Тип, A, B, Q, может быть Подтип; или mark, window, A, B, Q, sub");

// A record whose fields are all blank or whitespace counts as empty and is skipped, both while
// seeking the header and after it.
bool allEmpty(const QStringList& fields) {
    for (const QString& field : fields)
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

// A number cell as the user would type it in the notation of the locale:
// 5000.5 -> "5000,5".
QString typedNumber(const QString& value, const QLocale& locale) {
    // Text that does not parse as a number is returned unchanged. Printing with 15 significant
    // digits drops the binary tail of a double, so 0.1 prints as "0.1".
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    QString text = QString::number(number, 'g', 15);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

} // namespace

// peek() does not consume, so the chosen source still reads from the first byte.
std::unique_ptr<ListSource> listSource(QIODevice& device) {
    if (looksLikeZip(device.peek(4)))
        return std::make_unique<XlsxSource>(device);
    return std::make_unique<CsvSource>(device);
}

std::unique_ptr<OpeningReader> openOpeningList(const QString& path, QString& error) {
    auto file = std::make_unique<QFile>(path);
    if (!openInput(*file, error))
        return nullptr;
    // A workbook is a zip, read from its end: a pipe or a device gives it
    // only from the start.
    if (file->isSequential() && looksLikeZip(file->peek(4))) {
        error = QStringLiteral("книгу Excel программа читает только из файла, а не из канала "
                               "или устройства: сохраните ее в файл");
        return nullptr;
    }
    // The reader borrows the file in its constructor and then takes it with own(), so the file
    // lives as long as the reader. On a failed open the file is destroyed when the function
    // returns null.
    auto reader = std::make_unique<OpeningReader>(*file);
    reader->own(std::move(file));
    return reader;
}

OpeningReader::OpeningReader(QIODevice& device) : input_(&device), source_(listSource(device)) {}

qint64 OpeningReader::bytesRead() const {
    // Clamped to the size, so a position past the end never reports more bytes than the total.
    return bytesTotal() > 0 ? std::min(input_->pos(), bytesTotal()) : 0;
}

qint64 OpeningReader::bytesTotal() const {
    return input_ && !input_->isSequential() ? std::max<qint64>(input_->size(), 0) : 0;
}

// No device is kept here, so input_ stays null and both byte counts are 0.
OpeningReader::OpeningReader(std::unique_ptr<ListSource> source) : source_(std::move(source)) {}

OpeningReader::~OpeningReader() = default;

// The reader's own error, such as a missing header, comes before the source's error.
QString OpeningReader::error() const {
    return error_.isEmpty() ? source_->error() : error_;
}

bool OpeningReader::readHeader(const ListRecord& header, QString& problem) {
    // The slots follow ListField's order cast to int. The first five are required and map to mark,
    // window, A, B and Q; the sixth, sub, may stay -1.
    qsizetype found[6] = {-1, -1, -1, -1, -1, -1};
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const std::optional<ListField> field = listFieldNamed(header.fields[i]);
        if (!field)
            continue;
        qsizetype& column = found[static_cast<int>(*field)];
        // A column named twice rejects the header, rather than letting one of the two win.
        if (column >= 0) {
            problem = QStringLiteral("столбец «%1» назван в заголовке дважды")
                          .arg(header.fields[i].trimmed());
            return false;
        }
        column = i;
    }
    const char* const names[] = {"Марка", "Тип", "A", "B", "Q"};
    for (int f = 0; f < 5; ++f) {
        if (found[f] < 0) {
            problem = QStringLiteral("в заголовке нет столбца «%1» (%2)")
                          .arg(QString::fromUtf8(names[f]), kColumnsNeeded);
            return false;
        }
    }
    // The header's width is kept so that next() can check each record's field count.
    columns_ = header.fields.size();
    mark_ = found[0];
    window_ = found[1];
    a_ = found[2];
    b_ = found[3];
    q_ = found[4];
    sub_ = found[5];
    return true;
}

// Each table gives up after its first failed candidate, unless its rows may be short; then it
// gives up after 20 candidates. A source error stops the search at once. For example, a workbook
// whose first sheet holds only notes and whose second sheet has the header returns true on the
// second sheet.
bool OpeningReader::start() {
    // The first sheet (or the text) with a header; the first problem is
    // the one told.
    QString firstProblem;
    std::int64_t firstLine = 0;
    do {
        int sought = 0;
        while (const std::optional<ListRecord> record = source_->next(true)) {
            if (allEmpty(record->fields))
                continue;
            QString problem;
            if (readHeader(*record, problem))
                return true;
            if (firstProblem.isEmpty()) {
                firstProblem = problem;
                firstLine = record->line;
            }
            if (!source_->rowsMayBeShort() || ++sought >= kHeaderRowsSought)
                break;
        }
        if (!source_->error().isEmpty())
            return false;
    } while (source_->nextTable());
    if (!source_->error().isEmpty())
        return false;
    // Which message is given depends on whether any non-empty candidate was seen and on the kind
    // of source. Only a source whose rows cannot be short names the place of the failed line.
    if (firstProblem.isEmpty())
        error_ = QStringLiteral("в файле нет строки заголовка (%1)").arg(kColumnsNeeded);
    else if (source_->rowsMayBeShort())
        error_ =
            QStringLiteral("ни на одном листе книги нет строки заголовка: %1").arg(firstProblem);
    else
        error_ = source_->place(firstLine) + QStringLiteral(": ") + firstProblem;
    return false;
}

// Empty records are skipped here as in start(). The record's line number travels with the opening,
// so rejected rows point at their input line.
std::optional<OpeningRow> OpeningReader::next(const QLocale& locale) {
    std::optional<ListRecord> record;
    do {
        record = source_->next(false);
        if (!record)
            return std::nullopt;
    } while (allEmpty(record->fields));
    const QStringList& fields = record->fields;
    // A column missing from the header (index -1) or past the end of a short row gives empty text.
    // Cells the source marks as numbers are rewritten in the locale's notation, so calculate()
    // sees them as a user would type them.
    const auto field = [&](qsizetype column) {
        if (column < 0 || column >= fields.size())
            return QString();
        const auto index = static_cast<std::size_t>(column);
        return index < record->numbers.size() && record->numbers[index]
                   ? typedNumber(fields[column], locale)
                   : fields[column];
    };
    Opening opening{.line = record->line,
                    .mark = field(mark_),
                    .window = field(window_),
                    .a = field(a_),
                    .b = field(b_),
                    .q = field(q_),
                    .sub = field(sub_)};
    // The opening is built before any rejection, so a rejected row still shows what was read.
    if (!record->problem.isEmpty())
        return rejected(opening, record->problem);
    // Extra fields always reject the row. Fewer fields reject it only when the source's rows
    // cannot be short.
    if (fields.size() > columns_ || (fields.size() < columns_ && !source_->rowsMayBeShort()))
        return rejected(
            opening,
            QStringLiteral("полей в строке %1, а в заголовке %2").arg(fields.size()).arg(columns_));
    // The type as a person writes it: "ПТ-Ф1" is ПТ-Ф with the sub-type.
    if (const std::optional<GrilleType> type = grilleTypeNamed(opening.window)) {
        const QString sub = opening.sub.trimmed();
        // A type name that carries a sub-type passes when the sub column is empty or equal to that
        // sub-type; any other value rejects the row.
        if (!type->sub.isEmpty() && !sub.isEmpty() && sub != type->sub)
            return rejected(opening, QStringLiteral("тип «%1» — с подтипом, а в столбце подтипа "
                                                    "«%2»")
                                         .arg(opening.window.trimmed(), sub));
        // The window becomes the base type, and a sub-type taken from the name overrides the
        // column.
        opening.window = type->window;
        if (!type->sub.isEmpty())
            opening.sub = type->sub;
    }
    return calculate(opening, locale);
}

} // namespace talir::orders
