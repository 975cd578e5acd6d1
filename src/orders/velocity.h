#pragma once

#include "core/result.h"
#include "opening.h"

#include <QLocale>

#include <optional>

namespace talir::orders {

using core::freeAreaVelocity;

// The mean air velocity in the free area (core::freeAreaVelocity) of a
// calculated row, Q read from its text in the notation it was calculated
// in; absent for a rejected row.
std::optional<double> freeAreaVelocity(const OpeningRow& row, const QLocale& locale);

} // namespace talir::orders
