#pragma once

// Where Qt meets the toolkit-free core: the core's UTF-8 texts become
// QStrings, typed texts become UTF-8, and a QLocale becomes the notation in
// which the core reads and writes numbers.

#include "core/numbers.h"

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

namespace talir {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toUtf8(const QString& text) {
    return text.toStdString();
}

// The decimal separator, digits, signs and exponent mark of a locale.
inline core::Notation notationOf(const QLocale& locale) {
    return {.decimalPoint = toUtf8(locale.decimalPoint()),
            .zeroDigit = toUtf8(locale.zeroDigit()),
            .minusSign = toUtf8(locale.negativeSign()),
            .plusSign = toUtf8(locale.positiveSign()),
            .exponential = toUtf8(locale.exponential())};
}

} // namespace talir
