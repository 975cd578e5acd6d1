/*
 * Reads a delimited list from a QIODevice in 64 KiB chunks, guessing the text encoding and the
 * field separator as it goes. readBytesLine splits the raw bytes at LF, CRLF or CR, and readLine
 * decodes each line. The encoding settles on UTF-8 after a byte order mark or a non-ASCII line
 * that decodes as UTF-8, and on Windows-1251 after a line that fails UTF-8. next parses one
 * record, whose quoted fields may span lines. Once error_ holds text, readLine returns nothing, so
 * a failure ends the reading.
 */
#include "csvsource.h"

#include <QStringDecoder>

#include <array>

namespace talir::orders {
namespace {

constexpr qsizetype kChunk = 64 * 1024;

// Windows-1251 from 0x80 to 0xBF (0x98, which the code page leaves out, as
// U+0098, as ICU reads it); 0xC0..0xFF are А..я in order.
constexpr std::array<char16_t, 64> kWindows1251High{
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457'};

// An ASCII-only line reads the same in both encodings, so it leaves the encoding undecided.
bool ascii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The separator the header row uses most, quoted text left out: a
// spreadsheet in a Russian locale writes ";" because its decimal separator
// is ",", and a tab is what a copy from a spreadsheet gives.
QChar separatorOf(const QString& line) {
    qsizetype semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char('\t'))
            ++tabs;
    }
    if (tabs > semicolons && tabs > commas)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

// One character per byte: bytes below 0x80 stay as they are, 0x80 to 0xBF go through the table,
// and 0xC0 to 0xFF map to U+0410 plus the offset, so 0xFF gives U+044F.
QString fromWindows1251(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte < 0x80   ? QChar(byte)
                 : byte < 0xC0 ? QChar(kWindows1251High[byte - 0x80])
                               : QChar(char16_t(0x0410 + (byte - 0xC0)));
    }
    return text;
}

// A leading apostrophe is dropped only before one of these characters: "'=A1" becomes "=A1", while
// "'abc" and a lone "'" stay as they are.
QString withoutFormulaGuard(const QString& field) {
    if (field.size() >= 2 && field[0] == QLatin1Char('\'') &&
        QStringView(u"=+-@\t\r").contains(field[1]))
        return field.mid(1);
    return field;
}

CsvSource::CsvSource(QIODevice& device) : device_(device) {}

// The bytes of one line without its line end (LF, CRLF or CR), or nothing
// at the end of the text.
std::optional<QByteArray> CsvSource::readBytesLine() {
    // scanned marks where the search for a line end resumes, so bytes already searched are not
    // searched again after more are read.
    qsizetype scanned = position_;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = scanned; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\n' || buffer_[i] == '\r') {
                end = i;
                break;
            }
        }
        // A CR as the last byte read may be the first half of a CRLF.
        if (end >= 0 && !(buffer_[end] == '\r' && end + 1 == buffer_.size() && !atEnd_)) {
            QByteArray line = buffer_.mid(position_, end - position_);
            position_ = end + 1;
            // The LF of a CRLF is skipped with its CR, so the pair ends one line and not two.
            if (buffer_[end] == '\r' && position_ < buffer_.size() && buffer_[position_] == '\n')
                ++position_;
            ++lineNumber_;
            return line;
        }
        scanned = end >= 0 ? end : buffer_.size();
        // Only the unread bytes count toward the limit. The error names the line being read, one
        // past the last returned.
        if (buffer_.size() - position_ > kMaxLineBytes) {
            fail(lineNumber_ + 1, QStringLiteral("строка длиннее %1 МБ — это не список проемов")
                                      .arg(kMaxLineBytes >> 20));
            return std::nullopt;
        }
        // At the end, bytes left without a line end are the last line; with nothing left there is
        // no line.
        if (atEnd_) {
            if (position_ >= buffer_.size())
                return std::nullopt;
            QByteArray line = buffer_.mid(position_);
            position_ = buffer_.size();
            ++lineNumber_;
            return line;
        }
        // Keep only what is not yet read before reading on.
        if (position_ > 0) {
            buffer_.remove(0, position_);
            scanned -= position_;
            position_ = 0;
        }
        const QByteArray chunk = device_.read(kChunk);
        // An empty read ends the input, after which the remaining bytes are returned as they are.
        if (chunk.isEmpty())
            atEnd_ = true;
        buffer_ += chunk;
    }
}

std::optional<QString> CsvSource::readLine() {
    if (!error_.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> bytes = readBytesLine();
    if (!bytes)
        return std::nullopt;
    // A byte order mark is looked for only on the first line; it settles UTF-8 and is removed from
    // the text.
    if (lineNumber_ == 1 && bytes->startsWith("\xEF\xBB\xBF")) {
        byteOrderMark_ = true;
        encoding_ = Encoding::Utf8;
        bytes->remove(0, 3);
    }
    if (encoding_ == Encoding::Windows1251)
        return fromWindows1251(*bytes);
    // A stateless decoder per line, so an error on one line does not carry into the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (!decoder.hasError()) {
        if (encoding_ == Encoding::Undecided && !ascii(*bytes))
            encoding_ = Encoding::Utf8;
        return text;
    }
    // Once earlier lines were UTF-8, an undecodable line is an error rather than a switch of
    // encoding.
    if (encoding_ == Encoding::Utf8) {
        fail(lineNumber_, QStringLiteral("текст не в кодировке UTF-8, хотя строки до нее в ней"));
        return std::nullopt;
    }
    // The encoding changes only while no earlier line held anything but ASCII, so no text already
    // returned would read differently; this line and all later ones are read as Windows-1251.
    encoding_ = Encoding::Windows1251;
    return fromWindows1251(*bytes);
}

// mayBeHeader sets the separator from this line, unless a "sep=" line has named it.
std::optional<ListRecord> CsvSource::next(bool mayBeHeader) {
    std::optional<QString> text = readLine();
    if (!text)
        return std::nullopt;
    // Excel's own line naming the separator ("sep=;") stands before the header.
    if (lineNumber_ == 1 && text->size() == 5 && text->startsWith(QLatin1String("sep="))) {
        separator_ = text->back();
        separatorNamed_ = true;
        text = readLine();
        if (!text)
            return std::nullopt;
    }
    if (mayBeHeader && !separatorNamed_)
        separator_ = separatorOf(*text);
    ListRecord record{.line = lineNumber_, .fields = {}, .numbers = {}, .problem = {}};
    QString field;
    qsizetype recordSize = text->size();
    bool quoted = false;      // inside quotes
    bool afterQuote = false;  // the field's closing quote was read
    bool fieldQuoted = false; // the field began with a quote
    // Every field, quoted or not, passes through withoutFormulaGuard.
    const auto endField = [&] {
        record.fields << withoutFormulaGuard(field);
        field.clear();
        afterQuote = fieldQuoted = false;
    };
    for (;;) {
        const QString& line = *text;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else if (c == separator_) {
                endField();
            } else if (c == QLatin1Char('"') && field.isEmpty() && !fieldQuoted) {
                quoted = fieldQuoted = true;
            } else {
                // Text after a closing quote is kept in the field, and the record notes only the
                // first such field: "ab"c gives field abc and a problem for field 1.
                if (afterQuote && record.problem.isEmpty())
                    record.problem = QStringLiteral("текст после закрывающей кавычки поля %1")
                                         .arg(record.fields.size() + 1);
                field += c;
            }
        }
        if (!quoted)
            break;
        // A line break inside quotes belongs to the field.
        text = readLine();
        if (!text) {
            fail(record.line, QStringLiteral("кавычка поля не закрыта"));
            return std::nullopt;
        }
        // Counts characters over all the record's lines and compares them with the byte limit.
        recordSize += text->size();
        if (recordSize > kMaxLineBytes) {
            fail(record.line, QStringLiteral("поле в кавычках длиннее %1 МБ — это не список "
                                             "проемов")
                                  .arg(kMaxLineBytes >> 20));
            return std::nullopt;
        }
        // Each line break inside quotes becomes a single '\n', whatever line end the file used.
        field += QLatin1Char('\n');
    }
    // The last field is always ended, so "a;b;" gives three fields, the last one empty.
    endField();
    return record;
}

} // namespace talir::orders
