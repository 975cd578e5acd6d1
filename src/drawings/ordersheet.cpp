#include "ordersheet.h"

#include "orders/resultreport.h"
#include "sketchexport.h"
#include "sketchtable.h"
#include "strip.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>

namespace talir::drawings {
namespace {

// The page in quarter millimetres: A4 portrait, its margins, the logo.
constexpr double kUnit = kPageUnitMm;
constexpr double kPageWidth = 210 / kUnit;
constexpr double kMargin = 15 / kUnit;
constexpr double kLogoHeight = 16 / kUnit;
constexpr double kGap = 3 / kUnit;
constexpr double kCellPadding = 1 / kUnit;
// Shares of the text width: caption, value, unit.
constexpr double kColumns[] = {0.45, 0.46, 0.09};
// The strip is schematic across its length: a band of this height.
constexpr double kStripHeight = 55 / kUnit;

QFont sheetFont(double millimetres, bool bold = false) {
    return draftFont(millimetres / kUnit, bold);
}

// The sheet, painted top to bottom in page units.
class Sheet {
public:
    Sheet(QPainter& painter, double width, double height)
        : painter_(painter), left_(kMargin), width_(width - 2 * kMargin), y_(kMargin),
          bottom_(height - kMargin) {}

    void header(const orders::ResultReport& report, const QString& mark, const QDate& date) {
        QSvgRenderer logo(QStringLiteral(":/logo.svg"));
        if (logo.isValid()) {
            const QSizeF size = logo.defaultSize();
            const double logoWidth = kLogoHeight * size.width() / std::max(1.0, size.height());
            logo.render(&painter_, QRectF(left_, y_, logoWidth, kLogoHeight));
        }
        painter_.setPen(Qt::black);
        painter_.setFont(sheetFont(3.5));
        painter_.drawText(QRectF(left_, y_, width_, kLogoHeight), Qt::AlignRight | Qt::AlignTop,
                          date.toString(QStringLiteral("dd.MM.yyyy")));
        y_ += kLogoHeight + kGap;
        QString title = report.title;
        if (!mark.trimmed().isEmpty())
            title += QStringLiteral("   проем ") + mark.trimmed();
        line(title, sheetFont(6, true));
        rule();
    }

    void heading(const QString& text) {
        y_ += kGap / 2;
        line(text, sheetFont(3.8, true));
    }

    void line(const QString& text, const QFont& font) {
        painter_.setFont(font);
        const QRectF box(left_, y_, width_, bottom_ - y_);
        const QRectF used = painter_.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        painter_.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        y_ += used.height();
    }

    void table(const std::vector<orders::ReportLine>& lines) {
        painter_.setFont(sheetFont(3.3));
        painter_.setPen(QPen(Qt::black, 0.2 / kUnit));
        for (const orders::ReportLine& row : lines) {
            const QStringList cells = {row.caption, row.value, row.unit};
            double height = 0;
            double x = left_;
            std::vector<QRectF> boxes;
            for (int c = 0; c < 3; ++c) {
                const double w = width_ * kColumns[c];
                boxes.emplace_back(x + kCellPadding, y_ + kCellPadding, w - 2 * kCellPadding,
                                   bottom_ - y_);
                height = std::max(
                    height, painter_.boundingRect(boxes.back(), kCellFlags, cells[c]).height());
                x += w;
            }
            height += 2 * kCellPadding;
            for (int c = 0; c < 3; ++c)
                painter_.drawText(boxes[c], kCellFlags, cells[c]);
            y_ += height;
            painter_.drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        }
    }

    void rule() {
        y_ += kGap / 3;
        painter_.setPen(QPen(Qt::black, 0.4 / kUnit));
        painter_.drawLine(QPointF(left_, y_), QPointF(left_ + width_, y_));
        y_ += kGap / 3;
    }

    void skip(double units) { y_ += units; }

    // What is left of the page below the text.
    QRectF rest() const { return QRectF(left_, y_, width_, std::max(0.0, bottom_ - y_)); }

private:
    static constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    QPainter& painter_;
    double left_;
    double width_;
    double y_;
    double bottom_;
};

// `name`: the section as ordered, "ПТ-Ф1 806x980" (the sketch is the type's).
void paintSection(QPainter& painter, const core::Result& result, const QString& name,
                  const QRectF& area) {
    const SketchDescription* sketch = findSketch(result.sketch);
    if (!sketch || !result.section)
        return;
    const SketchSheet sheet{
        .sketch = sketch,
        .section = *result.section,
        .texts = {result.text(QStringLiteral("Label6")), result.text(QStringLiteral("Label7")),
                  result.text(QStringLiteral("Label8")), result.text(QStringLiteral("Label9"))}};
    const QFont caption = sheetFont(3.5, true);
    const double captionHeight = QFontMetricsF(caption).height() * 1.2;
    const QRectF drawing = area.adjusted(0, captionHeight, 0, 0);
    if (drawing.height() <= 0 || drawing.width() <= 0)
        return; // a page too short for the sketch keeps its text
    const int scale = standardScale(sheet, drawing.size());
    painter.setFont(caption);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.topLeft(), QSizeF(area.width(), captionHeight)),
                     Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Эскиз секции %1, масштаб 1:%2").arg(name).arg(scale));
    paintSketchToScale(painter, sheet, drawing, scale);
}

void paintStripPlan(QPainter& painter, const core::Result& result, const QRectF& area) {
    if (!result.strip)
        return;
    const QFont caption = sheetFont(3.5, true);
    const double captionHeight = QFontMetricsF(caption).height() * 1.2;
    painter.setFont(caption);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.topLeft(), QSizeF(area.width(), captionHeight)),
                     Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Схема полосы ПТ-ЛД (вид сверху, размеры в мм)"));
    const double height = std::min(kStripHeight, area.height() - captionHeight);
    if (height <= 0)
        return;
    painter.setFont(sheetFont(3.2));
    paintStrip(painter, stripPlan(*result.strip),
               QRectF(area.left(), area.top() + captionHeight, area.width(), height),
               StripTexts::of(result));
}

} // namespace

void paintOrderSheet(QPainter& painter, const QRectF& page, const orders::OpeningRow& row,
                     const QDate& date) {
    const auto report = orders::resultReport(row);
    if (!report || page.width() <= 0 || page.height() <= 0)
        return;
    const double factor = page.width() / kPageWidth;
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(factor, factor);
    painter.setRenderHint(QPainter::Antialiasing);
    Sheet sheet(painter, kPageWidth, page.height() / factor);
    sheet.header(*report, row.opening.mark, date);
    sheet.heading(QStringLiteral("ИСХОДНЫЕ ДАННЫЕ"));
    sheet.table(report->inputs);
    sheet.heading(report->orderHeading);
    for (const QString& line : report->orderLines)
        sheet.line(line, sheetFont(4, true));
    sheet.heading(QStringLiteral("Характеристики"));
    sheet.table(report->figures);
    if (!report->footnote.isEmpty()) {
        sheet.skip(kGap / 2);
        sheet.line(report->footnote, sheetFont(3));
    }
    sheet.rule();
    sheet.skip(kGap);
    if (row.result->strip)
        paintStripPlan(painter, *row.result, sheet.rest());
    else
        paintSection(painter, *row.result, report->fileStem, sheet.rest());
    painter.restore();
}

bool writeOrderSheetPdf(const QString& path, const orders::OpeningRow& row, const QDate& date,
                        QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const auto report = orders::resultReport(row);
    if (!report)
        return fail(QStringLiteral("no order sheet: the outcome is not composite"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("ТАЛИР ") + report->fileStem);
        writer.setCreator(QStringLiteral("ТАЛИР"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("%1: the page cannot be painted").arg(path));
        paintOrderSheet(painter, QRectF(0, 0, writer.width(), writer.height()), row, date);
        painter.end();
    }
    if (!file.commit())
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace talir::drawings
