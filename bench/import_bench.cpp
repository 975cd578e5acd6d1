// Prints where the time of reading a large list of openings goes: reading
// the rows of a CSV text and of a workbook, calculating each opening, and
// the order window's whole import (read, calculate, add as one undo step,
// show, keep the project's file). `bench_import [N ...]`, 10 000 and
// 100 000 openings unless told.

#include "app/appwindows.h"
#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"
#include "orders/openingreader.h"
#include "orders/orderlistfiles.h"
#include "orders/project.h"
#include "orderwin/zakazwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using talir::orders::OpeningRow;

// Openings of every type, sizes varied as in a building.
talir::orders::Opening opening(int i) {
    // The ten grille types repeat in this order, so opening i takes type i % 10 and every tenth
    // one is the PTLD strip.
    const char* const windows[] = {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW",
                                   "PTM",  "PTMW", "PTF",     "PTJ", "PTLD"};
    const QString window = QString::fromLatin1(windows[i % 10]);
    const bool strip = window == QLatin1String("PTLD");
    // Strips get a long A and a short B, the others a moderate section. For example, i = 9 (PTLD)
    // gives 2255 x 255, i = 0 gives 1000 x 300, and i = 40 gives 1000 + 250·7 = 2750 by 300 +
    // 100·2 = 500.
    const int a = strip ? 2030 + 25 * (i % 320) : 1000 + 250 * (i % 33);
    const int b = strip ? 30 + 25 * (i % 20) : 300 + 100 * (i % 38);
    // Line numbers start at 1, and marks F1-1, F1-2 and so on carry no commas, so writeCsv can
    // join fields without quoting.
    return {.line = i + 1,
            .mark = QStringLiteral("F1-%1").arg(i + 1),
            .window = window,
            .a = QString::number(a),
            .b = QString::number(b),
            .q = QString::number((i * 37) % 5000),
            .sub = {}};
}

QString writeCsv(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The header row is read back as a row too, which is why readers expects count + 1 rows from
    // the text source.
    file.write("mark,window,A,B,Q\n");
    for (int i = 0; i < count; ++i) {
        const talir::orders::Opening o = opening(i);
        file.write(
            QStringLiteral("%1,%2,%3,%4,%5\n").arg(o.mark, o.window, o.a, o.b, o.q).toUtf8());
    }
    return path;
}

// The workbook the order window writes for such a list.
QString writeXlsx(const QString& path, int count) {
    talir::orders::OrderList list;
    std::vector<OpeningRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(talir::orders::calculate(opening(i), QLocale::c()));
    // Rows are calculated first, so the workbook holds the same openings the CSV describes.
    list.replaceAll(std::move(rows));
    QString error;
    // An empty return means the write failed, and error then holds the reason.
    if (talir::orders::writeOrderListTables(path, talir::orders::Format::Xlsx, list, {},
                                            QLocale::c(), error)
            .isEmpty())
        qFatal("%s", qPrintable(error));
    return path;
}

// Converts the elapsed nanoseconds since start or restart into fractional milliseconds.
double ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The rows as texts only, then as calculated openings.
void readers(const QString& path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<talir::orders::ListSource> source = talir::orders::listSource(file);
    int rows = 0;
    // The argument is true only on the first call; every row, the header included, is counted.
    while (source->next(rows == 0))
        ++rows;
    const double texts = ms(timer);

    QString error;
    timer.restart();
    // This pass reads the texts again as well as calculating them. The calculation share below is
    // therefore the difference of the two passes: texts 40 ms and calculated 100 ms gives 60 %,
    // and 100 ms over 10 000 openings is 10 µs an opening.
    const auto reader = talir::orders::openOpeningList(path, error);
    if (!reader || !reader->start())
        qFatal("cannot read %s", qPrintable(path));
    int openings = 0;
    while (reader->next(QLocale::c()))
        ++openings;
    const double calculated = ms(timer);
    std::printf("  %-5s %7d rows: texts %8.1f ms, texts and calculation %8.1f ms "
                "(calculation %5.1f %%, %6.1f us an opening)\n",
                qPrintable(QFileInfo(path).suffix()), openings, texts, calculated,
                100 * (calculated - texts) / calculated, 1000 * calculated / count);
    // A short read is only reported, not fatal, so the figures above still print.
    if (openings != count || rows != count + 1)
        std::printf("  (read %d openings of %d)\n", openings, count);
}

// The order window's import of the list, from the call until it returns,
// then until the project's file holds the openings.
void windowImport(const QString& path, const QString& project) {
    talir::orders::Project& current = talir::calcwin::currentProject();
    QString error;
    // Each import gets a fresh project file; a failure to create it is not checked.
    current.create(project, QLocale::c(), &error);
    auto* zakaz = qobject_cast<talir::app::ZakazWindow*>(
        talir::calcwin::registry().window(QStringLiteral("Zakaz")));
    // The window is shown and its events handled before the timer starts, so only the import
    // itself is timed.
    talir::calcwin::registry().show(QStringLiteral("Zakaz"));
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    zakaz->importFile(path);
    // Handles whatever the import queued, so the first figure covers its visible effects too.
    QCoreApplication::processEvents();
    const double imported = ms(timer);
    // flush returns once the file is written. The second figure is taken from the same timer, so
    // it includes the import.
    current.flush();
    std::printf("  window %5d openings: import %8.1f ms, file follows after %8.1f ms\n",
                current.list().size(), imported, ms(timer));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talir-bench"));
    std::vector<int> counts;
    // An argument that is not a number becomes 0 openings.
    for (int i = 1; i < argc; ++i)
        counts.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (counts.empty())
        counts = {10000, 100000};
    talir::app::registerWindows();
    QTemporaryDir folder;
    for (const int count : counts) {
        std::printf("%d openings\n", count);
        const QString csv =
            writeCsv(folder.filePath(QStringLiteral("list-%1.csv").arg(count)), count);
        const QString xlsx =
            writeXlsx(folder.filePath(QStringLiteral("list-%1.xlsx").arg(count)), count);
        readers(csv, count);
        readers(xlsx, count);
        // Lists larger than the window's import limit are only read, never imported through the
        // window.
        if (static_cast<std::size_t>(count) <= talir::orders::kMostImportedOpenings) {
            windowImport(csv, folder.filePath(QStringLiteral("csv-%1.talir").arg(count)));
            windowImport(xlsx, folder.filePath(QStringLiteral("xlsx-%1.talir").arg(count)));
        }
    }
    talir::calcwin::registry().closeAll();
    return 0;
}
