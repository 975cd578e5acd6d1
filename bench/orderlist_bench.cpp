// Prints what the order list costs with a building's worth of openings: the
// time to add one opening to a list of 1,000 (the list alone, with the
// project's file kept on disk, with the window open), beside a full rebuild
// of the order; for projects of 1,000 and 10,000 openings the time an edit
// takes in the window (through the undo stack) and how long until the file
// follows; and the time to export the list as XLSX and as PDF.

#include "app/appwindows.h"
#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"
#include "drawings/orderlistpages.h"
#include "orders/orderlistfiles.h"
#include "orders/project.h"
#include "orderwin/zakazcommands.h"
#include "orderwin/zakazstore.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using talir::orders::OpeningRow;
using talir::orders::OrderList;

constexpr int kOpenings = 1000;

// Openings of every type, sizes varied as in a building.
std::vector<OpeningRow> building(int count) {
    const char* const windows[] = {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW",
                                   "PTM",  "PTMW", "PTF",     "PTJ", "PTLD"};
    std::vector<OpeningRow> rows;
    for (int i = 0; i < count; ++i) {
        const QString window = QString::fromLatin1(windows[i % 10]);
        const bool strip = window == QLatin1String("PTLD");
        const int a = strip ? 2030 + 25 * (i % 320) : 1000 + 250 * (i % 33);
        const int b = strip ? 30 + 25 * (i % 20) : 300 + 100 * (i % 38);
        rows.push_back(talir::orders::calculate({.line = i + 1,
                                                 .mark = QStringLiteral("F1-%1").arg(i + 1),
                                                 .window = window,
                                                 .a = QString::number(a),
                                                 .b = QString::number(b),
                                                 .q = QString::number((i * 37) % 5000),
                                                 .sub = {}},
                                                QLocale::c()));
    }
    return rows;
}

// Adds one opening to a list of kOpenings and takes it away again, so that
// every run sees the same list; only the adding is timed.
double addOne(OrderList& list, const OpeningRow& extra, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        list.append(extra);
        QCoreApplication::processEvents();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const QSignalBlocker quiet(list);
        list.remove(list.size() - 1);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of `runs` timings of `edit` (each followed by what the event
// loop has to do at once), and the median time from an edit until the file
// holds it.
void timeEdit(const char* what, int runs, const std::function<void()>& edit,
              const std::function<void()>& prepare = {}) {
    talir::orders::Project& project = talir::calcwin::currentProject();
    std::vector<double> edits;
    std::vector<double> follows;
    for (int run = 0; run < runs; ++run) {
        if (prepare) {
            prepare();
            project.flush();
            QCoreApplication::processEvents();
        }
        bool written = false;
        const auto follows_ = QObject::connect(&project, &talir::orders::Project::written,
                                               [&written] { written = true; });
        QElapsedTimer timer;
        timer.start();
        edit();
        QCoreApplication::processEvents();
        edits.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QElapsedTimer patience;
        patience.start();
        while (!written && patience.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QObject::disconnect(follows_);
        follows.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(edits.begin(), edits.end());
    std::sort(follows.begin(), follows.end());
    std::printf("  %-32s edit %8.3f ms, file follows after %7.1f ms\n", what,
                edits[edits.size() / 2], follows[follows.size() / 2]);
}

// Edits of a project of `rows.size()` openings in the open window, each one
// an undoable command, as the user makes them.
void editsInTheWindow(const std::vector<OpeningRow>& rows, const QString& path) {
    using namespace talir::app;
    talir::app::registerWindows();
    QString error;
    talir::orders::Project& project = talir::calcwin::currentProject();
    project.create(path, QLocale::c(), &error, {}, rows);
    talir::calcwin::registry().show(QStringLiteral("Zakaz"));
    QCoreApplication::processEvents();
    std::printf("Project of %zu openings, window open (median of the runs):\n", rows.size());
    const OpeningRow extra = rows.front();
    int edits = 0;
    timeEdit("add one opening (undoable)", 15,
             [&] { addOpenings({extra}, QStringLiteral("добавление")); });
    timeEdit(
        "undo an addition", 15, [] { undoStack().undo(); },
        [&] { addOpenings({extra}, QStringLiteral("добавление")); });
    timeEdit("delete 3 openings", 15, [&] { edit(new DeleteOpeningsCommand(project, {1, 5, 9})); });
    timeEdit("edit a mark", 15,
             [&] { edit(new MarkCommand(project, 2, QStringLiteral("Б-%1").arg(++edits))); });
    timeEdit("move an opening", 15, [&] { edit(new MoveOpeningsCommand(project, {0}, 5)); });
    timeEdit("type into the header", 15,
             [&] { edit(new HeaderCommand(project, 0, QStringLiteral("Школа %1").arg(++edits))); });
    talir::calcwin::registry().closeAll();
    undoStack().clear();
    project.close();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures as they come
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never the user's own list
    QTemporaryDir folder;
    // The number of openings may be given: bench_orderlist 10000.
    const int openings =
        argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : kOpenings;
    const std::vector<OpeningRow> rows = building(openings);
    const OpeningRow extra = building(1).front();

    std::printf("Order list of %d openings (median of the runs):\n", openings);
    {
        OrderList list;
        list.append(rows);
        std::printf("  add one opening, the list alone:            %8.3f ms\n",
                    addOne(list, extra, 200));
        const double rebuild = medianMs(50, [&] { list.replaceAll(rows); });
        std::printf("  rebuild of the whole order (for comparison): %8.3f ms\n", rebuild);
    }
    {
        talir::orders::Project project;
        QString error;
        project.create(folder.filePath(QStringLiteral("bench.talir")), QLocale::c(), &error);
        project.list().append(rows);
        project.flush();
        std::printf("  add one opening, project kept on disk:       %8.3f ms  (%lld KiB of JSON)\n",
                    addOne(project.list(), extra, 50), QFileInfo(project.path()).size() / 1024);
        project.close();
    }
    QString error;
    for (const int size : {1000, 10000})
        editsInTheWindow(building(size), folder.filePath(QStringLiteral("edits.talir")));
    {
        talir::app::registerWindows();
        talir::calcwin::currentProject().create(folder.filePath(QStringLiteral("window.talir")),
                                                QLocale::c(), &error);
        OrderList& list = talir::calcwin::orderList();
        list.append(rows);
        talir::calcwin::registry().show(QStringLiteral("Zakaz"));
        QCoreApplication::processEvents();
        std::printf("  add one opening, window open:                %8.3f ms\n",
                    addOne(list, extra, 50));

        const QString xlsx = folder.filePath(QStringLiteral("order.xlsx"));
        const double xlsxTime = medianMs(5, [&] {
            talir::orders::writeOrderListTables(xlsx, talir::orders::Format::Xlsx, list, {},
                                                QLocale::c(), error);
        });
        std::printf("  export as XLSX:                              %8.1f ms  (%lld KiB)\n",
                    xlsxTime, QFileInfo(xlsx).size() / 1024);
        const QString pdf = folder.filePath(QStringLiteral("order.pdf"));
        talir::drawings::OrderListDocument document{.rows = list.rows(),
                                                    .order = list.order(),
                                                    .project = {},
                                                    .locale = QLocale::c(),
                                                    .date = QDate::currentDate(),
                                                    .sheets = false};
        const double pdfTime =
            medianMs(3, [&] { talir::drawings::writeOrderListPdf(pdf, document, error); });
        std::printf("  export as PDF, the list alone:               %8.1f ms  (%lld KiB)\n",
                    pdfTime, QFileInfo(pdf).size() / 1024);
        // As the window saves it: the list, then a sheet per composite opening.
        document.sheets = true;
        QElapsedTimer sheetsTimer;
        sheetsTimer.start();
        talir::drawings::writeOrderListPdf(pdf, document, error);
        std::printf("  export as PDF with the sheets:               %8.1f ms  (%lld KiB)\n",
                    static_cast<double>(sheetsTimer.nsecsElapsed()) / 1e6,
                    QFileInfo(pdf).size() / 1024);
        if (qEnvironmentVariableIsSet("TALIR_BENCH_KEEP"))
            QFile::copy(pdf, qEnvironmentVariable("TALIR_BENCH_KEEP"));
        if (!error.isEmpty())
            std::printf("  export failed: %s\n", qPrintable(error));
        talir::calcwin::registry().closeAll();
    }
    return 0;
}
