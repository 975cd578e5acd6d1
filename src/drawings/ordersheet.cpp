/*
 * Builds and lays out the order sheet of one composite opening. orderSheetContent gathers the
 * heading, the input table, the product rows and the figures as ready strings. layOutOrderSheet
 * puts them on DocumentPages and then adds either the strip plan or the section sketch drawn at a
 * standard scale. paintOrderSheet and writeOrderSheetPdf check first that content exists, then run
 * the layout through paintDocument or writeDocumentPdf. documentNumber writes numbers in the given
 * locale without group separators and is also used by the order list.
 */
#include "ordersheet.h"

#include "orders/coretext.h"
#include "orders/orderlisttexts.h"
#include "orders/velocity.h"
#include "sketchexport.h"
#include "sketchtable.h"
#include "strip.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace talir::drawings {
namespace {

const QString kMm = QStringLiteral("мм");
const QString kArea = QStringLiteral("м²");
const QString kKg = QStringLiteral("кг");

// Below this height on the page the drawing goes to a page of its own.
constexpr double kDrawingMinHeight = mm(90);
constexpr double kStripHeight = mm(55);

// Captions are looked up by the opening's window code; a window missing from the table gets no
// order sheet.
struct InputCaptions {
    const char* window;
    const char* a;
    const char* b;
};

// What A and B are for each window: the opening in the wall, the grille's
// mounting size or its nominal size, the ПТ-ЛД strip's length and height.
constexpr InputCaptions kInputCaptions[] = {
    {.window = "PTD5", .a = "Ширина строительного проема A", .b = "Высота строительного проема B"},
    {.window = "PTD6", .a = "Ширина строительного проема A", .b = "Высота строительного проема B"},
    {.window = "PTD6set",
     .a = "Ширина строительного проема A",
     .b = "Высота строительного проема B"},
    {.window = "PTF", .a = "Ширина строительного проема A", .b = "Высота строительного проема B"},
    {.window = "PTJ", .a = "Ширина строительного проема A", .b = "Высота строительного проема B"},
    {.window = "PTL", .a = "Посадочный размер решетки A", .b = "Посадочный размер решетки B"},
    {.window = "PTLW", .a = "Посадочный размер решетки A", .b = "Посадочный размер решетки B"},
    {.window = "PTM", .a = "Условный размер решетки A", .b = "Условный размер решетки B"},
    {.window = "PTMW", .a = "Условный размер решетки A", .b = "Условный размер решетки B"},
    {.window = "PTLD", .a = "Длина проема L", .b = "Высота решетки B"},
};

// Whole millimetres bare, others with their one decimal: "1220", "1277,5".
QString millimetres(double value, const QLocale& locale) {
    // The value is rounded to tenths, and a whole tenth count decides the decimals: 1220.04
    // becomes 12200 tenths and prints "1220", while 1277.5 becomes 12775 and prints "1277,5" in a
    // comma locale.
    const double tenths = std::round(value * 10);
    return documentNumber(value, std::fmod(tenths, 10.0) == 0 ? 0 : 1, locale);
}

QString figure(core::Fixed4 value, int decimals, const QLocale& locale) {
    return documentNumber(value.toDouble(), decimals, locale);
}

// The typed text, trimmed; a number in another notation stays as typed.
QString typed(const QString& text) {
    // simplified() trims the ends and collapses inner runs of whitespace to single spaces; the
    // text is not parsed as a number.
    return text.simplified();
}

void sketchOf(DocumentPages& pages, const core::Result& result, const QString& name,
              const QLocale& locale) {
    // Without a known sketch or a section geometry nothing is added, not even the keep.
    const SketchDescription* sketch = findSketch(toQString(result.sketch));
    if (!sketch || !result.section)
        return;
    // The keep comes before the remaining area is measured, so a page break it causes is reflected
    // in rest().
    pages.keep(kDrawingMinHeight);
    const core::SectionGeometry& section = *result.section;
    const SketchSheet sheet{.sketch = sketch,
                            .section = section,
                            .texts = {millimetres(section.overallWidth, locale),
                                      millimetres(section.overallHeight, locale),
                                      millimetres(section.partWidth, locale),
                                      millimetres(section.partHeight, locale)}};
    const QFont caption = documentFont(3.2, true);
    const double captionHeight = QFontMetricsF(caption).lineSpacing() * 1.3;
    const QRectF area = pages.rest();
    // The drawing area is taken from rest() before the caption paragraph is written and is shifted
    // down by 1.3 line spacings of the bold 3.2 mm caption font, which leaves room for the caption
    // above it.
    const QRectF drawing = area.adjusted(0, captionHeight, 0, 0);
    if (drawing.height() <= 0 || drawing.width() <= 0)
        return;
    // The scale is chosen before the caption is written because the caption states it.
    const int scale = standardScale(sheet, drawing.size());
    pages.paragraph(QStringLiteral("Эскиз секции %1, масштаб 1:%2").arg(name).arg(scale), 3.2,
                    true);
    // painter() may return null, so painting happens only when a painter exists and the layout was
    // not cancelled.
    if (QPainter* painter = pages.painter(); painter && !pages.cancelled())
        paintSketchToScale(*painter, sheet, drawing, scale);
}

void stripOf(DocumentPages& pages, const core::Result& result) {
    if (!result.strip)
        return;
    // The keep asks for the strip's 55 mm plus 10 mm for its caption; the strip's height is then
    // capped by whatever room remains.
    pages.keep(kStripHeight + mm(10));
    pages.paragraph(QStringLiteral("Схема полосы ПТ-ЛД, вид сверху, размеры в мм"), 3.2, true);
    const QRectF area = pages.rest();
    const double height = std::min(kStripHeight, area.height());
    QPainter* painter = pages.painter();
    if (!painter || pages.cancelled() || height <= 0)
        return;
    // Save and restore confine the 3 mm font to the strip.
    painter->save();
    painter->setFont(documentFont(3));
    paintStrip(*painter, stripPlan(*result.strip),
               QRectF(area.left(), area.top(), area.width(), height), StripTexts::of(result));
    painter->restore();
}

void sheetTable(DocumentPages& pages, const std::vector<SheetLine>& lines) {
    // The three columns are caption, value and unit, with the caption and unit columns marked as
    // repeating.
    PageTable table{
        .columns = {{.header = QStringLiteral("Параметр"), .share = 60, .repeats = true},
                    {.header = QStringLiteral("Значение"), .share = 14, .number = true},
                    {.header = QStringLiteral("Ед. изм."), .share = 6, .repeats = true}},
        .rows = {},
        .textMm = 3,
        .headerMm = 2.8};
    for (const SheetLine& line : lines)
        table.rows.push_back({line.caption, line.value, line.unit});
    pages.table(table);
}

} // namespace

QString documentNumber(double value, int decimals, const QLocale& locale) {
    // Working on a copy leaves the caller's locale options untouched; 1234.5 with 2 decimals in a
    // comma locale gives "1234,50" with no group separator.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

std::optional<OrderSheetContent> orderSheetContent(const orders::OpeningRow& row,
                                                   const QLocale& locale) {
    // Only composite, non-rejected results get a sheet, and rejected() is tested before result is
    // dereferenced.
    if (row.rejected() || row.result->outcome != core::Outcome::Composite)
        return std::nullopt;
    const core::Result& result = *row.result;
    const QString window = row.opening.window.trimmed();
    // The trimmed window code must match a table entry exactly.
    const auto captions = std::find_if(
        std::begin(kInputCaptions), std::end(kInputCaptions),
        [&window](const InputCaptions& c) { return window == QLatin1String(c.window); });
    if (captions == std::end(kInputCaptions))
        return std::nullopt;

    OrderSheetContent sheet;
    const QString type = orders::typeName(row.opening);
    const QString mark = row.opening.mark.simplified();
    sheet.heading = QStringLiteral("ТАЛИР ") + type;
    // A mark that is empty after simplifying adds no mark to the heading.
    if (!mark.isEmpty())
        sheet.heading += QStringLiteral(", проем ") + mark;
    if (!result.products.empty()) {
        const QString name = orders::productName(result.products.front());
        // When the first product's name starts with the heading's six-character prefix, that
        // prefix is dropped for the sketch caption; with no products sectionName stays empty.
        sheet.sectionName = name.startsWith(QStringLiteral("ТАЛИР ")) ? name.mid(6) : name;
    }
    // A and B are shown as typed, not re-parsed.
    sheet.inputs = {
        {QString::fromUtf8(captions->a), typed(row.opening.a), kMm},
        {QString::fromUtf8(captions->b), typed(row.opening.b), kMm},
        {QStringLiteral("Расход воздуха Q"), typed(row.opening.q), QStringLiteral("м³/ч")}};

    // A product without a free area gets a blank cell in that column.
    for (const core::Product& product : result.products)
        sheet.products.push_back(
            {orders::productName(product), QString::number(product.count),
             product.freeArea ? figure(*product.freeArea, 4, locale) : QString(),
             figure(product.unitMass, 4, locale), figure(product.mass(), 4, locale)});

    const core::Figures& f = result.figures;
    const auto add = [&sheet](const QString& caption, const QString& value, const QString& unit) {
        sheet.figures.push_back({caption, value, unit});
    };
    // Each figure is added only when the result has it, except the mass of all sections, which is
    // always added.
    if (f.A1)
        add(QStringLiteral("Габаритный размер секции по горизонтали A1*"),
            millimetres(f.A1->toDouble(), locale), kMm);
    if (f.B1)
        add(QStringLiteral("Габаритный размер секции по вертикали B1*"),
            millimetres(f.B1->toDouble(), locale), kMm);
    if (f.Fcc)
        add(QStringLiteral("Площадь живого сечения секции Fс.с."), figure(*f.Fcc, 4, locale),
            kArea);
    if (f.So)
        add(QStringLiteral("Площадь живого сечения всех секций Fс.с.общ"), figure(*f.So, 4, locale),
            kArea);
    if (f.m)
        add(QStringLiteral("Масса секции m"), figure(*f.m, 4, locale), kKg);
    add(QStringLiteral("Масса всех секций"), figure(orders::sectionsMass(result), 4, locale), kKg);
    // Without air flow the window shows neither.
    if (result.flowShown && f.p)
        add(QStringLiteral("Потери давления Δp"), figure(*f.p, 4, locale), QStringLiteral("Па"));
    if (result.flowShown && f.L02)
        add(QStringLiteral("Дальнобойность струи L0,2 (до скорости 0,2 м/с)"),
            figure(*f.L02, 4, locale), QStringLiteral("м"));
    // The velocity line appears only when freeAreaVelocity yields a value.
    if (const auto v = orders::freeAreaVelocity(row, locale))
        add(QStringLiteral("Скорость воздуха в живом сечении v = Q / (3600 · Fс.с.общ)"),
            documentNumber(*v, 2, locale), QStringLiteral("м/с"));
    // The footnote is added only when a figure marked with an asterisk was added.
    if (f.A1 || f.B1)
        sheet.footnote = QStringLiteral("* Габаритные размеры секций справочные.");
    return sheet;
}

// Content is rebuilt here from the row, so a row that is rejected or not composite lays out
// nothing.
void layOutOrderSheet(DocumentPages& pages, const orders::OpeningRow& row, const QLocale& locale) {
    const auto sheet = orderSheetContent(row, locale);
    if (!sheet || pages.cancelled())
        return;
    pages.paragraph(sheet->heading, 4.5, true);
    pages.heading(QStringLiteral("Исходные данные"));
    sheetTable(pages, sheet->inputs);
    pages.heading(QStringLiteral("Заказать"));
    pages.table({.columns = {{.header = QStringLiteral("Изделие"), .share = 8},
                             {.header = QStringLiteral("Количество, шт."), .number = true},
                             {.header = QStringLiteral("Fс.с. изделия, м²"), .number = true},
                             {.header = QStringLiteral("Масса изделия, кг"), .number = true},
                             {.header = QStringLiteral("Масса, кг"), .number = true}},
                 .rows = sheet->products,
                 .textMm = 3,
                 .headerMm = 2.8});
    pages.heading(QStringLiteral("Характеристики"));
    sheetTable(pages, sheet->figures);
    if (!sheet->footnote.isEmpty()) {
        pages.space(mm(1));
        pages.paragraph(sheet->footnote, 2.8);
    }
    pages.space(mm(3));
    // A result with a strip shows the strip plan instead of the section sketch.
    if (row.result->strip)
        stripOf(pages, *row.result);
    else
        sketchOf(pages, *row.result, sheet->sectionName, locale);
}

DocumentTitle orderSheetTitle(const orders::ProjectHeader& project, const QDate& date) {
    return {.title = QStringLiteral("ЛИСТ ЗАКАЗА"), .project = project, .date = date};
}

int paintOrderSheet(QPagedPaintDevice& device, const orders::OpeningRow& row,
                    const orders::ProjectHeader& project, const QLocale& locale,
                    const QDate& date) {
    // Without content the device is left untouched and 0 pages are reported.
    if (!orderSheetContent(row, locale))
        return 0;
    return paintDocument(device, orderSheetTitle(project, date),
                         [&](DocumentPages& pages) { layOutOrderSheet(pages, row, locale); });
}

bool writeOrderSheetPdf(const QString& path, const orders::OpeningRow& row,
                        const orders::ProjectHeader& project, const QLocale& locale,
                        const QDate& date, QString* error) {
    // why is filled either with the no-content message or by writeDocumentPdf on failure; error
    // may be null, and then the reason is dropped.
    QString why;
    if (!orderSheetContent(row, locale))
        why = QStringLiteral("нет листа заказа: решетка не составная");
    else if (writeDocumentPdf(
                 path, orderSheetTitle(project, date),
                 [&](DocumentPages& pages) { layOutOrderSheet(pages, row, locale); }, why))
        return true;
    if (error)
        *error = why;
    return false;
}

} // namespace talir::drawings
