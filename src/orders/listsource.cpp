/*
 * Formats where a row is. fail and failWhole keep only the first error; later ones are dropped.
 */
#include "listsource.h"

namespace talir::orders {

QString ListSource::place(std::int64_t line) const {
    return QStringLiteral("строка %1").arg(line);
}

void ListSource::fail(std::int64_t line, const QString& message) {
    if (error_.isEmpty())
        error_ = place(line) + QStringLiteral(": ") + message;
}

void ListSource::failWhole(const QString& message) {
    if (error_.isEmpty())
        error_ = message;
}

} // namespace talir::orders
