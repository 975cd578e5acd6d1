/*
 * Lays out and paints the customer's A4 documents in page units. Each document runs through the
 * same content callback twice. In the first pass, paintPages drives a DocumentPages with no
 * painter only to count pages. In the second, a painting DocumentPages gets that total and the
 * same DocumentFonts, so "Лист N из M" is right from page one and the measured widths are reused.
 * Text is broken by wrapLines before anything reaches the device, and table rows wait in rows_
 * until the page turns or the table ends. writeDocumentPdf adds a file that is committed only when
 * every page was painted.
 */
#include "documentpages.h"

#include "orders/outputfile.h"

#include "draft.h"
#include "pdfpages.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace talir::drawings {
namespace {

// The page: a wider margin on the left for binding.
constexpr double kLeft = mm(20);
constexpr double kRight = mm(10);
constexpr double kTop = mm(10);
constexpr double kBottom = mm(10);
// The text area's width: 840 − 80 − 40 = 720 units, that is 180 mm.
constexpr double kWidth = kA4Width - kLeft - kRight;
constexpr double kLogoHeight = mm(10);
constexpr double kPadding = mm(0.8);
constexpr double kThin = mm(0.2);
constexpr double kThick = mm(0.4);
// A header field longer than this many lines is cut short with "…".
constexpr int kHeaderFieldLines = 2;

// The logo drawn from one picture on every page: a PDF keeps a picture
// drawn many times once. Painted at 250 dpi on white: as sharp on paper as
// 300, and a sixth of an order sheet's file smaller.
const QImage& logoImage() {
    // Rendered once, on the first call; a null image when the resource is not a valid SVG, which
    // paintFrame then skips.
    static const QImage image = [] {
        QSvgRenderer logo(QStringLiteral(":/logo.svg"));
        if (!logo.isValid())
            return QImage();
        const QSizeF size = logo.defaultSize();
        // Millimetres to pixels: 40 units × 0.25 = 10 mm, / 25.4 × 250 ≈ 98.4, rounded to 98
        // pixels high.
        const int height = int(std::lround(kLogoHeight * kDocumentUnitMm / 25.4 * 250));
        // The width keeps the logo's proportions; max(1.0, …) keeps a zero default height from
        // dividing by zero.
        const int width =
            int(std::lround(height * size.width() / std::max(1.0, double(size.height()))));
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        logo.render(&painter, QRectF(0, 0, width, height));
        return picture;
    }();
    return image;
}

// The project header as the title block writes it: only the fields given.
QStringList headerFields(const orders::ProjectHeader& project) {
    QStringList fields;
    // A field of blanks only is left out; simplified() folds inner line breaks and runs of spaces
    // into one space, so each field wraps as one paragraph.
    const auto add = [&fields](const char* caption, const QString& text) {
        if (!text.trimmed().isEmpty())
            fields << QString::fromUtf8(caption) + text.simplified();
    };
    add("Объект: ", project.object);
    add("Заказчик: ", project.customer);
    add("Номер: ", project.number);
    add("Исполнитель: ", project.engineer);
    add("Примечание: ", project.note);
    return fields;
}

} // namespace

// The size is converted to page units before draftFont gets it.
QFont documentFont(double millimetres, bool bold) {
    return draftFont(mm(millimetres), bold);
}

// A font with its metrics, ascent and line spacing read once; ascent and spacing are taken from
// metrics, which is declared before them, so the member order matters.
struct MeasuredFont {
    explicit MeasuredFont(const QFont& measuring)
        : font(measuring), metrics(measuring), ascent(metrics.ascent()),
          spacing(metrics.lineSpacing()) {}

    // Short texts are measured once: captions, units, numbers repeat.
    double width(const QString& text) {
        // Texts longer than 48 characters are measured every time and never cached.
        if (text.size() > 48)
            return metrics.horizontalAdvance(text);
        const auto known = widths.constFind(text);
        if (known != widths.cend())
            return *known;
        // Past 50000 entries the whole cache is dropped, bounding its memory; texts seen before
        // are simply measured again.
        if (widths.size() > 50000)
            widths.clear();
        const double measured = metrics.horizontalAdvance(text);
        widths.insert(text, measured);
        return measured;
    }

    QFont font;
    QFontMetricsF metrics;
    double ascent;
    double spacing;
    QHash<QString, double> widths;
};

// One MeasuredFont per size and weight, made on the first request and kept as long as the object
// lives; the unique_ptr keeps each returned reference valid as the map grows.
class DocumentFonts {
public:
    MeasuredFont& font(double millimetres, bool bold) {
        // Sizes are keyed in hundredths of a millimetre, so 2.8 → 280 and tiny differences in a
        // double share one entry.
        const std::pair<int, bool> key{int(std::lround(millimetres * 100)), bold};
        auto& font = fonts_[key];
        if (!font)
            font = std::make_unique<MeasuredFont>(documentFont(millimetres, bold));
        return *font;
    }

private:
    std::map<std::pair<int, bool>, std::unique_ptr<MeasuredFont>> fonts_;
};

namespace {

// Each '\n' starts a paragraph; words split on spaces, runs of spaces dropped. An empty paragraph
// still yields one empty line, so the result is never empty.
QStringList wrapLines(const QString& text, MeasuredFont& measured, double width) {
    // Most texts fit their line as they are.
    if (!text.contains(QLatin1Char('\n')) && measured.width(text) <= width)
        return {text};
    const QFontMetricsF& metrics = measured.metrics;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString current;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Greedy filling: a word joins the line while the joined text fits; otherwise the line
            // is emitted and the word begins the next one.
            const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (measured.width(joined) <= width) {
                current = joined;
                continue;
            }
            if (!current.isEmpty())
                lines << current;
            current = word;
            // A word wider than the line goes over several, cut where it
            // must (a long mark, a number without blanks).
            while (metrics.horizontalAdvance(current) > width && current.size() > 1) {
                double used = 0;
                qsizetype cut = 0;
                while (cut < current.size()) {
                    const double next = used + metrics.horizontalAdvance(current.at(cut));
                    if (next > width * 0.98 && cut > 0)
                        break;
                    used = next;
                    ++cut;
                }
                lines << current.left(cut);
                current = current.mid(cut);
            }
        }
        // The last line of each paragraph is always emitted, empty or not.
        lines << current;
    }
    return lines;
}

} // namespace

// A fresh MeasuredFont per call, so its width cache is dropped when the call returns.
QStringList wrapText(const QString& text, const QFont& font, double width) {
    MeasuredFont measured(font);
    return wrapLines(text, measured, width);
}

// Header fields wrap to the text width in the 2.8 mm font; one longer than two lines keeps two,
// the second shortened with "…" to fit.
DocumentPages::DocumentPages(QPainter* painter, DocumentDevice* device, const DocumentTitle& title,
                             int total, const Progress& progress,
                             std::shared_ptr<DocumentFonts> fonts)
    : painter_(painter), device_(device),
      fonts_(fonts ? std::move(fonts) : std::make_shared<DocumentFonts>()), title_(title),
      total_(total), progress_(progress) {
    MeasuredFont& small = measuredFont(2.8);
    for (const QString& field : headerFields(title.project)) {
        QStringList lines = wrapLines(field, small, kWidth);
        if (lines.size() > kHeaderFieldLines) {
            lines = lines.mid(0, kHeaderFieldLines);
            lines.back() = small.metrics.elidedText(lines.back() + QStringLiteral("…"),
                                                    Qt::ElideRight, kWidth);
        }
        headerLines_ << lines;
    }
    // Content starts below the logo, a 2 mm gap, the header lines and 3 mm: with three header
    // lines of spacing s, top_ = 40 + 40 + 8 + 3s + 12 = 100 + 3s.
    top_ = kTop + kLogoHeight + mm(2) + headerLines_.size() * small.spacing + mm(3);
    // 1188 − 40 − 28 = 1120: the 7 mm above the bottom margin hold the foot.
    bottom_ = kA4Height - kBottom - mm(7);
}

DocumentPages::~DocumentPages() = default;

MeasuredFont& DocumentPages::measuredFont(double millimetres, bool bold) {
    return fonts_->font(millimetres, bold);
}

// Pending table rows are painted first, while the painter is still on the ending page; progress is
// asked only once a page is done (page_ > 0). Without a painter only page_ and y_ advance. Once
// cancelled, every later call returns at once.
void DocumentPages::newPage() {
    if (cancelled_)
        return;
    if (painter_)
        paintRows();
    if (page_ > 0 && painter_) {
        if (progress_ && !progress_(page_, total_)) {
            cancelled_ = true;
            return;
        }
        // Saved and put back around the device's newPage, so the fit-to-page transform from
        // paintPages holds on every page.
        const QTransform transform = painter_->worldTransform();
        if (!device_->newPage()) {
            cancelled_ = true; // the printer or the file refuses another page
            return;
        }
        painter_->setWorldTransform(transform);
    }
    ++page_;
    y_ = top_;
    if (painter_)
        paintFrame();
}

// newPage reports a page only when the next one starts, so the last page is reported here; a false
// answer makes paintPages return 0.
void DocumentPages::finish() {
    if (painter_ && !cancelled_ && progress_ && !progress_(page_, total_))
        cancelled_ = true;
}

// Everything up to endForm is the same on every page and goes into one form; the page number is
// drawn after it because it differs. The title and the date share the first line: y_ is reset to
// kTop so the date, aligned right, sits beside the centred title.
void DocumentPages::paintFrame() {
    QPainter& p = *painter_;
    // All but the page's number is the same on every page.
    beginForm(QPointF(0, 0));
    const QImage& logo = logoImage();
    if (!logo.isNull())
        p.drawImage(QRectF(kLeft, kTop, kLogoHeight * logo.width() / logo.height(), kLogoHeight),
                    logo);
    p.setPen(Qt::black);
    MeasuredFont& titleFont = measuredFont(5, true);
    MeasuredFont& small = measuredFont(2.8);
    const QString date = title_.project.date.trimmed().isEmpty()
                             ? title_.date.toString(QStringLiteral("dd.MM.yyyy"))
                             : title_.project.date.simplified();
    // line() advances y_, so the layout position is kept and restored at the end.
    const double saved = y_;
    y_ = kTop;
    line(title_.title, titleFont, kLeft, kWidth, Qt::AlignHCenter);
    y_ = kTop;
    line(date, small, kLeft, kWidth, Qt::AlignRight);
    y_ = kTop + kLogoHeight + mm(2);
    for (const QString& text : headerLines_)
        line(text, small, kLeft, kWidth, Qt::AlignLeft);
    p.setPen(QPen(Qt::black, kThick));
    p.drawLine(QPointF(kLeft, top_ - mm(1.5)), QPointF(kLeft + kWidth, top_ - mm(1.5)));
    // The foot: the document and the project's number on the left, the
    // page's number on the right.
    const double foot = kA4Height - kBottom - small.spacing;
    p.drawLine(QPointF(kLeft, foot - mm(1)), QPointF(kLeft + kWidth, foot - mm(1)));
    y_ = foot;
    QString left = QStringLiteral("ТАЛИР. ") + title_.title;
    if (!title_.project.number.trimmed().isEmpty())
        left += QStringLiteral(" № ") + title_.project.number.simplified();
    const QString number = QStringLiteral("Лист %1 из %2").arg(page_).arg(total_);
    // The left text is shortened with "…" to the width the page number and a 3 mm gap leave.
    const double numberWidth = small.width(number) + mm(3);
    line(small.metrics.elidedText(left, Qt::ElideRight, kWidth - numberWidth), small, kLeft,
         kWidth - numberWidth, Qt::AlignLeft);
    endForm();
    y_ = foot;
    line(number, small, kLeft, kWidth, Qt::AlignRight);
    y_ = saved;
}

// Right alignment shifts by all the free width, centring by half; a text wider than `width` gives
// negative free room and starts left of x. Empty text, and counting without a painter, still
// advance y_ one line, so both layouts move alike.
void DocumentPages::line(const QString& text, MeasuredFont& measured, double x, double width,
                         Qt::Alignment align) {
    if (painter_ && !text.isEmpty()) {
        double left = x;
        if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double free = width - measured.width(text);
            left += align & Qt::AlignRight ? free : free / 2;
        }
        const QPointF baseline(left, y_ + measured.ascent);
        device_->drawLine(baseline, text, measured.font);
    }
    y_ += measured.spacing;
}

// Each wrapped line is checked against bottom_ on its own, so a paragraph may split between any
// two lines.
void DocumentPages::paragraph(const QString& text, double millimetres, bool bold) {
    MeasuredFont& font = measuredFont(millimetres, bold);
    const double height = font.spacing;
    for (const QString& text : wrapLines(text, font, kWidth)) {
        if (cancelled_)
            return;
        if (y_ + height > bottom_)
            newPage();
        if (painter_)
            painter_->setPen(Qt::black);
        line(text, font, kLeft, kWidth, Qt::AlignLeft);
    }
}

void DocumentPages::heading(const QString& text, double keepWith) {
    MeasuredFont& font = measuredFont(3.5, true);
    // Keeps the heading's lines plus keepWith on one page, so a heading is not left alone at a
    // page's foot; the 1.5 mm and 0.5 mm spaces are not counted.
    keep(font.spacing * double(wrapLines(text, font, kWidth).size()) + keepWith);
    space(mm(1.5));
    paragraph(text, 3.5, true);
    space(mm(0.5));
}

void DocumentPages::rule() {
    if (painter_ && !cancelled_) {
        painter_->setPen(QPen(Qt::black, kThin));
        painter_->drawLine(QPointF(kLeft, y_ + mm(1)), QPointF(kLeft + kWidth, y_ + mm(1)));
    }
    y_ += mm(2);
}

void DocumentPages::space(double units) {
    // Clamped to bottom_: a space never starts a new page.
    y_ = std::min(y_ + units, bottom_);
}

QRectF DocumentPages::rest() const {
    return QRectF(kLeft, y_, kWidth, std::max(0.0, bottom_ - y_));
}

void DocumentPages::keep(double height) {
    // On a fresh page (y_ == top_) nothing moves, so a block taller than a page does not open
    // blank pages.
    if (y_ + height > bottom_ && y_ > top_)
        newPage();
}

// Each column first gets its header's longest word, padding on both sides and 0.5 mm; what is left
// of 720 goes by share. Fixed 100 and 120 with shares 1 and 3: 500 left, widths 225 and 495. If
// fixed is 900, every width is scaled by 0.8. With all shares zero, 1e-9 avoids dividing by zero
// and nothing is added.
std::vector<double> DocumentPages::columnWidths(const PageTable& table, MeasuredFont& header) {
    std::vector<double> widths;
    double fixed = 0;
    double shares = 0;
    for (const TableColumn& column : table.columns) {
        double longest = 0;
        for (const QString& word : column.header.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longest = std::max(longest, header.width(word));
        widths.push_back(longest + 2 * kPadding + mm(0.5));
        fixed += widths.back();
        shares += column.share;
    }
    const double left = kWidth - fixed;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (left >= 0)
            widths[c] += left * table.columns[c].share / std::max(shares, 1e-9);
        else // headers wider than the page: narrower, some words broken
            widths[c] *= kWidth / fixed;
    }
    return widths;
}

// A slice of a table row on the current page: lines from..from+count of the wrapped cells, at top
// with height. table and font point at the table being laid out and a font in DocumentFonts; both
// outlive the queue, which is emptied at newPage or at the end of table().
struct DocumentPages::PendingRow {
    std::vector<QStringList> cells;
    std::vector<double> widths;
    const PageTable* table;
    MeasuredFont* font;
    bool header;
    int from;
    int count;
    double top;
    double height;
};

void DocumentPages::tableRow(const std::vector<QStringList>& cells,
                             const std::vector<double>& widths, const PageTable& table,
                             MeasuredFont& font, bool header, int from, int count) {
    // Height is the lines shown plus padding above and below; when counting, only y_ moves.
    const double rowHeight = count * font.spacing + 2 * kPadding;
    if (painter_)
        rows_.push_back({cells, widths, &table, &font, header, from, count, y_, rowHeight});
    y_ += rowHeight;
}

void DocumentPages::paintRows() {
    if (rows_.empty())
        return;
    const double saved = y_;
    // The form is anchored at the first pending row's left edge and top.
    beginForm(QPointF(kLeft, rows_.front().top));
    for (const PendingRow& row : rows_)
        paintRow(row, true);
    endForm();
    for (const PendingRow& row : rows_)
        paintRow(row, false);
    rows_.clear();
    y_ = saved;
}

// The repeating pass draws the cell borders, the header shaded grey, and the header and
// repeating-column texts; the other pass draws the remaining texts, so each cell's text is painted
// once. Headers are centred, number columns right-aligned, others left. A cell with fewer lines
// leaves blanks in a taller row.
void DocumentPages::paintRow(const PendingRow& row, bool repeating) {
    QPainter& p = *painter_;
    if (repeating) {
        p.setPen(QPen(Qt::black, kThin));
        p.setBrush(row.header ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
        double x = kLeft;
        for (const double width : row.widths) {
            p.drawRect(QRectF(x, row.top, width, row.height));
            x += width;
        }
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(Qt::black);
    double x = kLeft;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const TableColumn& column = row.table->columns[c];
        if ((row.header || column.repeats) == repeating) {
            y_ = row.top + kPadding;
            const Qt::Alignment align = row.header      ? Qt::AlignHCenter
                                        : column.number ? Qt::AlignRight
                                                        : Qt::AlignLeft;
            const QStringList& lines = row.cells[c];
            for (int i = row.from; i < row.from + row.count && i < lines.size(); ++i)
                line(lines[i], *row.font, x + kPadding, row.widths[c] - 2 * kPadding, align);
        }
        x += row.widths[c];
    }
}

void DocumentPages::beginForm(const QPointF& origin) {
    if (painter_)
        device_->beginForm(origin);
}

void DocumentPages::endForm() {
    if (painter_)
        device_->endForm();
}

void DocumentPages::table(const PageTable& table) {
    MeasuredFont& headerFont = measuredFont(table.headerMm, true);
    MeasuredFont& bodyFont = measuredFont(table.textMm);
    // Widths come from the headers only and are fixed for the whole table.
    const std::vector<double> widths = columnWidths(table, headerFont);
    const auto wrapped = [&widths](const QStringList& texts, MeasuredFont& font) {
        std::vector<QStringList> cells;
        for (std::size_t c = 0; c < widths.size(); ++c)
            cells.push_back(wrapLines(texts.value(qsizetype(c)), font, widths[c] - 2 * kPadding));
        return cells;
    };
    const auto linesOf = [](const std::vector<QStringList>& cells) {
        // At least one line, so an empty row still takes height.
        qsizetype lines = 1;
        for (const QStringList& cell : cells)
            lines = std::max(lines, cell.size());
        return int(lines);
    };
    QStringList headers;
    for (const TableColumn& column : table.columns)
        headers << column.header;
    const std::vector<QStringList> headerCells = wrapped(headers, headerFont);
    const int headerLines = linesOf(headerCells);
    const double headerHeight = headerLines * headerFont.spacing + 2 * kPadding;
    const double line = bodyFont.spacing;
    const auto header = [&] {
        tableRow(headerCells, widths, table, headerFont, true, 0, headerLines);
    };
    // The header must fit together with one body line, or the table starts on a new page.
    keep(headerHeight + line + 2 * kPadding);
    header();
    for (const QStringList& texts : table.rows) {
        if (cancelled_)
            return;
        const std::vector<QStringList> cells = wrapped(texts, bodyFont);
        const int lines = linesOf(cells);
        // The body height a fresh page offers once its header is painted.
        const double fullPage = bottom_ - top_ - headerHeight;
        int from = 0;
        while (from < lines && !cancelled_) {
            // Whole body lines that fit below y_ with the row's padding.
            int fits = int((bottom_ - y_ - 2 * kPadding) / line);
            const int left = lines - from;
            // A row that fits a page is never split; one taller than a page
            // fills this one and goes on over the next.
            const bool wholeOnNext = left * line + 2 * kPadding <= fullPage;
            // Example: a 5-line row where 3 fit here moves whole to a new page if 5 fit a fresh
            // page; if it is taller than a page, 3 lines go here and the rest continue after the
            // repeated header.
            if (fits < left && (wholeOnNext || fits < 1)) {
                newPage();
                header();
                fits = int((bottom_ - y_ - 2 * kPadding) / line);
            }
            // At least one line per slice, so the loop always advances even where nothing fits.
            const int count = std::max(1, std::min(fits, left));
            tableRow(cells, widths, table, bodyFont, false, from, count);
            from += count;
        }
    }
    paintRows();
}

namespace {

// A printer or its preview: pages and text as QPainter paints them, no
// forms.
class PagedDevice final : public DocumentDevice {
public:
    // Forms paint directly, with nothing stored once.
    PagedDevice(QPagedPaintDevice& device, QPainter& painter)
        : device_(device), painter_(painter) {}

    bool newPage() override { return device_.newPage(); }
    void drawLine(const QPointF& baseline, const QString& text, const QFont& font) override {
        // The font is set only when it changes.
        if (painter_.font() != font)
            painter_.setFont(font);
        painter_.drawText(baseline, text);
    }
    void beginForm(const QPointF&) override {}
    void endForm() override {}

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
};

// The document painted onto `device`, which `document` pages.
int paintPages(QPaintDevice& device, QPainter& painter, DocumentDevice& document,
               const DocumentTitle& title, const std::function<void(DocumentPages&)>& content,
               const Progress& progress) {
    // The counting pass: no painter, no device, no progress; its newPage only counts, and content
    // runs to its end.
    DocumentPages counting(nullptr, nullptr, title, 0, {});
    counting.newPage();
    content(counting);
    // A painter that cannot start returns 0 with nothing painted.
    if (!painter.begin(&device))
        return 0;
    // The A4 page fitted into the device's, centred across.
    const double factor = std::min(device.width() / kA4Width, device.height() / kA4Height);
    painter.translate((device.width() - kA4Width * factor) / 2, 0);
    painter.scale(factor, factor);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painting pass gets the counted total and the fonts measured while counting; content must
    // lay out the same both times, or the numbers are off.
    DocumentPages pages(&painter, &document, title, counting.pages(), progress, counting.fonts());
    pages.newPage();
    content(pages);
    pages.finish();
    painter.end();
    return pages.cancelled() ? 0 : pages.pages();
}

} // namespace

int paintDocument(QPagedPaintDevice& device, const DocumentTitle& title,
                  const std::function<void(DocumentPages&)>& content, const Progress& progress) {
    QPainter painter;
    PagedDevice paged(device, painter);
    return paintPages(device, painter, paged, title, content, progress);
}

bool writeDocumentPdf(const QString& path, const DocumentTitle& title,
                      const std::function<void(DocumentPages&)>& content, QString& error,
                      const Progress& progress) {
    orders::OutputFile file(path);
    if (!file.open(error))
        return false;
    int pages = 0;
    bool failed = false;
    {
        // A4 in points.
        PdfPages pdf(&file.device(), QSizeF(210 / 25.4 * 72, 297 / 25.4 * 72));
        pdf.setTitle(title.title);
        pdf.setCreator(QStringLiteral("ТАЛИР"));
        QPainter painter;
        // The block ends the painter and the PDF writer before the file is cancelled or committed.
        pages = paintPages(pdf, painter, pdf, title, content, progress);
        failed = pdf.failed();
    }
    // A writer failure wins over a stop; in either case the file is cancelled, and only a complete
    // document reaches commit, which decides the result.
    if (failed) {
        error = file.failure();
        file.cancel();
        return false;
    }
    if (pages == 0) {
        file.cancel();
        error = QStringLiteral("документ не записан: сохранение прервано");
        return false;
    }
    return file.commit(error);
}

} // namespace talir::drawings
