#pragma once

#include "opening.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <vector>

// The order list as the program kept it before projects (read by the
// project reader, which turns it into a project; written here for tests):
//   {"format": "talir-order-list", "version": 1, "locale": "ru_RU",
//    "openings": [{"mark": "1", "window": "PTD5", "a": "2000", "b": "1500",
//                  "q": "1000", "sub": ""}, ...]}
// Only what the user entered is kept, the input texts as typed in the notation
// of "locale"; results are calculated again when the list is read, so that a
// list always shows what the calculations of this version give.
namespace talir::orders {

inline constexpr int kOrderListVersion = 1;

QByteArray orderListJson(const std::vector<OpeningRow>& rows, const QLocale& locale);

// A number typed in one locale's notation as the other would type it
// ("1,5" -> "1.5"); a text that is no number there stays as it is.
QString renotated(const QString& text, const QLocale& from, const QLocale& to);

} // namespace talir::orders
