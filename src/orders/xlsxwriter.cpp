/*
 * Writes an order as an XLSX workbook through libxlsxwriter, whose functions come from a table
 * filled once on first use. open() refuses "-", takes the table, makes an empty temporary file and
 * creates the workbook on that path. It then registers the cell formats, adds the optional
 * "Проект" sheet and writes the header rows of "Проемы" and "Заказ". write() adds one opening row
 * at a time, and finish() adds the order lines and a bold totals row, sets each column's width
 * from the widest text it saw, and closes the workbook. The finished file is then renamed over the
 * target, or copied into it when the target is a device or a pipe. Every failure stores its
 * message in error_ and returns false; discard(), also run by the destructor, closes an unfinished
 * workbook and removes the temporary file.
 */
#include "xlsxwriter.h"

#include "cnumeric.h"
#include "fileerror.h"
#include "outputfile.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace talir::orders {
namespace {

// Excel's limits: rows, the header row included, and characters in a cell.
constexpr unsigned kMaxRows = 1048576;
constexpr qsizetype kMaxCellCharacters = 32767;

// The characters XML 1.0 allows; surrogate code units (0xD800–0xDFFF) fall outside every range, so
// a lone one fails here.
bool xmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text as a cell can hold it: characters XML cannot carry (control
// characters, U+FFFE, U+FFFF, a lone surrogate) become U+FFFD, and a text
// beyond Excel's limit is cut with "…" and a note of its length.
QByteArray cellText(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A high surrogate followed by a low one is one character beyond the BMP, which XML
        // allows, so both units are kept and the loop steps over the second.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            safe += text[i];
            safe += text[++i];
        } else if (xmlCharacter(c) && !text[i].isSurrogate()) {
            safe += text[i];
        } else {
            // Anything else, such as U+0001 or a lone low surrogate, becomes a single U+FFFD, so
            // the count of characters stays the same as the input's.
            safe += QChar(QChar::ReplacementCharacter);
        }
        // characters counts code points, so a surrogate pair adds 1 here although it adds 2 to
        // safe.size().
        ++characters;
    }
    if (characters > kMaxCellCharacters) {
        const QString note =
            QStringLiteral("… [сокращено: в ячейке Excel не больше 32 767 знаков, здесь их %1]")
                .arg(characters);
        // Characters, not UTF-16 units: a pair of surrogates is one.
        qsizetype keep = kMaxCellCharacters - note.size();
        qsizetype units = 0;
        // Turns the character budget into UTF-16 units. Every high surrogate left in safe has its
        // low one after it, because lone ones were replaced, so stepping by 2 never splits a pair.
        while (keep > 0 && units < safe.size()) {
            units += safe[units].isHighSurrogate() ? 2 : 1;
            --keep;
        }
        // Marks are cut after a whole mark where one ends near the cut.
        const qsizetype comma = safe.lastIndexOf(QStringLiteral(", "), units - 2);
        if (comma > 0 && comma > units - 200)
            safe = safe.left(comma + 2) + note;
        else
            safe = safe.left(units) + note;
    }
    // libxlsxwriter takes its strings as UTF-8 char pointers.
    return safe.toUtf8();
}

} // namespace

// The functions of libxlsxwriter the workbook uses. The library is loaded
// on the first workbook, not when the program starts: the main window then
// opens without it and the libraries it brings (libcrypto, minizip).
#define TALIR_XLSX_FUNCTIONS(X)                                                                    \
    X(workbook_new)                                                                                \
    X(workbook_close)                                                                              \
    X(workbook_add_format)                                                                         \
    X(workbook_add_worksheet)                                                                      \
    X(format_set_bold)                                                                             \
    X(format_set_num_format)                                                                       \
    X(format_set_num_format_index)                                                                 \
    X(format_set_align)                                                                            \
    X(format_set_text_wrap)                                                                        \
    X(worksheet_write_string)                                                                      \
    X(worksheet_write_number)                                                                      \
    X(worksheet_freeze_panes)                                                                      \
    X(worksheet_set_column)                                                                        \
    X(lxw_strerror)

// One pointer per function in TALIR_XLSX_FUNCTIONS, typed with decltype from the header's
// declaration, so a resolved symbol is called with exactly the header's signature.
struct XlsxWriter::Library {
#define TALIR_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    TALIR_XLSX_FUNCTIONS(TALIR_XLSX_POINTER)
#undef TALIR_XLSX_POINTER
    QString error; // empty once every function is found
};

namespace {

// Loaded once and kept for the life of the program.
const XlsxWriter::Library& library() {
    // A function-local static is initialised once. A failed load is kept as well, so later
    // workbooks report the same error without trying to load again.
    static const XlsxWriter::Library loaded = [] {
        XlsxWriter::Library functions;
#ifdef TALIR_XLSXWRITER_LINKED
        // Linked into the program, as the Windows build links every library.
#define TALIR_XLSX_TAKE(name) functions.name = &::name;
        // In the linked build each address is taken directly, and error stays empty.
        TALIR_XLSX_FUNCTIONS(TALIR_XLSX_TAKE)
#undef TALIR_XLSX_TAKE
        return functions;
#else
        // The file name carries LXW_SOVERSION from the included header, so the library loaded is
        // of the version the pointers were typed against.
        QLibrary file(QStringLiteral("libxlsxwriter.so." LXW_SOVERSION));
        if (!file.load()) {
            functions.error = file.errorString();
            return functions;
        }
// A missing symbol leaves its pointer null. Only the first missing name goes into error, and any
// non-empty error makes open() refuse the table, so a null pointer is never called.
#define TALIR_XLSX_RESOLVE(name)                                                                   \
    functions.name = reinterpret_cast<decltype(functions.name)>(file.resolve(#name));              \
    if (!functions.name && functions.error.isEmpty())                                              \
        functions.error = QStringLiteral("%1 has no function %2").arg(file.fileName(), #name);
        TALIR_XLSX_FUNCTIONS(TALIR_XLSX_RESOLVE)
#undef TALIR_XLSX_RESOLVE
        return functions;
#endif
    }();
    return loaded;
}

// Width in characters of the longest line, counted in UTF-16 units: "ab\ncdef" gives 4. It is used
// as an estimate in Excel's column-width units.
double textWidth(const QString& text) {
    qsizetype widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest = std::max(widest, line.size());
    return static_cast<double>(widest);
}

} // namespace

XlsxWriter::XlsxWriter(const WriterSettings& settings) : settings_(settings) {}

// A writer destroyed before finish() succeeded leaves no workbook open and no temporary file
// behind.
XlsxWriter::~XlsxWriter() {
    discard();
}

// Both guards are reset, so a second call does nothing; failure paths and the destructor may both
// call it.
void XlsxWriter::discard() {
    if (workbook_) {
        // Closing is the only way to free the workbook; its file is removed.
        const CNumericScope numbers;
        lxw_->workbook_close(workbook_);
        workbook_ = nullptr;
    }
    // finish() clears temporaryPath_ once the file has taken the target's name, so a later call
    // never removes the written book.
    if (!temporaryPath_.isEmpty()) {
        QFile::remove(temporaryPath_);
        temporaryPath_.clear();
    }
}

bool XlsxWriter::copyInto() {
    QFile book(temporaryPath_);
    OutputFile target(settings_.path);
    QString reason;
    // The copy goes through OutputFile: open, write in pieces, then commit; cancel() undoes a
    // target left half written.
    bool copied = book.open(QIODevice::ReadOnly) && target.open(reason);
    while (copied && !book.atEnd()) {
        // Pieces of 1 MiB. An empty read before atEnd() is a read error and stops the loop as a
        // failure.
        const QByteArray bytes = book.read(1 << 20);
        copied = !bytes.isEmpty() && target.write(bytes, reason);
    }
    copied = copied && target.commit(reason);
    if (!copied) {
        // An empty reason means the temporary file could not be opened or read, since OutputFile
        // fills reason on its own failures; EIO's system text is given then.
        error_ = failure(reason.isEmpty() ? systemReason(EIO) : reason);
        target.cancel();
    }
    book.close();
    // The temporary file is removed whether or not the copy succeeded; workbook_ is already null
    // here.
    discard();
    return copied;
}

QString XlsxWriter::failure(const QString& reason) const {
    return QStringLiteral("не удалось записать %1: %2")
        .arg(QDir::toNativeSeparators(settings_.path), reason);
}

// Always returns false, so callers can write return failed(...). errnum is the errno saved right
// after workbook_close, or 0 where nothing set it.
bool XlsxWriter::failed(int error, int errnum) {
    switch (error) {
    // Writing the zip beside the target or its temporary parts: the
    // system's reason is the one to tell.
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        error_ =
            failure(errnum != 0 ? systemReason(errnum) : QStringLiteral("ошибка записи файла"));
        break;
    // Other codes are the library's own, told in its words through lxw_strerror.
    default:
        error_ =
            failure(QStringLiteral("ошибка библиотеки libxlsxwriter: %1")
                        .arg(QString::fromUtf8(lxw_->lxw_strerror(static_cast<lxw_error>(error)))));
    }
    return false;
}

bool XlsxWriter::open() {
    // The path "-" is refused before the library is loaded, since the book must go to a named
    // file.
    if (settings_.path == QLatin1String("-")) {
        error_ = QStringLiteral("книгу XLSX можно записать только в файл (-o ФАЙЛ)");
        return false;
    }
    // lxw_ points into the static table, which lives for the whole program.
    if (const Library& functions = library(); functions.error.isEmpty()) {
        lxw_ = &functions;
    } else {
        error_ = failure(
            QStringLiteral("не загружается библиотека libxlsxwriter: %1").arg(functions.error));
        return false;
    }
    // A non-empty text from outputRefusal is the reason this path cannot be written; devices and
    // pipes are let through with Streams::Allowed.
    if (const QString refusal = outputRefusal(settings_.path, OutputFile::Streams::Allowed);
        !refusal.isEmpty()) {
        error_ = failure(refusal);
        return false;
    }
    // The zip is made beside the file and renamed over it when whole; for
    // a device or a pipe it is made in the temporary folder and copied in.
    const platform::NodeKind kind = platform::nodeAt(settings_.path).kind;
    // For these targets, renaming over the node would replace it rather than write into it, so the
    // book is copied in instead.
    straight_ = kind == platform::NodeKind::CharacterDevice || kind == platform::NodeKind::Fifo;
    const QFileInfo target(settings_.path);
    const QString folder = straight_ ? QDir::tempPath() : target.absolutePath();
    // For dir/book.xlsx the name is dir/.book.xlsx.XXXXXX, with the X's replaced. Because it sits
    // in the same folder, the rename in finish() does not cross file systems.
    QTemporaryFile temporary(folder + QLatin1Char('/') + QLatin1Char('.') + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    // The file must outlive this object, which closes below; finish() renames it and discard()
    // removes it.
    temporary.setAutoRemove(false);
    // Cleared so that a failure is not explained by a stale errno left from earlier calls.
    errno = 0;
    if (!temporary.open()) {
        error_ = failure(fileErrorText(temporary));
        return false;
    }
    // QTemporaryFile creates its file readable by the owner only; after the rename this file is
    // the target, so it is given the usual rw-r--r--.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporaryPath_ = temporary.fileName();
    // Closed here because workbook_new opens the path itself by name.
    temporary.close();

    // workbook_new can fail without setting errno; a 0 here gives the generic text instead.
    errno = 0;
    workbook_ = lxw_->workbook_new(QFile::encodeName(temporaryPath_).constData());
    if (!workbook_) {
        error_ = failure(errno != 0 ? systemReason(errno) : QStringLiteral("ошибка записи файла"));
        return false;
    }
    // Formats belong to the workbook and are freed when it closes.
    bold_ = lxw_->workbook_add_format(workbook_);
    lxw_->format_set_bold(bold_);
    count_ = lxw_->workbook_add_format(workbook_);
    lxw_->format_set_num_format(count_, "0");
    millimetres_ = lxw_->workbook_add_format(workbook_);
    // "General" shows only as many decimals as each value needs.
    lxw_->format_set_num_format(millimetres_, "General");
    figure_ = lxw_->workbook_add_format(workbook_);
    lxw_->format_set_num_format(figure_, "0.0000");
    wrap_ = lxw_->workbook_add_format(workbook_);
    lxw_->format_set_text_wrap(wrap_);
    // The reader's own short date: 13.12.2026 in a Russian Excel.
    date_ = lxw_->workbook_add_format(workbook_);
    lxw_->format_set_num_format_index(date_, 14);
    lxw_->format_set_align(date_, LXW_ALIGN_LEFT);

    // Sheets appear in the order they are added, so "Проект" comes first, and only when a project
    // header was given.
    if (!settings_.project.isEmpty() && !writeProject())
        return false;

    openings_.sheet = lxw_->workbook_add_worksheet(workbook_, "Проемы");
    openings_.columns = &openingColumns(settings_.audience);
    order_.sheet = lxw_->workbook_add_worksheet(workbook_, "Заказ");
    order_.columns = &orderColumns(settings_.audience);
    // Both headers must be written before any row, since writeHeader sizes widths and sets the
    // first data row to 1.
    return writeHeader(openings_) && writeHeader(order_);
}

bool XlsxWriter::writeProject() {
    // Excel's day numbers count from 30 December 1899.
    const QDate excelEpoch(1899, 12, 30);
    lxw_worksheet* sheet = lxw_->workbook_add_worksheet(workbook_, "Проект");
    lxw_row_t row = 0;
    double captions = 0;
    double values = 0;
    // Blank fields are skipped, so the written fields lie on consecutive rows with no gaps.
    for (const ProjectHeaderField& field : kProjectHeaderFields) {
        const QString& text = settings_.project.*field.text;
        if (text.trimmed().isEmpty())
            continue;
        const QString caption = QString::fromUtf8(field.caption);
        lxw_error error =
            lxw_->worksheet_write_string(sheet, row, 0, cellText(caption).constData(), bold_);
        if (error != LXW_NO_ERROR)
            return failed(error, 0);
        captions = std::max(captions, textWidth(caption));
        // A date that is a day is written as one, to sort and count with;
        // any other text as the user wrote it.
        const QDate day = field.text == &ProjectHeader::date ? projectDate(text) : QDate();
        if (day.isValid()) {
            error = lxw_->worksheet_write_number(
                sheet, row, 1, static_cast<double>(excelEpoch.daysTo(day)), date_);
            // A date is given 10 characters, the length of a date such as 13.12.2026.
            values = std::max(values, 10.0);
        } else {
            const double width = textWidth(text);
            error = lxw_->worksheet_write_string(
                sheet, row, 1, cellText(text).constData(),
                text.contains(QLatin1Char('\n')) || width > 80 ? wrap_ : nullptr);
            values = std::max(values, width);
        }
        if (error != LXW_NO_ERROR)
            return failed(error, 0);
        ++row;
    }
    lxw_->worksheet_set_column(sheet, 0, 0, captions + 2, nullptr);
    // Value column: the widest value plus 2, kept between 12 and 82, e.g. a widest value of 5
    // gives 12.
    lxw_->worksheet_set_column(sheet, 1, 1, std::clamp(values + 2, 12.0, 82.0), nullptr);
    return true;
}

lxw_format* XlsxWriter::numberFormat(CellKind kind) const {
    switch (kind) {
    case CellKind::Count:
        return count_;
    case CellKind::Millimetres:
    case CellKind::Text: // a typed size or flow
        // Text cells of a Fixed4 kind share "General" with millimetres.
        return millimetres_;
    case CellKind::Figure:
        return figure_;
    }
    return nullptr;
}

bool XlsxWriter::writeHeader(Sheet& sheet) {
    // Each column's width starts as its title's width; writeRow only ever widens it.
    sheet.widths.assign(sheet.columns->size(), 0);
    for (std::size_t c = 0; c < sheet.columns->size(); ++c) {
        const QString& name = (*sheet.columns)[c].title(settings_.audience);
        const lxw_error error = lxw_->worksheet_write_string(
            sheet.sheet, 0, static_cast<lxw_col_t>(c), cellText(name).constData(), bold_);
        if (error != LXW_NO_ERROR)
            return failed(error, 0);
        sheet.widths[c] = textWidth(name);
    }
    // Freezes everything above row 1, so the header stays in view while scrolling.
    lxw_->worksheet_freeze_panes(sheet.sheet, 1, 0);
    sheet.row = 1;
    return true;
}

bool XlsxWriter::writeRow(Sheet& sheet, const std::vector<CellValue>& cells,
                          lxw_format* textFormat) {
    // The header takes index 0, so indices 1 to 1,048,575 are data and the message names 1,048,575
    // rows.
    if (sheet.row >= kMaxRows) {
        error_ = failure(QStringLiteral("на листе Excel не больше %1 строк").arg(kMaxRows - 1));
        return false;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        const CellValue& cell = cells[c];
        lxw_error error = LXW_NO_ERROR;
        double width = 0;
        if (const auto* text = std::get_if<QString>(&cell)) {
            // An empty text is not written at all, leaving the cell blank and the width unchanged.
            if (text->isEmpty())
                continue;
            error = lxw_->worksheet_write_string(
                sheet.sheet, sheet.row, column, cellText(*text).constData(),
                text->contains(QLatin1Char('\n')) ? wrap_ : textFormat);
            width = textWidth(*text);
        } else if (const auto* count = std::get_if<std::int64_t>(&cell)) {
            error = lxw_->worksheet_write_number(sheet.sheet, sheet.row, column,
                                                 static_cast<double>(*count), count_);
            // Width of the count as printed: -1200 gives 5.
            width = static_cast<double>(QString::number(*count).size());
        } else if (const auto* value = std::get_if<core::Fixed4>(&cell)) {
            // A Fixed4 value takes its format from its column's kind; Figure columns get 2 extra
            // characters of width.
            const CellKind kind = (*sheet.columns)[c].kind;
            error = lxw_->worksheet_write_number(sheet.sheet, sheet.row, column, value->toDouble(),
                                                 numberFormat(kind));
            width = static_cast<double>(decimalText(*value, QLatin1Char('.')).size()) +
                    (kind == CellKind::Figure ? 2 : 0);
        }
        if (error != LXW_NO_ERROR)
            return failed(error, 0);
        sheet.widths[c] = std::max(sheet.widths[c], width);
    }
    // The row advances even when every cell was empty, so the sheet keeps one sheet row per call.
    ++sheet.row;
    return true;
}

bool XlsxWriter::write(const OpeningRow& row) {
    return writeRow(openings_, openingCells(row, settings_.audience, settings_.locale), nullptr);
}

bool XlsxWriter::finish(const Order& order) {
    for (std::size_t i = 0; i < order.lines().size(); ++i)
        if (!writeRow(order_, orderCells(order, i), nullptr))
            return false;
    if (!writeRow(order_, totalCells(order.totals(), settings_.audience), bold_))
        return false;
    // Widths are known only once every row is written: each is padded by 2 and kept between 6 and
    // 80, so 3 gives 6 and 100 gives 80.
    for (Sheet* sheet : {&openings_, &order_})
        for (std::size_t c = 0; c < sheet->widths.size(); ++c)
            lxw_->worksheet_set_column(sheet->sheet, static_cast<lxw_col_t>(c),
                                       static_cast<lxw_col_t>(c),
                                       std::clamp(sheet->widths[c] + 2, 6.0, 80.0), nullptr);
    // The numbers are printed into the sheets' XML as the workbook closes.
    errno = 0;
    // workbook_close frees the workbook whether or not it succeeds, so workbook_ is set to null
    // before the error is checked and discard() does not close it again.
    const lxw_error error = [this] {
        const CNumericScope numbers;
        return lxw_->workbook_close(workbook_);
    }();
    // Saved at once, before discard() or anything else can change errno.
    const int reason = errno;
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR) {
        discard();
        return failed(error, reason);
    }
    if (straight_) {
        if (!copyInto())
            return false;
    } else if (std::rename(QFile::encodeName(temporaryPath_).constData(),
                           QFile::encodeName(settings_.path).constData()) != 0) {
        error_ = failure(systemReason(errno));
        discard();
        return false;
    }
    // After the rename or copyInto() there is nothing left to remove, so the destructor's
    // discard() leaves the written file alone.
    temporaryPath_.clear();
    // The path is recorded only once the book is complete under its name.
    written_ << settings_.path;
    return true;
}

} // namespace talir::orders
