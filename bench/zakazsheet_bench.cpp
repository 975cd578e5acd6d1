// Prints how long the order window takes, at 10 000 openings, from the
// user's action until the window has taken it in: an opening's A typed into
// its cell (recalculated, the order aggregated again, one undo step), 1 000
// rows pasted from a spreadsheet, and 1 000 rows copied.
// `bench_zakazsheet [N]`, 10 000 openings unless told.

#include "app/appwindows.h"
#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"
#include "orders/project.h"
#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include "timing.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a synthetic opening for row i: the type cycles through seven windows by i % 7, and only
// PTLD (i % 7 == 6) takes the strip sizes. For example, i = 6 gives PTLD with A = 2030 + 25·6 =
// 2180 and B = 30 + 25·6 = 180, while i = 0 gives PTD5 with A = 1000, B = 300, Q = 0 and mark
// "F1-1".
talir::orders::Opening opening(int i) {
    const char* const windows[] = {"PTD5", "PTD6", "PTL", "PTM", "PTF", "PTJ", "PTLD"};
    const QString window = QString::fromLatin1(windows[i % 7]);
    const bool strip = window == QLatin1String("PTLD");
    return {.line = i + 1,
            .mark = QStringLiteral("F1-%1").arg(i + 1),
            .window = window,
            .a = QString::number(strip ? 2030 + 25 * (i % 320) : 1000 + 250 * (i % 33)),
            .b = QString::number(strip ? 30 + 25 * (i % 20) : 300 + 100 * (i % 38)),
            .q = QString::number((i * 37) % 5000),
            .sub = {}};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talir-bench"));
    // N comes from the first argument, read in the local 8-bit encoding, or is 10 000 when none is
    // given.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    talir::app::registerWindows();
    talir::app::undoStack();
    QTemporaryDir folder;
    std::vector<talir::orders::OpeningRow> rows;
    // Every opening is calculated in the C locale before the project exists, so the project is
    // created already holding all N rows.
    for (int i = 0; i < count; ++i)
        rows.push_back(talir::orders::calculate(opening(i), QLocale::c()));
    talir::orders::Project& project = talir::calcwin::currentProject();
    QString error;
    // A project that cannot be created ends the benchmark with the reason given.
    if (!project.create(folder.filePath(QStringLiteral("bench.talir")), QLocale::c(), &error, {},
                        std::move(rows)))
        qFatal("%s", qPrintable(error));
    auto* zakaz =
        talir::calcwin::registry().windowAs<talir::app::ZakazWindow>(QStringLiteral("Zakaz"));
    talir::calcwin::registry().show(QStringLiteral("Zakaz"));
    // Lets the window finish showing before its table and model are looked up.
    QCoreApplication::processEvents();
    auto* table = zakaz->findChild<QTableView*>(QStringLiteral("tblOpenings"));
    QAbstractItemModel* model = table->model();
    std::printf("%d openings in the order window\n", count);

    // The delegate's commit of a typed A, then the window's repaint.
    int typed = 0;
    // Each of the 11 runs alternates the value between 3100 and 3000 (++typed % 2 gives 1, 0, 1,
    // …). That way every commit changes the cell and adds an undo step.
    const double edit = medianMs(11, [&] {
        model->setData(model->index(count / 2, 2), QString::number(3000 + 100 * (++typed % 2)));
        QCoreApplication::processEvents();
    });
    // The undo count is printed to confirm that each typed value made one step.
    std::printf("  A typed into a cell:  %8.1f ms (%d undo steps)\n", edit,
                talir::app::undoStack().count());

    QString pasted;
    for (int i = 0; i < 1000; ++i) {
        const talir::orders::Opening o = opening(i);
        // Each pasted line holds a mark, the type ПТ-Д5, and the A, B and Q of opening(i),
        // separated by tabs.
        pasted += QStringLiteral("P-%1\tПТ-Д5\t%2\t%3\t%4\n").arg(i).arg(o.a, o.b, o.q);
    }
    std::vector<double> pastes;
    std::vector<double> undos;
    // Each of the five rounds times one paste and then its undo, so every paste starts from the
    // same table. The middle of the five sorted times (index 2) is the reported median.
    for (int run = 0; run < 5; ++run) {
        pastes.push_back(medianMs(1, [&] {
            zakaz->pasteRows(pasted);
            QCoreApplication::processEvents();
        }));
        undos.push_back(medianMs(1, [&] {
            talir::app::undoStack().undo();
            QCoreApplication::processEvents();
        }));
    }
    std::sort(pastes.begin(), pastes.end());
    std::sort(undos.begin(), undos.end());
    std::printf("  1000 rows pasted:     %8.1f ms (undone: %.1f ms)\n", pastes[2], undos[2]);

    // Selects whole rows 0 to 999 across every column, which is what the copy command then takes.
    table->selectionModel()->select(
        QItemSelection(model->index(0, 0), model->index(999, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const double copy = medianMs(5, [&] { zakaz->mnuCopy_Click(); });
    std::printf("  1000 rows copied:     %8.1f ms\n", copy);
    // The project is flushed before the windows close.
    project.flush();
    talir::calcwin::registry().closeAll();
    return 0;
}
