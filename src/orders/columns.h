#pragma once

#include "order.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// The columns of the two tables an order is written as, shared by the CSV
// and XLSX writers: one row per opening, and the order with its totals.
// Each column is one row of a table: the name a script reads, the header a
// person reads, what its cells hold and where it is written.
namespace talir::orders {

// Who reads the table: a script (the batch CSV keeps its plain column names,
// window names, outcome codes and the texts as typed), or a person (Russian
// headers with units, the type as the type list names it, Russian outcomes,
// A, B and Q as numbers where they are numbers).
enum class Audience { Scripts, People };

// What a cell holds; numbers stay numbers until a writer formats them.
enum class CellKind { Text, Count, Millimetres, Figure };

using CellValue = std::variant<std::monostate, QString, std::int64_t, core::Fixed4>;

// What a cell is made from: the row, the notation it was calculated in and
// the reader.
struct CellSource {
    const OpeningRow& row;
    const QLocale& locale;
    Audience audience;
};

struct Column {
    QString name;   // for scripts: "line", "m_total", "v"
    QString header; // for people: "№", "Масса проема, кг", "v, м/с"
    CellKind kind;
    CellValue (*cell)(const CellSource&);
    bool forScripts = true;
    bool forPeople = true;

    const QString& title(Audience audience) const {
        return audience == Audience::Scripts ? name : header;
    }
};

// line, mark, window, A, B, Q, sub, outcome, message, order, three
// product_N / width_N / height_N / count_N groups (ПТ-ЛД orders up to three
// products), A1, B1, Fcc, So, m, m_total, p, L02, v; for people the same in
// Russian, the type for window and sub.
const std::vector<Column>& openingColumns(Audience audience);
std::vector<CellValue> openingCells(const OpeningRow& row, Audience audience,
                                    const QLocale& locale);

// product, count, unit_mass, mass, marks; then the totals row.
const std::vector<Column>& orderColumns(Audience audience);
std::vector<CellValue> orderCells(const Order& order, std::size_t line);
// Scripts: "total" with the sections and their mass; people: "Итого: проемов
// 12, составных 10" with the same.
std::vector<CellValue> totalCells(const Totals& totals, Audience audience);

// The outcome column of a line that could not be an opening.
QString rejectedOutcome(); // "error"

// A four-decimal value in the notation of a locale's decimal point, exact,
// without trailing zeros: "4.6739", "1277,5", "0".
QString decimalText(core::Fixed4 value, QChar decimalPoint);

} // namespace talir::orders
