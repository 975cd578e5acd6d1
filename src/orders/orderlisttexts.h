#pragma once

#include "opening.h"
#include "order.h"

#include <QChar>
#include <QString>
#include <QStringList>

// What the order list shows, as texts: the openings' table, the aggregated
// order and the totals, the same on the screen, on paper and in PDF.
// Numbers take the decimal point given (the user's locale).
namespace talir::orders {

enum class ListColumn { Mark, Type, A, B, Q, Order, Count, Mass, Pressure, Throw };
inline constexpr int kListColumns = 10;

enum class OrderColumn { Product, Count, UnitMass, Mass };
inline constexpr int kOrderColumns = 4;

QString listHeader(ListColumn column);
// The order line(s) one per line; instead of them the window's message for
// an opening that needs no order, or why the line could not be calculated.
QString listCell(const OpeningRow& row, ListColumn column, QChar decimalPoint);

QString orderHeader(OrderColumn column);
QString orderCell(const OrderLine& line, OrderColumn column, QChar decimalPoint);

// "Проемов: 3, составных: 2. Секций: 7, масса 140.2 кг".
QString totalsText(const Totals& totals, QChar decimalPoint);

// The grille type of the opening as the user names it: "ПТ-Д6 с сеткой",
// "ПТ-Ф1"; the window name for a window the tool does not know.
QString typeName(const Opening& opening);

} // namespace talir::orders
