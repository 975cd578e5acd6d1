#pragma once

// The order sheet of one composite opening, a document for the customer:
// the inputs with their units, the products to order, every figure once
// with its caption in words, its value in the locale's notation and its
// unit, the footnote on the reference sizes, and the section's sketch at a
// stated standard scale (for ПТ-ЛД the strip with its widths). Built from
// the numbers of the result, never from the texts of the window.

#include "documentpages.h"
#include "orders/opening.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace talir::drawings {

struct SheetLine {
    QString caption;
    QString value;
    QString unit;
};

struct OrderSheetContent {
    QString heading;     // "ТАЛИР ПТ-Д5, проем 101-3"
    QString sectionName; // "ПТ-Д5 1223x600", the sketch's caption and file names
    std::vector<SheetLine> inputs;
    std::vector<QStringList> products; // product, count, free area, unit mass, mass
    std::vector<SheetLine> figures;
    QString footnote;
};

// nullopt unless the row's result is composite. Numbers in the notation of
// `locale`, the one the row was calculated in.
std::optional<OrderSheetContent> orderSheetContent(const orders::OpeningRow& row,
                                                   const QLocale& locale);

// A value with `decimals` decimals in the locale's notation, without group
// separators: "1277,5", "0,3346".
QString documentNumber(double value, int decimals, const QLocale& locale);

// The sheet of a composite opening laid out from a new page on; nothing for
// another row.
void layOutOrderSheet(DocumentPages& pages, const orders::OpeningRow& row, const QLocale& locale);

// The sheet alone as a document (its title block says "ЛИСТ ЗАКАЗА").
DocumentTitle orderSheetTitle(const orders::ProjectHeader& project, const QDate& date);

// Paints the sheet of one opening onto a printer or its preview; the
// number of pages, 0 for a row without a composite result.
int paintOrderSheet(QPagedPaintDevice& device, const orders::OpeningRow& row,
                    const orders::ProjectHeader& project, const QLocale& locale, const QDate& date);

// The sheet as an A4 PDF, written whole or not at all; false with `error`
// set (the reason; the caller names the file) for a row without a composite
// result or a file that cannot be written.
bool writeOrderSheetPdf(const QString& path, const orders::OpeningRow& row,
                        const orders::ProjectHeader& project, const QLocale& locale,
                        const QDate& date, QString* error);

} // namespace talir::drawings
