/*
 * Draws an order list onto a paged device. Each page has a title line and a footer, followed by a
 * captioned openings table and a captioned order table that break across pages with their headers
 * repeated, then the totals. Optional sheets, one per composite opening, come after. Pages runs
 * the same layout twice, first without painting to count the pages, so every footer can state the
 * total. writeOrderListPdf paints to an A4 PDF in a QSaveFile and commits only when painting
 * succeeded.
 */
#include "zakazpages.h"

#include "orders/orderlisttexts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <vector>

namespace talir::app {

using orders::ListColumn;
using orders::OrderColumn;

namespace {

// Millimetres are turned into device units by mm_.
constexpr double kMarginMm = 12;
constexpr double kCellPaddingMm = 1;

// Shares of the text width, by column.
constexpr double kListWidths[orders::kListColumns] = {6, 8, 6, 5, 6, 32, 7, 9, 9, 12};
constexpr double kOrderWidths[orders::kOrderColumns] = {46, 18, 18, 18};

QFont pageFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Word wrap, or wrap anywhere where a word is wider than the cell (a long
// caption in a narrow column).
int wrapping(const QString& text, double width, const QFontMetricsF& metrics) {
    // For example, a 12-letter word in a cell narrower than its advance switches that cell to
    // wrapping anywhere.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width)
            return Qt::TextWrapAnywhere;
    return Qt::TextWordWrap;
}

struct Table {
    std::vector<double> shares;
    QStringList headers;
    std::vector<QStringList> rows;
    std::vector<bool> numbers; // right-aligned columns
};

// Lays the blocks out page by page and, unless only counting, paints them.
class Pages {
public:
    Pages(QPainter& painter, QPagedPaintDevice& device, const OrderListDocument& document,
          int total)
        : painter_(painter), device_(device), document_(document), total_(total),
          mm_(device.logicalDpiY() / 25.4) {
        const QRect full(0, 0, device.width(), device.height());
        area_ = QRectF(full).adjusted(kMarginMm * mm_, kMarginMm * mm_, -kMarginMm * mm_,
                                      -kMarginMm * mm_);
    }

    // The counting pass and the painting pass call the same steps with the same measures, so they
    // break pages alike. The return value is the number of pages used.
    int run(bool paint) {
        paint_ = paint;
        page_ = 0;
        startPage();
        caption(QStringLiteral("Проемы"));
        table(openingsTable());
        y_ += 4 * mm_;
        caption(QStringLiteral("Заказ"));
        table(orderTable());
        y_ += 2 * mm_;
        text(orders::totalsText(document_.list.order().totals(), document_.decimalPoint),
             pageFont(9, true));
        return page_;
    }

private:
    Table openingsTable() const {
        Table table;
        table.shares.assign(std::begin(kListWidths), std::end(kListWidths));
        for (int c = 0; c < orders::kListColumns; ++c) {
            const auto column = static_cast<ListColumn>(c);
            table.headers << orders::listHeader(column);
            // Every list column except Mark, Type and Order is right-aligned.
            table.numbers.push_back(column != ListColumn::Mark && column != ListColumn::Type &&
                                    column != ListColumn::Order);
        }
        for (const orders::OpeningRow& row : document_.list.rows()) {
            QStringList cells;
            for (int c = 0; c < orders::kListColumns; ++c)
                cells << orders::listCell(row, static_cast<ListColumn>(c), document_.decimalPoint);
            table.rows.push_back(cells);
        }
        return table;
    }

    Table orderTable() const {
        Table table;
        table.shares.assign(std::begin(kOrderWidths), std::end(kOrderWidths));
        for (int c = 0; c < orders::kOrderColumns; ++c) {
            table.headers << orders::orderHeader(static_cast<OrderColumn>(c));
            // Only the first order column is left-aligned.
            table.numbers.push_back(c != 0);
        }
        for (const orders::OrderLine& line : document_.list.order().lines()) {
            QStringList cells;
            for (int c = 0; c < orders::kOrderColumns; ++c)
                cells << orders::orderCell(line, static_cast<OrderColumn>(c),
                                           document_.decimalPoint);
            table.rows.push_back(cells);
        }
        return table;
    }

    void startPage() {
        // The device starts on its first page, so newPage is called only between pages, and only
        // when painting.
        if (page_ > 0 && paint_)
            device_.newPage();
        ++page_;
        y_ = area_.top();
        const QFont title = pageFont(14, true);
        const double height = QFontMetricsF(title, &device_).height();
        if (paint_) {
            painter_.setFont(title);
            painter_.drawText(QRectF(area_.left(), y_, area_.width(), height),
                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ЗАКАЗ"));
            painter_.setFont(pageFont(9));
            painter_.drawText(QRectF(area_.left(), y_, area_.width(), height),
                              Qt::AlignRight | Qt::AlignVCenter,
                              document_.date.toString(QStringLiteral("dd.MM.yyyy")));
            const QFont small = pageFont(8);
            const double footer = QFontMetricsF(small, &device_).height();
            painter_.setFont(small);
            painter_.drawText(QRectF(area_.left(), area_.bottom() - footer, area_.width(), footer),
                              Qt::AlignRight | Qt::AlignVCenter,
                              QStringLiteral("Лист %1 из %2").arg(page_).arg(total_));
        }
        // y_ advances past the title in both passes, so the counting pass and the painting pass
        // agree.
        y_ += height + 3 * mm_;
        // bottom_ leaves room for the footer line and a 2 mm gap above it.
        bottom_ = area_.bottom() - QFontMetricsF(pageFont(8), &device_).height() - 2 * mm_;
    }

    void caption(const QString& text) {
        const QFont font = pageFont(10, true);
        const double height = QFontMetricsF(font, &device_).height() + mm_;
        // A caption never ends a page: it goes with at least one row.
        if (y_ + 3 * height > bottom_)
            startPage();
        if (paint_) {
            painter_.setFont(font);
            painter_.drawText(QRectF(area_.left(), y_, area_.width(), height),
                              Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        y_ += height;
    }

    void text(const QString& text, const QFont& font) {
        // A huge height lets boundingRect give the full wrapped height within the text width.
        const QRectF bounds =
            QFontMetricsF(font, &device_)
                .boundingRect(QRectF(0, 0, area_.width(), 1e9), Qt::TextWordWrap, text);
        if (y_ + bounds.height() > bottom_)
            startPage();
        if (paint_) {
            painter_.setFont(font);
            painter_.drawText(QRectF(area_.left(), y_, area_.width(), bounds.height()),
                              Qt::TextWordWrap, text);
        }
        y_ += bounds.height();
    }

    // For example, on A4 at 12 mm margins the text width is 186 mm, so a share of 32 of 100 gets
    // 59.52 mm.
    std::vector<double> columnWidths(const Table& table) const {
        double sum = 0;
        for (double share : table.shares)
            sum += share;
        std::vector<double> widths;
        for (double share : table.shares)
            widths.push_back(area_.width() * share / sum);
        return widths;
    }

    // The height is the tallest wrapped cell, at least one line, plus padding above and below.
    double rowHeight(const QStringList& cells, const std::vector<double>& widths,
                     const QFont& font) const {
        const QFontMetricsF metrics(font, &device_);
        const double padding = kCellPaddingMm * mm_;
        double height = metrics.height();
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const double width = widths[static_cast<std::size_t>(c)] - 2 * padding;
            const QRectF bounds = metrics.boundingRect(
                QRectF(0, 0, width, 1e9), wrapping(cells[c], width, metrics), cells[c]);
            height = std::max(height, bounds.height());
        }
        return height + 2 * padding;
    }

    void row(const QStringList& cells, const std::vector<double>& widths, const Table& table,
             const QFont& font, double height, bool header) {
        // The counting pass draws nothing, but its caller still advances y_ by the same height.
        if (!paint_)
            return;
        const double padding = kCellPaddingMm * mm_;
        painter_.setFont(font);
        painter_.setPen(QPen(Qt::black, 0.2 * mm_));
        double x = area_.left();
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const double width = widths[static_cast<std::size_t>(c)];
            const QRectF cell(x, y_, width, height);
            if (header)
                painter_.fillRect(cell, QColor(230, 230, 230));
            painter_.drawRect(cell);
            const Qt::Alignment align =
                header ? Qt::AlignHCenter | Qt::AlignVCenter
                       : (table.numbers[static_cast<std::size_t>(c)] ? Qt::AlignRight
                                                                     : Qt::AlignLeft) |
                             Qt::AlignTop;
            const QRectF inside = cell.adjusted(padding, padding, -padding, -padding);
            painter_.drawText(inside,
                              int(align) |
                                  wrapping(cells[c], inside.width(), QFontMetricsF(font, &device_)),
                              cells[c]);
            x += width;
        }
    }

    void table(const Table& table) {
        const std::vector<double> widths = columnWidths(table);
        const QFont headerFont = pageFont(7.5, true);
        const QFont bodyFont = pageFont(8);
        const double headerHeight = rowHeight(table.headers, widths, headerFont);
        const auto header = [&] {
            row(table.headers, widths, table, headerFont, headerHeight, true);
            y_ += headerHeight;
        };
        header();
        for (const QStringList& cells : table.rows) {
            const double height = rowHeight(cells, widths, bodyFont);
            // A row that would pass bottom_ moves to a new page, which starts with the table's
            // header again.
            if (y_ + height > bottom_) {
                startPage();
                header();
            }
            row(cells, widths, table, bodyFont, height, false);
            y_ += height;
        }
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const OrderListDocument& document_;
    int total_;
    double mm_;
    QRectF area_;
    double y_ = 0;
    double bottom_ = 0;
    int page_ = 0;
    bool paint_ = false;
};

} // namespace

int paintOrderList(QPagedPaintDevice& device, const OrderListDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    // Counted first, so that every page can say how many there are.
    const int listPages = Pages(painter, device, document, 0).run(false);
    int sheets = 0;
    // Sheets are counted with the same test the loop below uses, so the footers' total matches the
    // pages made.
    if (document.openingSheet)
        for (const orders::OpeningRow& row : document.list.rows())
            if (!row.rejected() && row.result->outcome == core::Outcome::Composite)
                ++sheets;
    Pages(painter, device, document, listPages + sheets).run(true);
    if (document.openingSheet) {
        const QRectF page(0, 0, device.width(), device.height());
        for (const orders::OpeningRow& row : document.list.rows()) {
            if (row.rejected() || row.result->outcome != core::Outcome::Composite)
                continue;
            // Each sheet gets a page of its own and draws into the whole page, without the list's
            // margins.
            device.newPage();
            document.openingSheet(painter, page, row);
        }
    }
    painter.end();
    // The list pass always makes at least one page, so 0 comes only from a painter that failed to
    // begin.
    return listPages + sheets;
}

bool writeOrderListPdf(const QString& path, const OrderListDocument& document, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        // The writer lives inside this block so that it is destroyed before the commit.
        QPdfWriter writer(&file);
        // This resolution is what mm_ derives from.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Заказ"));
        writer.setCreator(QStringLiteral("ТАЛИР"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (paintOrderList(writer, document) == 0) {
            error = QStringLiteral("страницы не нарисованы");
            // Returning without a commit means QSaveFile discards its output, leaving any file at
            // the path as it was.
            return false;
        }
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace talir::app
