#pragma once

#include "core/result.h"
#include "opening.h"

#include <QLocale>

#include <optional>

namespace talir::orders {

// The mean air velocity in the free area of all sections of an opening,
// v = Q / (3600 · Fс.с.общ) in m/s: the figure an engineer measures with an
// anemometer at commissioning. Absent unless Q > 0 and the outcome has a
// total free area (So) above zero.
std::optional<double> freeAreaVelocity(double q, const core::Result& result);

// The same for a calculated row, Q read from its text in the notation it
// was calculated in; absent for a rejected row.
std::optional<double> freeAreaVelocity(const OpeningRow& row, const QLocale& locale);

} // namespace talir::orders
