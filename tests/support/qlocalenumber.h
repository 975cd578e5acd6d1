#pragma once

// The reference for the core's number reader: how the windows read a typed
// number before the core had its own reader, with QLocale. The differential
// fuzz target and the reader's test hold the two to the same answers.

#include <QLocale>
#include <QString>

#include <cmath>
#include <optional>

namespace talir::reference {

inline std::optional<double> readNumberWithQLocale(const QString& text, const QLocale& locale) {
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace talir::reference
