// Prints what one order sheet costs: the time to write the A4 PDF of a wide
// ПТ-Д5 section, a tall ПТ-М one and a long ПТ-ЛД strip (the median of
// several runs), the page painted alone, and the size of the file.

#include "drawings/ordersheet.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 15;

talir::orders::Opening opening(const char* window, const char* a, const char* b, const char* q) {
    return {.line = 1,
            .mark = {},
            .window = QString::fromLatin1(window),
            .a = QString::fromLatin1(a),
            .b = QString::fromLatin1(b),
            .q = QString::fromLatin1(q),
            .sub = {}};
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QDate date = QDate::currentDate();
    struct Case {
        const char* name;
        talir::orders::Opening opening;
    };
    const Case cases[] = {
        {"wide ПТ-Д5 2500x600", opening("PTD5", "2500", "600", "200")},
        {"tall ПТ-М 4000x3000", opening("PTM", "4000", "3000", "5000")},
        {"ПТ-ЛД 12000x505", opening("PTLD", "12000", "505", "3000")},
    };
    std::printf("order sheet (median of %d runs)        write PDF   paint only   file\n", kRuns);
    for (const Case& c : cases) {
        const auto row = talir::orders::calculate(c.opening, QLocale::c());
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        bool written = true;
        const double write = medianMs(kRuns, [&] {
            written = written && talir::drawings::writeOrderSheetPdf(path, row, date, &error);
        });
        if (!written) {
            std::printf("%s: %s\n", c.name, qPrintable(error));
            return 1;
        }
        // The same page painted onto an A4 image at 150 dpi, without PDF.
        QImage page(1240, 1754, QImage::Format_RGB32);
        const double paint = medianMs(kRuns, [&] {
            page.fill(Qt::white);
            QPainter painter(&page);
            talir::drawings::paintOrderSheet(painter, QRectF(page.rect()), row, date);
        });
        // Padded as text: the names are not ASCII.
        std::printf("%s %7.1f ms  %8.1f ms  %5lld KB\n",
                    qPrintable(QString::fromUtf8(c.name).leftJustified(38)), write, paint,
                    QFileInfo(path).size() / 1024);
    }
    return 0;
}
