#pragma once

#include "listsource.h"

#include <QByteArray>
#include <QIODevice>

namespace talir::orders {

// A list as CSV text, as spreadsheets and people write it: fields separated
// by ";", "," or a tab (whichever the header row uses most), quoted fields
// that may hold the separator, doubled quotes and line breaks; CRLF, LF or
// CR line ends; Excel's "sep=;" line before the header names the separator;
// UTF-8 with or without a byte-order mark, or Windows-1251
// (what Excel writes on a Russian Windows) when the bytes are not UTF-8. A
// field that begins with an apostrophe before "=", "+", "-", "@", a tab or a
// CR is read without the apostrophe, which our CSV puts there so that a
// spreadsheet does not take the field for a formula.
class CsvSource : public ListSource {
public:
    explicit CsvSource(QIODevice& device);
    std::optional<ListRecord> next(bool mayBeHeader) override;

private:
    enum class Encoding { Undecided, Utf8, Windows1251 };
    std::optional<QByteArray> readBytesLine();
    std::optional<QString> readLine();

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool atEnd_ = false;
    std::int64_t lineNumber_ = 0;
    Encoding encoding_ = Encoding::Undecided;
    bool separatorNamed_ = false;
};

// Windows-1251 bytes as text. Written out, not taken from Qt: Qt reads this
// code page only where it is built with ICU.
QString fromWindows1251(QByteArrayView bytes);

// The field as its writer meant it: without the apostrophe that guards a
// formula-like text.
QString withoutFormulaGuard(const QString& field);

} // namespace talir::orders
