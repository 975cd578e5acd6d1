#pragma once

// The order list on paper: the openings' table (its header repeated on
// every page), the aggregated order and the totals, then, where asked for,
// the order sheet of each composite opening, each from a page of its own;
// every page with the title block and "Лист N из M" over the whole document.

#include "documentpages.h"
#include "orders/order.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace talir::drawings {

struct OrderListDocument {
    const std::vector<orders::OpeningRow>& rows;
    const orders::Order& order;
    orders::ProjectHeader project;
    QLocale locale; // the notation the rows were calculated in and numbers are written in
    QDate date;
    bool sheets = true;
};

// The title block of the list's pages.
DocumentTitle orderListTitle(const OrderListDocument& document);

// The list laid out on its pages.
void layOutOrderList(DocumentPages& pages, const OrderListDocument& document);

// Paints onto a printer, its preview or a PDF writer as it is set up, the A4
// page fitted into the device's page. Returns the number of pages, 0 when
// the device cannot be painted or `progress` stopped it.
int paintOrderList(QPagedPaintDevice& device, const OrderListDocument& document,
                   const Progress& progress = {});

// Writes the document as an A4 PDF, whole or not at all (a stopped one
// leaves no file).
bool writeOrderListPdf(const QString& path, const OrderListDocument& document, QString& error,
                       const Progress& progress = {});

} // namespace talir::drawings
