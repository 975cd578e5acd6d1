// Prints what writing a sketch costs: a typical section written as DXF,
// beside PDF, SVG and PNG for comparison, and the densest face (crossed
// blades on the largest section) as DXF.

#include "drawings/sketchexport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace talir::drawings;

SketchSheet sheetFor(const char* window, double a1, double b1) {
    SketchSheet sheet;
    sheet.sketch = findSketch(QString::fromLatin1(window));
    sheet.section = {.overallWidth = a1,
                     .overallHeight = b1,
                     .width = a1 - 54.5,
                     .height = b1 - 54.5,
                     .partWidth = a1 - 57.5,
                     .partHeight = b1 - 57.5,
                     .columns = 2,
                     .rows = 1};
    for (const double size : {a1, b1, a1 - 57.5, b1 - 57.5})
        sheet.texts.append(QString::number(size, 'f', 1));
    return sheet;
}

// The median of the runs, in milliseconds; the file's size in KiB.
void measure(const char* what, const SketchSheet& sheet, const QString& file, int runs) {
    std::vector<double> times;
    QString error;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!writeSketch(file, sheet, &error)) {
            std::printf("  %-44s failed: %s\n", what, qPrintable(error));
            return;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-44s %8.2f ms  (%lld KiB)\n", what, times[times.size() / 2],
                QFileInfo(file).size() / 1024);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const SketchSheet typical = sheetFor("EskizD5", 1277.5, 654.5);
    std::printf("Writing a sketch (median of the runs):\n");
    measure("PTD5 1277.5 x 654.5 as DXF:", typical, folder.filePath("s.dxf"), 50);
    measure("PTD5 1277.5 x 654.5 as PDF:", typical, folder.filePath("s.pdf"), 20);
    measure("PTD5 1277.5 x 654.5 as SVG:", typical, folder.filePath("s.svg"), 20);
    measure("PTD5 1277.5 x 654.5 as PNG:", typical, folder.filePath("s.png"), 10);
    measure("PTLW 2054.5 x 2054.5, crossed blades, as DXF:", sheetFor("EskizLW_2", 2054.5, 2054.5),
            folder.filePath("dense.dxf"), 20);
    measure("PTF 2054.5 x 2054.5, mesh, as DXF:", sheetFor("EskizF_2", 2054.5, 2054.5),
            folder.filePath("mesh.dxf"), 20);
    return 0;
}
