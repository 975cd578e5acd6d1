#include "zakazwindow.h"

#include "documentprogress.h"
#include "zakazstore.h"

#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "drawings/orderlistpages.h"
#include "orders/orderlistfiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>

// The order list's files: saved as CSV, XLSX or PDF, printed, and a list of
// openings read into it.

namespace talir::app {
namespace {

const QString kCsvFilter = QStringLiteral("Таблица CSV (*.csv)");
const QString kXlsxFilter = QStringLiteral("Книга Excel (*.xlsx)");
const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");

// Past this many, the message box names the rest in its details only.
constexpr int kProblemsShown = 15;

// What the documents are painted from: the list as it is when the user
// asks, so that the window may go on while thousands of pages are painted.
struct ListSnapshot {
    std::vector<orders::OpeningRow> rows = calcwin::orderList().rows();
    orders::Order order = calcwin::orderList().order();
    orders::ProjectHeader header = calcwin::currentProject().header();

    // The list and its order, then the order sheet of each composite opening.
    drawings::OrderListDocument document() const {
        return {.rows = rows,
                .order = order,
                .project = header,
                .locale = QLocale(),
                .date = QDate::currentDate(),
                .sheets = true};
    }
};

} // namespace

bool ZakazWindow::saveTo(const QString& chosen, const QString& filter) {
    QString path = chosen;
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("xlsx") &&
        suffix != QLatin1String("pdf")) {
        suffix = filter == kCsvFilter   ? QStringLiteral("csv")
                 : filter == kPdfFilter ? QStringLiteral("pdf")
                                        : QStringLiteral("xlsx");
        path += QLatin1Char('.') + suffix;
    }
    QString error;
    QStringList written;
    if (suffix == QLatin1String("pdf")) {
        const ListSnapshot list;
        const QPointer<ZakazWindow> alive(this);
        DocumentProgress progress(this, QStringLiteral("Заказ сохраняется в PDF…"));
        if (drawings::writeOrderListPdf(path, list.document(), error, progress.callback()))
            written << path;
        // The program may have been closed while the pages were painted.
        if (!alive)
            return false;
        // Cancel is the user's choice, not a failure: no message box.
        if (progress.cancelled()) {
            setNote(QStringLiteral("Сохранение отменено, файл %1 не записан")
                        .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        if (written.isEmpty())
            error = QStringLiteral("не удалось записать %1: %2")
                        .arg(QDir::toNativeSeparators(path), error);
    } else {
        const orders::Format format =
            suffix == QLatin1String("csv") ? orders::Format::Csv : orders::Format::Xlsx;
        written =
            orders::writeOrderListTables(path, format, calcwin::orderList(),
                                         calcwin::currentProject().header(), QLocale(), error);
    }
    if (written.isEmpty()) {
        showFailure(QStringLiteral("Заказ не сохранен: ") + error);
        return false;
    }
    for (QString& file : written)
        file = QDir::toNativeSeparators(file);
    setNote(QStringLiteral("Заказ сохранен: ") + written.join(QStringLiteral(", ")));
    return true;
}

void ZakazWindow::btnSave_Click() {
    QString filter = kXlsxFilter;
    const QString path = calcwin::documentDialogs().saveFileName(
        this, QStringLiteral("Сохранить заказ"), QStringLiteral("Заказ.xlsx"),
        {kXlsxFilter, kCsvFilter, kPdfFilter}, &filter);
    if (!path.isEmpty())
        saveTo(path, filter);
}

void ZakazWindow::btnPrint_Click() {
    const ListSnapshot list;
    // As in saving: the program may be closed from another window while
    // pages are painted; the painting then stops, and a file it was
    // printing into is not left half written.
    const QPointer<ZakazWindow> alive(this);
    calcwin::documentDialogs().print(
        this, QStringLiteral("Заказ"), [alive, &list](QPrinter& printer) {
            if (!alive)
                return;
            DocumentProgress progress(alive.data(),
                                      QStringLiteral("Страницы заказа готовятся к печати…"));
            // Stopped, the job is abandoned, so that a printer does not
            // get the pages painted so far.
            const drawings::Progress pages = [&printer, next = progress.callback()](int done,
                                                                                    int total) {
                if (next(done, total))
                    return true;
                printer.abort();
                return false;
            };
            printWhole(printer,
                       [&] { return drawings::paintOrderList(printer, list.document(), pages); });
        });
}

void ZakazWindow::btnOpen_Click() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть список проемов"), {},
        QStringLiteral("Список проемов (*.xlsx *.csv *.txt);;Все файлы (*)"));
    if (!path.isEmpty())
        importFile(path);
}

void ZakazWindow::importFile(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    // The file is read whole before a row is added: a cancelled or failed
    // reading leaves the list as it was, a finished one adds in one step.
    const QPointer<ZakazWindow> alive(this);
    orders::ImportedOpenings imported = [this, &path] {
        DocumentProgress progress(this, QStringLiteral("Список проемов читается…"));
        const drawings::Progress step = progress.callback();
        constexpr qint64 kSteps = 1000;
        return orders::readOpeningsFile(
            path, QLocale(), orders::kMostImportedOpenings, [&step](qint64 read, qint64 total) {
                return total > 0 ? step(static_cast<int>(read * kSteps / total), kSteps)
                                 : step(0, 0);
            });
    }();
    // The program may have been closed while the file was read.
    if (!alive)
        return;
    if (imported.stopped) {
        setNote(QStringLiteral("Чтение списка %1 отменено, ничего не добавлено").arg(name));
        return;
    }
    const auto report = [this](QMessageBox::Icon icon, const QString& text,
                               const QString& details) {
        auto* box = new QMessageBox(icon, QStringLiteral("ЗАКАЗ"), text, QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("msgImport"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        if (!details.isEmpty())
            box->setDetailedText(details);
        box->open();
    };
    if (!imported.ok()) {
        report(QMessageBox::Warning,
               QStringLiteral("Список проемов %1 не прочитан, ничего не добавлено:\n%2")
                   .arg(name, imported.error),
               {});
        return;
    }
    const auto added = static_cast<qsizetype>(imported.rows.size());
    addOpenings(std::move(imported.rows), QStringLiteral("импорт"));
    const QString summary =
        QStringLiteral("Из списка %1 добавлено проемов: %2.").arg(name).arg(added);
    setNote(summary);
    if (imported.problems.isEmpty())
        return;
    QStringList shown = imported.problems.mid(0, kProblemsShown);
    if (imported.problems.size() > kProblemsShown)
        shown << QStringLiteral("… и еще %1").arg(imported.problems.size() - kProblemsShown);
    report(QMessageBox::Warning,
           summary + QStringLiteral("\nНе прочитаны строки (%1):\n").arg(imported.problems.size()) +
               shown.join(QLatin1Char('\n')),
           imported.problems.size() > kProblemsShown ? imported.problems.join(QLatin1Char('\n'))
                                                     : QString());
}

} // namespace talir::app
