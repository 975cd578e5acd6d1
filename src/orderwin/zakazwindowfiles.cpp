/*
 * Saves the order list as CSV, XLSX or PDF, prints it, and reads a list of openings into the
 * project. The PDF and the print are painted from a ListSnapshot under a DocumentProgress dialog.
 * A QPointer to the window is checked afterwards, since the window may be gone when painting or
 * reading ends. Importing reads the whole file first and then hands its rows to addListed.
 * addListed asks once about marks already in the project and makes every addition or replacement a
 * single undo step. Results go to the status line through setNote, and failures go to message
 * boxes.
 */
#include "zakazwindow.h"

#include "documentprogress.h"
#include "zakazcommands.h"
#include "zakazstore.h"

#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "drawings/orderlistpages.h"
#include "orders/orderlistfiles.h"
#include "orders/projectjson.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QUndoCommand>

#include <algorithm>

// The order list's files: saved as CSV, XLSX or PDF, printed, and a list of
// openings read into it.

namespace talir::app {
namespace {

// The filters also choose the format when the chosen name has no known extension: saveTo compares
// the dialog's filter with these exact texts, and any other text means XLSX.
const QString kCsvFilter = QStringLiteral("Таблица CSV (*.csv)");
const QString kXlsxFilter = QStringLiteral("Книга Excel (*.xlsx)");
const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");

// Past this many, the message box names the rest in its details only.
constexpr int kProblemsShown = 15;

// What the documents are painted from: the list as it is when the user
// asks, so that the window may go on while thousands of pages are painted.
struct ListSnapshot {
    // These default member initialisers copy the list, order and header at the moment a
    // ListSnapshot is constructed, so each `const ListSnapshot list;` is the snapshot.
    std::vector<orders::OpeningRow> rows = calcwin::orderList().rows();
    orders::Order order = calcwin::orderList().order();
    orders::ProjectHeader header = calcwin::currentProject().header();

    // The list and its order, then the order sheet of each composite opening.
    drawings::OrderListDocument document() const {
        // The locale and date are taken at each call of document(), not when the snapshot was
        // made.
        return {.rows = rows,
                .order = order,
                .project = header,
                .locale = QLocale(),
                .date = QDate::currentDate(),
                .sheets = true};
    }
};

} // namespace

// The extension is compared in lower case, so "Заказ.PDF" is kept as PDF. A name with any other
// extension gets one appended: "Заказ" with the PDF filter becomes "Заказ.pdf", and "list.txt"
// with the CSV filter becomes "list.txt.csv".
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
        // The snapshot is taken before the progress dialog appears, so edits made while pages are
        // painted do not reach the file.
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
        // Only the PDF writer's error is prefixed with the path here; the table writer's error
        // text is used as it comes.
        if (written.isEmpty())
            error = QStringLiteral("не удалось записать %1: %2")
                        .arg(QDir::toNativeSeparators(path), error);
    } else {
        const orders::Format format =
            suffix == QLatin1String("csv") ? orders::Format::Csv : orders::Format::Xlsx;
        // An empty list of written files means failure. Otherwise every name written is joined
        // into the status note.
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
    // The XLSX filter is the one preselected, and the variable receives the filter the user
    // picked; an empty path means the dialog was cancelled.
    QString filter = kXlsxFilter;
    const QString path = calcwin::documentDialogs().saveFileName(
        this, QStringLiteral("Сохранить заказ"), QStringLiteral("Заказ.xlsx"),
        {kXlsxFilter, kCsvFilter, kPdfFilter}, &filter);
    if (!path.isEmpty())
        saveTo(path, filter);
}

void ZakazWindow::btnPrint_Click() {
    // The callback below captures this snapshot by reference and paints the list as it was when
    // the button was pressed.
    const ListSnapshot list;
    // As in saving: the program may be closed from another window while
    // pages are painted; the painting then stops, and a file it was
    // printing into is not left half written.
    const QPointer<ZakazWindow> alive(this);
    calcwin::documentDialogs().print(
        this, QStringLiteral("Заказ"), [alive, &list](QPrinter& printer) {
            // The check comes before the progress dialog is parented to the window.
            if (!alive)
                return;
            DocumentProgress progress(alive.data(),
                                      QStringLiteral("Страницы заказа готовятся к печати…"));
            // Stopped, the job is abandoned, so that a printer does not
            // get the pages painted so far.
            const drawings::Progress pages = [&printer, next = progress.callback()](int done,
                                                                                    int total) {
                // The progress callback returns false when the user cancels; aborting the printer
                // and returning false then stops the painting.
                if (next(done, total))
                    return true;
                printer.abort();
                return false;
            };
            printWhole(printer,
                       [&] { return drawings::paintOrderList(printer, list.document(), pages); });
        });
}

// The dialog offers the XLSX, CSV and text lists that readOpeningsFile is given.
void ZakazWindow::btnOpen_Click() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть список проемов"), {},
        QStringLiteral("Список проемов (*.xlsx *.csv *.txt);;Все файлы (*)"));
    if (!path.isEmpty())
        importFile(path);
}

QString ZakazWindow::addListed(std::vector<orders::OpeningRow> rows, const QString& what) {
    using orders::openingsGenitive;
    // The project's openings by mark, and the list's rows whose mark is
    // among them.
    QHash<QString, std::vector<int>> byMark;
    // Marks are trimmed, and blank marks are never put in the map. So list rows with a blank mark
    // never count as repeated, and marks differing only in spaces do.
    const auto& current = project().list().rows();
    for (std::size_t i = 0; i < current.size(); ++i)
        if (const QString mark = current[i].opening.mark.trimmed(); !mark.isEmpty())
            byMark[mark].push_back(static_cast<int>(i));
    // Indexes of repeated list rows are kept in ascending order, which the single pass below
    // relies on. Only the first ten marks are kept for the message, and "…" is appended when there
    // are more.
    std::vector<std::size_t> repeated;
    QStringList marks;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (byMark.contains(rows[i].opening.mark.trimmed())) {
            repeated.push_back(i);
            if (marks.size() < 10)
                marks << rows[i].opening.mark.trimmed();
        }
    const int count = static_cast<int>(rows.size());
    // With no repeated marks the rows are added without asking. A negative result from addOpenings
    // means nothing was added, and an empty text is returned. count is read before rows is moved.
    if (repeated.empty())
        return addOpenings(std::move(rows), what) >= 0
                   ? QStringLiteral("добавлено проемов: %1").arg(count)
                   : QString();

    const int twice = static_cast<int>(repeated.size());
    if (twice > marks.size())
        marks << QStringLiteral("…");
    QMessageBox box(QMessageBox::Question, QStringLiteral("ЗАКАЗ"),
                    QStringLiteral("Проемов в списке с марками, которые уже есть в проекте: "
                                   "%1 (%2).")
                        .arg(twice)
                        .arg(marks.join(QStringLiteral(", "))),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("msgDuplicates"));
    box.setInformativeText(
        QStringLiteral("«Заменить» — проемы проекта с этими марками заменяются проемами списка "
                       "(например, офис прислал обновленный список).\n«Добавить как новые» — "
                       "в проекте будет по две строки с одной маркой.\n«Пропустить» — эти "
                       "проемы списка не добавляются."));
    QPushButton* replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
    QPushButton* addNew = box.addButton(QStringLiteral("Добавить как новые"), QMessageBox::YesRole);
    QPushButton* skip = box.addButton(QStringLiteral("Пропустить"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // Enter means "Заменить" and Escape means "Отмена"; closing the box by Escape reports the
    // cancel button as clicked.
    box.setDefaultButton(replace);
    box.setEscapeButton(cancel);
    box.exec();
    // The rows added at the end as one step, its text saying what became
    // of the repeated marks; the note for the status line.
    const auto addAll = [&what, twice](std::vector<orders::OpeningRow> added, const char* step,
                                       const char* note) {
        // For example, importing 12 rows with 3 repeated ones gives an undo text of "импорт" plus
        // the genitive of 12, followed by the step text with 3. The note then gets 12 and 3.
        const int size = static_cast<int>(added.size());
        auto* command =
            new QUndoCommand(QStringLiteral("%1 %2, ").arg(what, openingsGenitive(size)) +
                             QString::fromUtf8(step).arg(twice));
        // The addition is a child of the named step, so undoing or redoing that step acts on it as
        // a whole.
        new AddOpeningsCommand(project(), std::move(added), what, command);
        return edit(command) ? QString::fromUtf8(note).arg(size).arg(twice) : QString();
    };
    if (box.clickedButton() == addNew)
        return addAll(std::move(rows), "из них с повторными марками %1",
                      "добавлено проемов: %1, из них с марками, которые уже были в проекте: %2");
    std::vector<orders::OpeningRow> rest;
    std::vector<std::pair<int, orders::OpeningRow>> updates;
    // A single pass splits the rows: unrepeated ones go to rest, and repeated ones are dropped
    // unless the choice is Replace. For example, the project may have "О-1" at indexes 4 and 9
    // while the list has three "О-1" rows. The first replaces 4, the second replaces 9, and the
    // third is added at the end.
    for (std::size_t i = 0, next = 0; i < rows.size(); ++i) {
        const bool isRepeated = next < repeated.size() && repeated[next] == i;
        next += isRepeated ? 1 : 0;
        if (!isRepeated) {
            rest.push_back(std::move(rows[i]));
            continue;
        }
        if (box.clickedButton() != replace)
            continue;
        // Each takes the place of the first opening of its mark not yet
        // replaced; past those it is added.
        std::vector<int>& places = byMark[rows[i].opening.mark.trimmed()];
        if (places.empty()) {
            rest.push_back(std::move(rows[i]));
            continue;
        }
        updates.emplace_back(places.front(), std::move(rows[i]));
        places.erase(places.begin());
    }
    // Skip with every row repeated adds nothing and returns an empty text.
    if (box.clickedButton() == skip)
        return rest.empty() ? QString()
                            : addAll(std::move(rest), "пропущено с повторными марками %1",
                                     "добавлено проемов: %1, пропущено с марками, которые уже "
                                     "есть в проекте: %2");
    // Cancel, or any other way the box was left, changes nothing.
    if (box.clickedButton() != replace)
        return {};
    // Updates are collected in list order and sorted here by project index. The indexes and their
    // replacement rows stay paired in the two vectors built below.
    std::sort(updates.begin(), updates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> indexes;
    std::vector<orders::OpeningRow> replacements;
    for (auto& [index, row] : updates) {
        indexes.push_back(index);
        replacements.push_back(std::move(row));
    }
    const int updated = static_cast<int>(indexes.size());
    const int added = static_cast<int>(rest.size());
    // The text reads "обновление …" with the count of updated openings, plus "и импорт …" only
    // when rows are also added.
    auto* step = new QUndoCommand(
        QStringLiteral("обновление ") + openingsGenitive(updated) +
        (added ? QStringLiteral(" и %1 ").arg(what) + openingsGenitive(added) : QString()));
    // Children are redone in the order they are created. The replacements are made first, and the
    // additions then go at the end without moving the indexes just replaced.
    new ReplaceOpeningsCommand(project(), std::move(indexes), std::move(replacements), step->text(),
                               step);
    if (added)
        new AddOpeningsCommand(project(), std::move(rest), what, step);
    return edit(step)
               ? QStringLiteral("обновлено проемов: %1, добавлено: %2").arg(updated).arg(added)
               : QString();
}

void ZakazWindow::importFile(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    // The file is read whole before a row is added: a cancelled or failed
    // reading leaves the list as it was, a finished one adds in one step.
    const QPointer<ZakazWindow> alive(this);
    // The lambda's scope closes the progress dialog before any message box below is shown.
    orders::ImportedOpenings imported = [this, &path] {
        DocumentProgress progress(this, QStringLiteral("Список проемов читается…"));
        const drawings::Progress step = progress.callback();
        constexpr qint64 kSteps = 1000;
        return orders::readOpeningsFile(
            path, QLocale(), orders::kMostImportedOpenings, [&step](qint64 read, qint64 total) {
                // Bytes read are scaled to 1000 steps in 64-bit arithmetic. For example, 300000
                // bytes of 1200000 gives 250 of 1000. An unknown total reports (0, 0).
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
        // Each box is non-modal and deletes itself on close. open() returns at once, so importFile
        // ends while the box is still shown.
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
    // addListed may first ask about repeated marks, and its empty result means nothing was added.
    const QString done = addListed(std::move(imported.rows), QStringLiteral("импорт"));
    const QString summary =
        QStringLiteral("Список %1: %2.")
            .arg(name, done.isEmpty() ? QStringLiteral("ничего не добавлено") : done);
    setNote(summary);
    if (imported.problems.isEmpty())
        return;
    // With 40 unreadable lines, the box lists the first 15, then "… и еще 25", and puts all 40 in
    // its details.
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
