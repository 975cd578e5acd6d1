#pragma once

// The order sheet of one composite opening: one A4 portrait page with the
// maker's logo, the grille type, the date, the inputs, the order line(s),
// the figures with their captions and units, and the section's sketch to a
// standard scale with its four sizes (for ПТ-ЛД the strip with its widths).

#include "orders/opening.h"

#include <QDate>
#include <QRectF>
#include <QString>

class QPainter;

namespace talir::drawings {

// Paints the order sheet of one composite opening into `page` (device units
// of the painter); the page is taken as A4 portrait, however many device
// units it has. Paints nothing for a row without a composite result.
void paintOrderSheet(QPainter& painter, const QRectF& page, const orders::OpeningRow& row,
                     const QDate& date);

// One A4 portrait page, written whole or not at all; false with `error` set
// for a row without a composite result or a file that cannot be written.
bool writeOrderSheetPdf(const QString& path, const orders::OpeningRow& row, const QDate& date,
                        QString* error);

} // namespace talir::drawings
