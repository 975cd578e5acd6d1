#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Where a list of openings comes from: the rows of a table, one at a time,
// as texts. A CSV text is one table; a workbook has one table per sheet.
namespace talir::orders {

// The longest line (or quoted record) a list may hold, and the most a
// workbook's part may unpack to: far beyond any list of openings, small
// enough that a hostile file cannot exhaust memory.
inline constexpr qsizetype kMaxLineBytes = qsizetype(1) << 20;
inline constexpr std::int64_t kMaxUnpackedBytes = std::int64_t(64) << 20;
// The relationships and the workbook's list of sheets, unpacked whole: a
// workbook of a thousand sheets needs a few hundred kilobytes.
inline constexpr std::int64_t kMaxPackagePartBytes = std::int64_t(8) << 20;
// A sheet is read as it unpacks, never whole: its cap bounds the time a zip
// bomb takes, not memory (the most rows Excel holds fit well within it).
inline constexpr std::int64_t kMaxSheetBytes = std::int64_t(2) << 30;
// The most a sheet's reader may take in for one piece of its text (a cell,
// a tag, the blanks between two rows) and the longest cell (Excel's own
// limit): a longer one ends the read at once instead of filling memory.
inline constexpr std::int64_t kMaxSheetTokenBytes = std::int64_t(8) << 20;
inline constexpr qsizetype kMaxCellCharacters = 32767;

struct ListRecord {
    std::int64_t line = 0; // where the row starts: the line of the text, the row of the sheet
    QStringList fields;
    std::vector<bool> numbers; // fields that were number cells, written with a point
    QString problem;           // a field the rules of the format do not allow
};

class ListSource {
public:
    virtual ~ListSource() = default;
    // The next row of the current table; nothing at its end or when it
    // cannot be read further (error() says why). A row that may be the
    // header decides the separator of a CSV text.
    virtual std::optional<ListRecord> next(bool mayBeHeader) = 0;
    // Goes on to the next table (the next sheet); false when there is none.
    virtual bool nextTable() { return false; }
    // Where a row is, for a message: "строка 3", "лист «Проемы», строка 3".
    virtual QString place(std::int64_t line) const;
    // A sheet leaves out the empty cells at the end of a row; a CSV line
    // has every field of the header.
    virtual bool rowsMayBeShort() const { return false; }

    QString error() const { return error_; }
    QChar separator() const { return separator_; } // null for a workbook
    bool byteOrderMark() const { return byteOrderMark_; }

protected:
    void fail(std::int64_t line, const QString& message);
    void failWhole(const QString& message);

    QString error_;
    QChar separator_ = QLatin1Char(',');
    bool byteOrderMark_ = false;
};

} // namespace talir::orders
