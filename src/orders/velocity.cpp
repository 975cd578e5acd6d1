/*
 * Reads a calculated row's Q from its text in the locale's notation and passes it, with the row's
 * result, to the core velocity formula.
 */
#include "velocity.h"

#include "coretext.h"

#include "core/numbers.h"

namespace talir::orders {

std::optional<double> freeAreaVelocity(const OpeningRow& row, const QLocale& locale) {
    if (row.rejected())
        return std::nullopt;
    const auto q = core::readNumber(toUtf8(row.opening.q), notationOf(locale));
    if (!q)
        return std::nullopt;
    return freeAreaVelocity(*q, *row.result);
}

} // namespace talir::orders
