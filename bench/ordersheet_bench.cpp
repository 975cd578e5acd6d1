// Prints what the order sheets cost: the time to write the A4 PDF of one
// sheet (a wide ПТ-Д5 section, a tall ПТ-М one, a long ПТ-ЛД strip; the
// median of several runs), then a building's list with a sheet per
// composite opening at 100, 1 000 and 10 000 openings: time, file size and
// the cost per page and per sheet, so that growth is seen to be linear.
// `bench_ordersheet 1000` stops at 1 000 openings.

#include "drawings/orderlistpages.h"
#include "drawings/ordersheet.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRuns = 9;

talir::orders::Opening opening(const QString& window, int a, int b, int q, int line = 1) {
    return {.line = line,
            .mark = QStringLiteral("F2-%1").arg(line),
            .window = window,
            .a = QString::number(a),
            .b = QString::number(b),
            .q = QString::number(q),
            .sub = {}};
}

// Composite openings of every type, sizes varied as in a building.
std::vector<talir::orders::OpeningRow> building(int count) {
    const char* const windows[] = {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW",
                                   "PTM",  "PTMW", "PTF",     "PTJ", "PTLD"};
    std::vector<talir::orders::OpeningRow> rows;
    for (int i = 0; rows.size() < std::size_t(count); ++i) {
        const QString window = QString::fromLatin1(windows[i % 10]);
        const bool strip = window == QLatin1String("PTLD");
        const int a = strip ? 2030 + 25 * (i % 320) : 2500 + 250 * (i % 23);
        const int b = strip ? 30 + 25 * (i % 20) : 1300 + 100 * (i % 28);
        auto row =
            talir::orders::calculate(opening(window, a, b, (i * 37) % 5000, i + 1), QLocale::c());
        if (!row.rejected() && row.result->outcome == talir::core::Outcome::Composite)
            rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int largest = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QDate date = QDate::currentDate();
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    struct Case {
        const char* name;
        talir::orders::Opening opening;
    };
    const Case cases[] = {
        {"wide ПТ-Д5 2500x600", opening(QStringLiteral("PTD5"), 2500, 600, 200)},
        {"tall ПТ-М 4000x3000", opening(QStringLiteral("PTM"), 4000, 3000, 5000)},
        {"ПТ-ЛД 12000x505", opening(QStringLiteral("PTLD"), 12000, 505, 3000)},
    };
    std::printf("one order sheet (median of %d runs)     write PDF    file\n", kRuns);
    for (const Case& c : cases) {
        const auto row = talir::orders::calculate(c.opening, QLocale::c());
        QString error;
        bool written = true;
        const double write = medianMs(kRuns, [&] {
            written = written && talir::drawings::writeOrderSheetPdf(path, row, {}, QLocale::c(),
                                                                     date, &error);
        });
        if (!written) {
            std::printf("%s: %s\n", c.name, qPrintable(error));
            return 1;
        }
        // Padded as text: the names are not ASCII.
        std::printf("%s %7.1f ms  %6.1f KB\n",
                    qPrintable(QString::fromUtf8(c.name).leftJustified(38)), write,
                    double(QFileInfo(path).size()) / 1024);
    }

    std::printf(
        "\nthe list with a sheet per opening (one run each)\n"
        "openings   pages   elapsed   processor     file    per page (processor)  per sheet\n");
    for (const int count : {100, 1000, 10000}) {
        if (count > largest)
            break;
        const std::vector<talir::orders::OpeningRow> rows = building(count);
        talir::orders::Order order;
        for (const auto& row : rows)
            order.add(row);
        const talir::drawings::OrderListDocument document{.rows = rows,
                                                          .order = order,
                                                          .project = {},
                                                          .locale = QLocale::c(),
                                                          .date = date,
                                                          .sheets = true};
        int pages = 0;
        QElapsedTimer timer;
        timer.start();
        // The processor's time too: the machine may be busy with other work.
        const std::clock_t cpuStart = std::clock();
        QString error;
        const bool written =
            talir::drawings::writeOrderListPdf(path, document, error, [&pages](int done, int) {
                pages = done;
                return true;
            });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const double cpuMs = double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        if (!written) {
            std::printf("%d openings: %s\n", count, qPrintable(error));
            return 1;
        }
        const double kb = double(QFileInfo(path).size()) / 1024;
        std::printf("%8d %7d %8.0f ms %8.0f ms %8.0f KB  %5.2f ms %5.2f KB  %5.2f ms %5.2f KB\n",
                    count, pages, ms, cpuMs, kb, cpuMs / pages, kb / pages, cpuMs / count,
                    kb / count);
        std::fflush(stdout);
    }
    return 0;
}
