/*
 * Turns a sketch sheet into PDF, SVG or PNG bytes, hands DXF to sketchDxf, and writes the chosen
 * file. Two sheets are painted: paintOnSheet draws at the screen size of 824 × 494 logical pixels
 * for SVG and pictures, and paintPage draws an A4 landscape page in quarter millimetres, with the
 * sketch at a standard scale, the note and a title block, for PDF and any paged device. Both lay
 * out the subject from sectionSubject and paint the views before the texts. writeSketch picks the
 * kind from the extension, renders, and writes through an OutputFile that is committed whole or
 * cancelled.
 */
#include "sketchexport.h"

#include "orders/outputfile.h"

#include "sketchdxf.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <QSvgGenerator>
#include <cerrno>

#include <algorithm>

namespace talir::drawings {

namespace {

// The on-screen sheet: one logical unit is a pixel at 96 dpi.
constexpr QSizeF screenSheet(824, 494);
constexpr double screenDpi = 96;
// The PNG factor is 300 / 96 = 3.125, making the 824 × 494 sheet a 2575 × 1544 picture.
constexpr double pngDpi = 300;
// The picture behind the PNG and the clipboard, in grey (see kPngQuality).
constexpr QImage::Format pictureFormat = QImage::Format_Grayscale8;
// Room for the dimension texts around the views, in screen pixels; pageTextRoom converts it to
// page units.
constexpr QSizeF textRoom(48, 16);
constexpr int textPixels = 13;

// The page: A4 landscape in units of 0.25 mm, a drawing area above the
// note and the title block.
constexpr double unitMm = kPageUnitMm;
// 1188 × 840 units; the 40-unit margins and 120-unit footer leave a drawing area of 1108 × 640
// units.
constexpr QSizeF page(297 / unitMm, 210 / unitMm);
constexpr double pageMargin = 10 / unitMm;
constexpr double footer = 30 / unitMm;
// Tried from the largest drawing (1 : 1) down, so the first that fits is the largest scale that
// fits.
constexpr int standardScales[] = {1, 2, 5, 10, 20, 25, 50, 100, 200};

SketchSubject subjectOf(const SketchSheet& sheet) {
    return sectionSubject(*sheet.sketch, sheet.section);
}

void paintOnSheet(QPainter& painter, const SketchSheet& sheet, const QSizeF& size) {
    const SketchLayout layout = layOutSketch(subjectOf(sheet), size, textRoom);
    // The whole sheet is filled white first, so a picture or SVG has no transparent background.
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSketch(painter, layout);
    painter.setFont(draftFont(textPixels));
    paintSketchTexts(painter, layout, sheet.texts);
}

QSizeF pageTextRoom() {
    // One screen pixel is 25.4 / (0.25 × 96) ≈ 1.058 page units, so 48 × 16 pixels become about
    // 50.8 × 16.9 units, and with the 0.9 factor 45.7 × 15.2 units, some 11.4 × 3.8 mm.
    return textRoom * (1.0 / (unitMm * screenDpi / 25.4)) * 0.9;
}

// The page in units of 0.25 mm, its origin at the page's top left corner.
void paintPage(QPainter& painter, const SketchSheet& sheet) {
    const int scale = standardScale(sheet);
    const QSizeF area(page.width() - 2 * pageMargin, page.height() - 2 * pageMargin - footer);
    paintSketchToScale(painter, sheet, QRectF(QPointF(pageMargin, pageMargin), area), scale);

    // The note over the title block, the title block in the lower right.
    const QRectF foot(pageMargin, page.height() - pageMargin - footer, area.width(), footer);
    // 3.2 mm is 12.8 units, truncated to 12.
    painter.setFont(draftFont(int(3.2 / unitMm)));
    painter.setPen(Qt::black);
    // The note takes the left 55 % of the footer and wraps; the title block sits at the right.
    painter.drawText(QRectF(foot.left(), foot.top(), foot.width() * 0.55, foot.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sheet.sketch->note);
    // The block is 440 units (110 mm) wide and 112 units high, starting 8 units below the footer's
    // top.
    const QRectF block(foot.right() - 110 / unitMm, foot.top() + 2 / unitMm, 110 / unitMm,
                       footer - 2 / unitMm);
    painter.setPen(draftPen(LineKind::Contour));
    painter.drawRect(block);
    // Three rows of 112 / 3 ≈ 37.3 units, split by two inner lines.
    const double row = block.height() / 3;
    for (int i = 1; i < 3; ++i)
        painter.drawLine(QPointF(block.left(), block.top() + row * i),
                         QPointF(block.right(), block.top() + row * i));
    painter.setPen(Qt::black);
    const QStringList lines = {QStringLiteral("ТАЛИР ") + sketchTitle(*sheet.sketch, sheet.section),
                               QStringLiteral("Масштаб 1:%1").arg(scale),
                               QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRectF(block.left() + 2 / unitMm, block.top() + row * i,
                                block.width() - 4 / unitMm, row),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

} // namespace

const QList<SketchFileFormat>& sketchFileFormats() {
    // The order here sets the order of the dialog's filters, of the extension lookup and of the
    // list in sketchFileSuffixes.
    static const QList<SketchFileFormat> formats = {
        {SketchFileKind::Pdf, QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)")},
        {SketchFileKind::Svg, QStringLiteral("svg"), QStringLiteral("SVG (*.svg)")},
        {SketchFileKind::Png, QStringLiteral("png"), QStringLiteral("PNG (*.png)")},
        {SketchFileKind::Dxf, QStringLiteral("dxf"), QStringLiteral("DXF (*.dxf)")},
    };
    return formats;
}

void paintSketchPage(QPainter& painter, const SketchSheet& sheet) {
    QPaintDevice* device = painter.device();
    // A painter without a device draws nothing.
    if (!device)
        return;
    const double dotsPerMm = device->logicalDpiX() / 25.4;
    // Device dots per quarter millimetre: at 300 dpi, 11.81 dots per mm give 2.95.
    const double trueScale = dotsPerMm * unitMm;
    // Where the painter's origin lies on the paper and how much paper there
    // is, in device pixels.
    QRectF paper(QPointF(0, 0), QSizeF(device->width(), device->height()));
    QRectF printable = paper;
    // On a paged device the painter's origin is the printable area's corner, so the full paper and
    // printable rectangles come from its page layout; any other device counts its whole size as
    // both.
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
        const QPageLayout layout = paged->pageLayout();
        paper = QRectF(layout.fullRectPixels(device->logicalDpiX()));
        printable = QRectF(layout.paintRectPixels(device->logicalDpiX()));
    }
    const QSizeF pageDots = page * trueScale;
    painter.save();
    // The extra dot absorbs rounding: A4's 297 mm at 300 dpi is 3507.9 dots against a full rect of
    // 3508.
    if (paper.width() + 1 >= pageDots.width() && paper.height() + 1 >= pageDots.height()) {
        // Shifting back by the printable corner puts the page's origin on the paper's corner, so
        // the 1 : n scale holds on paper.
        painter.translate(-printable.topLeft());
        painter.scale(trueScale, trueScale);
    } else {
        // Too small a page gets the A4 page shrunk evenly to the printable area, its origin left
        // at the printable corner.
        const double fit =
            std::min(printable.width() / pageDots.width(), printable.height() / pageDots.height());
        painter.scale(trueScale * fit, trueScale * fit);
    }
    paintPage(painter, sheet);
    // Saving and restoring keeps the caller's transform unchanged after the page.
    painter.restore();
}

QImage sketchImage(const SketchSheet& sheet, double dpi) {
    const double factor = dpi / screenDpi;
    QImage image((screenSheet * factor).toSize(), pictureFormat);
    // Dots per metre are rounded: 300 dpi gives 11811, so viewers read the picture as 300 dpi.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    QPainter painter(&image);
    painter.scale(factor, factor);
    paintOnSheet(painter, sheet, screenSheet);
    return image;
}

std::optional<SketchFileKind> sketchFileKind(const QString& fileName) {
    // The extension is lowercased, so "A.PDF" matches; a name without a dot has an empty suffix
    // and matches no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const SketchFileFormat& format : sketchFileFormats())
        if (format.extension == suffix)
            return format.kind;
    return std::nullopt;
}

int standardScale(const SketchSheet& sheet) {
    return standardScale(
        sheet, QSizeF(page.width() - 2 * pageMargin, page.height() - 2 * pageMargin - footer));
}

// Each scale converts millimetres to page units by 1 / (n × 0.25): at 1 : 10, 1 mm of grille is
// 0.4 units. If no scale fits, the last, 1 : 200, is returned anyway.
int standardScale(const SketchSheet& sheet, const QSizeF& area) {
    for (const int scale : standardScales) {
        const QSizeF needed =
            sketchExtent(subjectOf(sheet), pageTextRoom(), 1.0 / (scale * unitMm));
        if (needed.width() <= area.width() && needed.height() <= area.height())
            return scale;
    }
    return standardScales[std::size(standardScales) - 1];
}

void paintSketchToScale(QPainter& painter, const SketchSheet& sheet, const QRectF& area,
                        int scale) {
    const QSizeF room = pageTextRoom();
    const SketchLayout layout =
        layOutSketch(subjectOf(sheet), area.size(), room, 1.0 / (scale * unitMm));
    painter.save();
    painter.translate(area.topLeft());
    paintSketch(painter, layout);
    // The text font follows the room's height: 15.2 × 0.8 gives 12 units.
    painter.setFont(draftFont(int(room.height() * 0.8)));
    paintSketchTexts(painter, layout, sheet.texts);
    painter.restore();
}

QByteArray renderSketch(const SketchSheet& sheet, SketchFileKind kind) {
    if (kind == SketchFileKind::Dxf)
        return sketchDxf(sheet);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (kind) {
    case SketchFileKind::Pdf: {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(sketchTitle(*sheet.sketch, sheet.section));
        QPainter painter(&writer);
        paintSketchPage(painter, sheet);
        // The painter and writer go out of scope at the end of this block, finishing the PDF in
        // bytes before they are returned.
        break;
    }
    case SketchFileKind::Svg: {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(screenSheet.toSize());
        // Size and view box are both 824 × 494 at 96 dpi, so one painter unit is one SVG unit.
        generator.setViewBox(QRectF(QPointF(0, 0), screenSheet));
        generator.setResolution(int(screenDpi));
        generator.setTitle(sketchTitle(*sheet.sketch, sheet.section));
        QPainter painter(&generator);
        paintOnSheet(painter, sheet, screenSheet);
        break;
    }
    case SketchFileKind::Dxf:
        break;
    case SketchFileKind::Png: {
        QImageWriter writer(&buffer, "png");
        writer.setQuality(kPngQuality);
        writer.write(sketchImage(sheet, pngDpi));
        break;
    }
    }
    return bytes;
}

QString sketchFileSuffixes() {
    QStringList suffixes;
    for (const SketchFileFormat& format : sketchFileFormats())
        suffixes.append(QLatin1Char('.') + format.extension);
    // The last extension is joined by the Russian "or": ".pdf, .svg, .png или .dxf".
    const QString last = suffixes.takeLast();
    return suffixes.join(QStringLiteral(", ")) + QStringLiteral(" или ") + last;
}

bool writeSketch(const QString& fileName, const SketchSheet& sheet, QString* error) {
    const auto kind = sketchFileKind(fileName);
    if (!kind) {
        if (error)
            *error = QStringLiteral("неизвестный вид файла (нужен %1)").arg(sketchFileSuffixes());
        return false;
    }
    const QByteArray bytes = renderSketch(sheet, *kind);
    // Any kind can come back empty; it is reported as a failed build, not written as an empty
    // file.
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("эскиз не построен (нет места для временного файла?)");
        return false;
    }
    orders::OutputFile file(fileName);
    QString reason;
    // The steps run in order and stop at the first failure, which leaves its reason; only commit
    // makes the file appear.
    if (file.open(reason) && file.write(bytes, reason) && file.commit(reason))
        return true;
    // Any failure cancels the output file, so nothing partial is left.
    file.cancel();
    if (error)
        *error = reason;
    return false;
}

} // namespace talir::drawings
