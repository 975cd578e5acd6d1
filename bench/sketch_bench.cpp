// Prints the time to paint a sketch window's drawing on screen and to write
// a sketch as each kind of file, for a typical and an extreme section, and
// where the time of a PNG goes: painting the 300 dpi picture, packing it.

#include "calcwin/sketchdrawing.h"
#include "calcwin/sketchwindow.h"
#include "drawings/sketchexport.h"
#include "timing.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace talir;

namespace {

// The median of the runs after one that warms the caches and the fonts.
double warmMedianMs(const std::function<void()>& run, int runs = 15) {
    run();
    return medianMs(runs, run);
}

drawings::SketchSheet sheetFor(const char* name, double a1, double b1) {
    drawings::SketchSheet sheet;
    sheet.sketch = drawings::findSketch(QString::fromLatin1(name));
    sheet.section = {.overallWidth = a1,
                     .overallHeight = b1,
                     .width = a1 - 54.5,
                     .height = b1 - 54.5,
                     .partWidth = a1 - 57.5,
                     .partHeight = b1 - 57.5,
                     .columns = 2,
                     .rows = 1};
    const auto text = [](double x) { return QString::number(x, 'g', 7); };
    sheet.texts = {" " + text(a1), " " + text(b1), text(a1 - 57.5), text(b1 - 57.5)};
    return sheet;
}

QByteArray packed(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

void benchSheet(const char* label, const drawings::SketchSheet& sheet) {
    std::printf("%s (%s)\n", label,
                qPrintable(drawings::sketchTitle(*sheet.sketch, sheet.section)));

    calcwin::SketchWindow window(sheet.sketch->name);
    window.setSection(sheet.section);
    window.setDimensionTexts(sheet.texts[0], sheet.texts[1], sheet.texts[2], sheet.texts[3]);
    auto* drawing = window.findChild<calcwin::SketchDrawing*>(QStringLiteral("Image1"));
    QImage screen(drawing->size(), QImage::Format_RGB32);
    std::printf("  %-34s %8.2f ms\n", "screen (drawing widget)", warmMedianMs([&] {
                    QPainter painter(&screen);
                    drawing->render(&painter);
                }));
    for (const drawings::SketchFileFormat& format : drawings::sketchFileFormats()) {
        qsizetype size = 0;
        const double ms = warmMedianMs([&] { size = renderSketch(sheet, format.kind).size(); });
        std::printf("  %-34s %8.2f ms  %8lld bytes\n", qPrintable(format.extension), ms,
                    static_cast<long long>(size));
    }

    QImage image;
    std::printf("  %-34s %8.2f ms\n", "png: paint the 300 dpi picture",
                warmMedianMs([&] { image = drawings::sketchImage(sheet, 300); }));
    std::printf("  %-34s %8.2f ms\n", "png: pack it as written",
                warmMedianMs([&] { packed(image, drawings::kPngQuality); }, 7));
    // The former way, for comparison: the picture in colour, packed at
    // Qt's default level.
    const QImage colour = image.convertToFormat(QImage::Format_RGB32);
    qsizetype size = 0;
    const double ms = warmMedianMs([&] { size = packed(colour, -1).size(); }, 7);
    std::printf("  %-34s %8.2f ms  %8lld bytes\n", "png: colour at default level", ms,
                static_cast<long long>(size));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchSheet("typical", sheetFor("EskizD5", 1277.5, 654.5));
    benchSheet("extreme", sheetFor("EskizL", 2054.5, 154.5));
    benchSheet("fine face", sheetFor("EskizLW_2", 1200, 1200));
    return 0;
}
