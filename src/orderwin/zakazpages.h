#pragma once

#include "orders/orderlist.h"

#include <QChar>
#include <QDate>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace talir::app {

// The order list on paper: pages of the openings' table (its header
// repeated on every page), then the aggregated order and the totals, each
// page with the title, the date and its number. After them, one page per
// composite opening where a sheet painter is given.
struct OrderListDocument {
    const orders::OrderList& list;
    QChar decimalPoint;
    QDate date;
    // Paints the sheet of one opening into the page rectangle (device
    // units); empty: the document ends with the order.
    std::function<void(QPainter&, const QRectF& page, const orders::OpeningRow&)> openingSheet = {};
};

// Paints onto a printer or a PDF writer as it is set up (A4 portrait is
// what the tool proposes). Returns the number of pages.
int paintOrderList(QPagedPaintDevice& device, const OrderListDocument& document);

// Writes the document as an A4 PDF, whole or not at all.
bool writeOrderListPdf(const QString& path, const OrderListDocument& document, QString& error);

} // namespace talir::app
