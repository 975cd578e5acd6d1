// Renders the sketch windows after real calculations, a typical section of
// each shape and the flattest and tallest the input limits allow, into PNG
// files for looking at the drawings: sketch_shots <folder> [scale]
// With --live (on a real display, e.g. Xvfb with a window manager): a sketch
// window on screen with its context menu open, then its print preview, each
// grabbed from the screen with the frames (live-menu.png, live-preview.png).
#include "calculators/calculator.h"
#include "calcwin/sketchwindow.h"
#include "orders/coretext.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

using talir::calcwin::SketchWindow;

namespace {
struct Case {
    const char* window;
    const char* a;
    const char* b;
    bool sub;
    const char* tag;
};

// Per type: wide, tall, square where the type has one, very flat, very tall.
constexpr Case kCases[] = {
    {"PTD5", "2500", "600", false, "wide"},
    {"PTD5", "600", "2500", false, "tall"},
    {"PTD5", "2500", "2500", false, "square"},
    {"PTD5", "4000", "100", false, "flat"},
    {"PTD5", "100", "4000", false, "slim"},
    {"PTD6", "3000", "1500", false, "wide"},
    {"PTD6", "1500", "3000", false, "tall"},
    {"PTL", "3000", "1500", false, "wide"},
    {"PTL", "1500", "3000", false, "tall"},
    {"PTL", "3000", "3000", false, "square"},
    {"PTLW", "3000", "1500", false, "wide"},
    {"PTLW", "1500", "3000", false, "tall"},
    {"PTLW", "3000", "3000", false, "square"},
    {"PTM", "3000", "1500", false, "wide"},
    {"PTM", "1500", "3000", false, "tall"},
    {"PTMW", "3000", "1500", false, "wide"},
    {"PTMW", "1500", "3000", false, "tall"},
    {"PTMW", "3000", "3000", false, "square"},
    {"PTF", "3000", "1500", false, "wide"},
    {"PTF", "1500", "3000", false, "tall"},
    {"PTF", "3000", "3000", true, "square"},
    {"PTJ", "3000", "1500", false, "wide"},
    {"PTJ", "1500", "3000", false, "tall"},
    {"PTJ", "3000", "3000", false, "square"},
    // The extremes of the other types.
    {"PTD6", "4000", "100", false, "flat"},
    {"PTD6", "100", "4000", false, "slim"},
    {"PTL", "4000", "100", false, "flat"},
    {"PTL", "100", "4000", false, "slim"},
    {"PTLW", "4000", "100", false, "flat"},
    {"PTLW", "100", "4000", false, "slim"},
    {"PTM", "4000", "100", false, "flat"},
    {"PTM", "100", "4000", false, "slim"},
    {"PTMW", "4000", "100", false, "flat"},
    {"PTMW", "100", "4000", false, "slim"},
    {"PTF", "4000", "100", false, "flat"},
    {"PTF", "100", "4000", false, "slim"},
    {"PTJ", "4000", "100", false, "flat"},
    {"PTJ", "100", "4000", false, "slim"},
    {"PTL", "9000", "9000", false, "huge"},
    // Square sections: the opening a little off square where the width and
    // height allowances differ, a single column where sections are low.
    {"PTL", "3010", "3000", false, "square"},
    {"PTLW", "500", "2142", false, "square"},
    {"PTMW", "500", "2142", false, "square"},
    {"PTJ", "1200", "1200", false, "square"},
};
void grabScreen(const QDir& folder, const char* name) {
    QApplication::primaryScreen()->grabWindow(0).save(folder.filePath(QString::fromLatin1(name)));
    QTextStream(stdout) << folder.filePath(QString::fromLatin1(name)) << '\n';
}

// Runs the event loop for `ms` milliseconds.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int live(const QDir& folder) {
    const auto result = talir::calculators::calculatorFor("PTD5")(
        {"2500", "600", "0", false, talir::core::Notation::c()});
    SketchWindow window(talir::toQString(result.sketch));
    window.setSection(*result.section);
    window.setDimensionTexts(
        talir::toQString(result.text("Label6")), talir::toQString(result.text("Label7")),
        talir::toQString(result.text("Label8")), talir::toQString(result.text("Label9")));
    window.show();
    wait(800);
    QWidget* drawing = window.findChild<QWidget*>(QStringLiteral("Image1"));
    const QPoint at(drawing->width() / 2, drawing->height() / 3);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, drawing->mapToGlobal(at));
    QApplication::sendEvent(drawing, &click);
    wait(800);
    grabScreen(folder, "live-menu.png");
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuSketch")))
        menu->close();
    QTimer::singleShot(2000, [&folder] {
        grabScreen(folder, "live-preview.png");
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    window.mnuPrint_Click();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.removeAll(QStringLiteral("--live")) > 0)
        return live(QDir(arguments.value(1, QStringLiteral("shots"))));
    const QDir folder(arguments.size() > 1 ? arguments.at(1) : QStringLiteral("shots"));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }
    const double scale = arguments.size() > 2 ? arguments.at(2).toDouble() : 1.0;
    for (const Case& c : kCases) {
        const auto calculate = talir::calculators::calculatorFor(c.window);
        const auto result = calculate({c.a, c.b, "0", c.sub, talir::core::Notation::c()});
        if (result.sketch.empty() || !result.section) {
            QTextStream(stderr) << c.window << ' ' << c.a << 'x' << c.b << ": no sketch\n";
            continue;
        }
        SketchWindow window(talir::toQString(result.sketch));
        window.setSection(*result.section);
        window.setDimensionTexts(
            talir::toQString(result.text("Label6")), talir::toQString(result.text("Label7")),
            talir::toQString(result.text("Label8")), talir::toQString(result.text("Label9")));
        window.show();
        QPixmap shot(window.size() * scale);
        shot.setDevicePixelRatio(scale);
        window.render(&shot);
        const QString file = folder.filePath(talir::toQString(result.sketch) + QLatin1Char('-') +
                                             QString::fromLatin1(c.tag) + QStringLiteral(".png"));
        if (!shot.save(file)) {
            QTextStream(stderr) << "cannot write " << file << '\n';
            return 1;
        }
        QTextStream(stdout) << file << '\n';
    }
    return 0;
}
