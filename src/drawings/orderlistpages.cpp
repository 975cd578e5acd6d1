/*
 * Lays out the order list: a table with one row per opening, the aggregated order table and a
 * totals paragraph. When the document asks for sheets, it adds the order sheet of each composite
 * opening, each starting on a new page. paintOrderList and writeOrderListPdf both hand
 * layOutOrderList to paintDocument or writeDocumentPdf as the layout callback, with the title
 * block from orderListTitle, and pass the progress through. Tables are PageTable values holding
 * column headers, shares and number flags, rows of ready-made strings, and the text and header
 * heights in millimetres.
 */
#include "orderlistpages.h"

#include <QPagedPaintDevice>

#include "orders/orderlisttexts.h"
#include "orders/velocity.h"
#include "ordersheet.h"

namespace talir::drawings {
namespace {

using orders::ListColumn;

// An absent value gives an empty string and so a blank cell; a present one is written with four
// decimals in the document's locale.
QString fixed4(const std::optional<core::Fixed4>& value, const QLocale& locale) {
    return value ? documentNumber(value->toDouble(), 4, locale) : QString();
}

PageTable openingsTable(const OrderListDocument& document) {
    const auto header = [](ListColumn column) { return orders::listHeader(column); };
    // The first six columns are filled from orders::listCell; the last five carry the results and
    // are filled only for composite rows.
    PageTable table{.columns = {{.header = header(ListColumn::Mark), .share = 8},
                                {.header = header(ListColumn::Type), .share = 4},
                                {.header = header(ListColumn::A), .share = 2, .number = true},
                                {.header = header(ListColumn::B), .share = 2, .number = true},
                                {.header = QStringLiteral("Q, м³/ч"), .share = 2, .number = true},
                                {.header = header(ListColumn::Order), .share = 40},
                                {.header = header(ListColumn::Count), .share = 1, .number = true},
                                {.header = header(ListColumn::Mass), .share = 3, .number = true},
                                {.header = QStringLiteral("Δp, Па"), .share = 3, .number = true},
                                {.header = QStringLiteral("L0,2, м"), .share = 3, .number = true},
                                {.header = QStringLiteral("v, м/с"), .share = 2, .number = true}},
                    .rows = {},
                    .textMm = 2.6,
                    .headerMm = 2.4};
    const QLocale& locale = document.locale;
    for (const orders::OpeningRow& row : document.rows) {
        const auto cell = [&row](ListColumn column) {
            return orders::listCell(row, column, QLatin1Char('.'));
        };
        QStringList cells{cell(ListColumn::Mark), cell(ListColumn::Type), cell(ListColumn::A),
                          cell(ListColumn::B),    cell(ListColumn::Q),    cell(ListColumn::Order)};
        // rejected() is tested first because result is dereferenced only after it. Rows that are
        // not composite carry just the first six cells.
        const bool composite = !row.rejected() && row.result->outcome == core::Outcome::Composite;
        if (composite) {
            const core::Result& result = *row.result;
            const auto v = orders::freeAreaVelocity(row, locale);
            // Δp and L0,2 stay blank when the result does not show flow, and v stays blank when
            // freeAreaVelocity gives no value.
            cells << QString::number(orders::sectionCount(result))
                  << documentNumber(orders::sectionsMass(result).toDouble(), 4, locale)
                  << (result.flowShown ? fixed4(result.figures.p, locale) : QString())
                  << (result.flowShown ? fixed4(result.figures.L02, locale) : QString())
                  << (v ? documentNumber(*v, 2, locale) : QString());
        }
        table.rows.push_back(cells);
    }
    return table;
}

PageTable orderTable(const OrderListDocument& document) {
    const auto header = [](orders::OrderColumn column) { return orders::orderHeader(column); };
    PageTable table{
        .columns = {{.header = header(orders::OrderColumn::Product), .share = 40},
                    {.header = header(orders::OrderColumn::Count), .share = 5, .number = true},
                    {.header = header(orders::OrderColumn::UnitMass), .share = 5, .number = true},
                    {.header = header(orders::OrderColumn::Mass), .share = 5, .number = true}},
        .rows = {},
        .textMm = 2.8,
        .headerMm = 2.6};
    // There is one row per aggregated order line: product, count, unit mass and mass, the masses
    // with four decimals.
    for (const orders::OrderLine& line : document.order.lines())
        table.rows.push_back({line.product, QString::number(line.count),
                              documentNumber(line.unitMass.toDouble(), 4, document.locale),
                              documentNumber(line.mass.toDouble(), 4, document.locale)});
    return table;
}

} // namespace

DocumentTitle orderListTitle(const OrderListDocument& document) {
    return {.title = QStringLiteral("ЗАКАЗ"), .project = document.project, .date = document.date};
}

void layOutOrderList(DocumentPages& pages, const OrderListDocument& document) {
    // The calls build the document top to bottom, so their order is the order on paper.
    pages.heading(QStringLiteral("Проемы"));
    pages.table(openingsTable(document));
    pages.space(mm(3));
    pages.heading(QStringLiteral("Заказ"));
    pages.table(orderTable(document));
    pages.space(mm(2));
    const orders::Totals& totals = document.order.totals();
    pages.paragraph(QStringLiteral("Проемов: %1, составных: %2. Секций: %3, масса %4 кг")
                        .arg(totals.openings)
                        .arg(totals.composite)
                        .arg(totals.sections)
                        .arg(documentNumber(totals.mass.toDouble(), 4, document.locale)),
                    3.2, true);
    // Without sheets the document ends after the totals.
    if (!document.sheets)
        return;
    for (const orders::OpeningRow& row : document.rows) {
        // Cancellation is checked before each sheet, so a stop leaves the remaining sheets unlaid.
        if (pages.cancelled())
            return;
        // Rows are skipped on the same rejected-or-not-composite test that orderSheetContent
        // applies.
        if (row.rejected() || row.result->outcome != core::Outcome::Composite)
            continue;
        pages.newPage();
        layOutOrderSheet(pages, row, document.locale);
    }
}

// The returned page count comes straight from paintDocument.
int paintOrderList(QPagedPaintDevice& device, const OrderListDocument& document,
                   const Progress& progress) {
    return paintDocument(
        device, orderListTitle(document),
        [&document](DocumentPages& pages) { layOutOrderList(pages, document); }, progress);
}

bool writeOrderListPdf(const QString& path, const OrderListDocument& document, QString& error,
                       const Progress& progress) {
    return writeDocumentPdf(
        path, orderListTitle(document),
        [&document](DocumentPages& pages) { layOutOrderList(pages, document); }, error, progress);
}

} // namespace talir::drawings
