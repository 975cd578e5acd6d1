/*
 * Drives the order-list window through Qt Test and checks what it shows and writes. Each slot
 * works the window, its table model, menus, shortcuts and message boxes, then compares the shown
 * rows, the order table, the totals label, the undo item's text and the project file with expected
 * values. The helpers in the anonymous namespace read a table as plain strings and build expected
 * rows in the user's decimal notation, so most checks are string-list comparisons. init() closes
 * every window and empties the list before each slot. cleanup() puts back the real file and print
 * dialogs that several slots replace with stubs. The last slots close, damage and reopen the
 * current project to check what a later start finds.
 */
#include "guitest.h"
#include "toolreaders.h"
#include "zakaztest.h"

#include "app/application.h"
#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "orders/orderlistfiles.h"
#include "orders/orderlistjson.h"
#include "orders/projectjson.h"
#include "orderwin/zakazcommands.h"
#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

// The order list window: its tables and totals as rows are added, edited,
// deleted and moved; files read into it and written from it (read back by
// pdftotext and openpyxl); the list kept between sessions.

using namespace guitest;
using namespace zakaztest;
using talir::calcwin::orderList;
using talir::orders::OpeningRow;

namespace {

// The rows of a table as it shows them: cells joined by " | ", the lines of
// a cell by "/".
QStringList shownRows(const char* table) {
    // Reads through the view's model rather than the order list, so the result is exactly the
    // display text a user sees. An empty model yields an empty list, which the delete and import
    // checks compare against.
    const QAbstractItemModel* model = part<QTableView>(table)->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString().replace(QLatin1Char('\n'),
                                                                  QLatin1Char('/'));
        // Rows are joined in model order, so a comparison fails on any reordering as well as on
        // any changed cell.
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// A real mouse click goes through the button's enabled state, unlike calling the click handler
// directly.
void press(const char* button) {
    QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton);
}

// The totals line under the tables, compared whole or by its first section in several slots.
QString totals() {
    return part<QLabel>("lblTotals")->text();
}

// The order text of one ПТ-Д5 opening as the table and the exported files show it; it is matched
// verbatim in the xlsx, PDF and printed output as well.
const char* const kPtd5Line = "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.";
const char* const kPtlLine = "Решетка ТАЛИР ПТ-Л 1500x 771 - 2 шт.";
// The three order lines of one ПТ-Л Д opening, joined by "/" as shownRows does with a cell's line
// breaks; the xlsx script joins them the same way so both compare against this one value.
const char* const kPtldLines = "Решетка ТАЛИР ПТ-ЛД2 1000x 300 -  1 шт./"
                               "Решетка ТАЛИР ПТ-ЛД1 500x 300 -  1 шт./"
                               "Решетка ТАЛИР ПТ-ЛД1 525x 300 -  1 шт.";

// The last column: the air velocity in the free area, v = Q / (3600 · Fс.с.общ).
// A number as the window writes it in the user's notation: "9.3478" is
// "9,3478" under a Russian locale.
QString local(QString text) {
    // Only a dot with a digit on each side is touched, so "шт." and the ". " in the totals stay as
    // they are. The static holds a single compiled pattern across all calls.
    static const QRegularExpression decimal(QStringLiteral("(\\d)\\.(\\d)"));
    // The two digits are put back through backreferences with the locale's separator between them.
    // When the locale's separator is already a dot the text is unchanged, so applying local()
    // twice has the same effect as once.
    return text.replace(decimal,
                        QStringLiteral("\\1") + QLocale().decimalPoint() + QStringLiteral("\\2"));
}

// The list form converts every row in place on a by-value copy and returns it.
QStringList local(QStringList rows) {
    for (QString& row : rows)
        row = local(row);
    return rows;
}

// Builds the expected table row for a ПТ-Д5 opening with the given mark, cells in column order:
// mark, type, A, B, Q, order text, section count, then the calculated figures. The seventh cells
// of the three types (2, 2 and 3) add up to the "Секций: 7" total, and their eighth cells (9.3478,
// 14.895 and 7.3779) to the mass 31.6207.
QString ptd5Row(const char* mark) {
    return local(QString::fromUtf8(mark) + QStringLiteral(" | ПТ-Д5 | 2500 | 600 | 200 | ") +
                 QString::fromUtf8(kPtd5Line) + QStringLiteral(" | 2 | 9.3478 | 0.0083 |  | 0.08"));
}
// Same layout for a ПТ-Л opening; only the mark varies between uses, so one helper serves rows
// that have been renumbered or renamed.
QString ptlRow(const char* mark) {
    return local(QString::fromUtf8(mark) + QStringLiteral(" | ПТ-Л | 1500 | 1600 | 2000 | ") +
                 QString::fromUtf8(kPtlLine) +
                 QStringLiteral(" | 2 | 14.895 | 0.0388 | 5.6683 | 0.31"));
}
// Same layout for a ПТ-Л Д opening, whose order cell holds three lines and whose section count is
// therefore 3.
QString ptldRow(const char* mark) {
    return local(QString::fromUtf8(mark) + QStringLiteral(" | ПТ-ЛД | 2030 | 305 | 1000 | ") +
                 QString::fromUtf8(kPtldLines) +
                 QStringLiteral(" | 3 | 7.3779 | 0.2205 | 5.5353 | 0.59"));
}

// Order-table lines: product, count, unit figure and line figure, where the last is count times
// unit, e.g. 1 × 3.5165 = 3.5165. These are kept unlocalized and passed through local() at each
// comparison.
const QStringList kPtldOrder = {"ТАЛИР ПТ-ЛД2 1000x300 | 1 | 3.5165 | 3.5165",
                                "ТАЛИР ПТ-ЛД1 500x300 | 1 | 1.8927 | 1.8927",
                                "ТАЛИР ПТ-ЛД1 525x300 | 1 | 1.9687 | 1.9687"};
// The ПТ-Л order line: 2 × 7.4475 = 14.895, the same figure as the ПТ-Л row's mass.
const QString kPtlOrder = QStringLiteral("ТАЛИР ПТ-Л 1500x771 | 2 | 7.4475 | 14.895");

// Appends directly to the order list, not through addOpening, so the three unmarked openings take
// the marks 1, 2 and 3 in turn, which the expected rows rely on.
void fillThreeTypes() {
    orderList().append(opening("PTD5", "2500", "600", "200"));
    orderList().append(opening("PTL", "1500", "1600", "2000"));
    orderList().append(opening("PTLD", "2030", "305", "1000"));
}

// Focus first so later key clicks reach the table, then the current index (which Delete and the
// Ctrl+arrow moves act on), then the selection of the whole row.
void selectRow(int row) {
    auto* table = part<QTableView>("tblOpenings");
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, 0));
    table->selectRow(row);
}

} // namespace

// One slot per behaviour of the order-list window; QTest runs them in declaration order, and the
// last few depend on the project file left by the ones before.
class TestZakaz : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all slots; init and cleanup run around each slot.
    void initTestCase();
    void init();
    void cleanup();

    void windowAndItsButtons();
    void stepByStep();
    void rowsDragged();
    void markEditedInTheTable();
    void deleteButtonAndSeveralRows();
    void importWithBadLines();
    void importOfAFileThatIsNoList();
    void xlsxReadBack();
    void xlsxCarriesTheProjectHeader();
    void csvWritesTheOrderBeside();
    void pdfAndPrint();
    void savedPdfHasTheOrderSheets();
    void saveFailureIsShown();
    void startContextMenu();
    void headerAndMenus();
    void everyEditUndone_data();
    void everyEditUndone();
    void oneUndoForFieldsAndTable();
    void officeKeys();
    void repeatedMarkShownAndWarned();
    void listAgainAsksOnce_data();
    void listAgainAsksOnce();
    void cellEditedInPlace_data();
    void cellEditedInPlace();
    void copiedAndPasted();
    void readableAtOnce();
    void readOnlyProjectRefusesEdits();
    void keptAcrossSessions();
    void damagedProjectShownAtStartUp();
    void earlierListBecomesTheFirstProject();
    void yesClosesTheListAndKeepsIt();

private:
    // Lives as long as the test object, so files written by every slot share one folder that is
    // removed when the object is destroyed.
    QTemporaryDir folder_;
};

// The order matters: standard paths must be in test mode and the program's identity set before any
// folder is resolved, then the projects folder, the legacy list and the "Zakaz" settings group are
// removed so that restoreOrderList starts from nothing.
void TestZakaz::initTestCase() {
    QStandardPaths::setTestModeEnabled(true); // the data folder and the settings
    talir::app::setIdentity();                // the program's name, which names the folders
    // Called once here; its name says it registers only once even if reached again.
    registerOnce();
    QDir(talir::orders::Project::folder()).removeRecursively();
    QFile::remove(talir::app::legacyListPath());
    QSettings().remove(QStringLiteral("Zakaz"));
    // With nothing left on disk this begins a fresh current project, which the slots then fill and
    // edit.
    talir::app::restoreOrderList();
}

// Every slot starts with no open windows and an empty list, whatever the slot before it left.
void TestZakaz::init() {
    closeEverything();
    orderList().clear();
}

void TestZakaz::cleanup() {
    // Slots that assign stub lambdas to saveFileName or print would otherwise leave them in place
    // for later slots, and those lambdas capture locals that no longer exist.
    talir::calcwin::documentDialogs() = talir::calcwin::standardDocumentDialogs();
}

// Checks the window's title, object name, the button captions in tab order, the empty totals and
// the hidden message label.
void TestZakaz::windowAndItsButtons() {
    registry().show(kZakaz);
    QCOMPARE(zakaz()->windowTitle(), QStringLiteral("ЗАКАЗ — ") + talir::app::project().title());
    QCOMPARE(zakaz()->objectName(), kZakaz);
    QStringList buttons;
    for (const char* name : {"btnDelete", "btnSave", "btnPrint", "btnOpen", "btnClose"})
        buttons << part<QPushButton>(name)->text();
    QCOMPARE(buttons, (QStringList{"УДАЛИТЬ", "СОХРАНИТЬ…", "ПЕЧАТЬ…", "ОТКРЫТЬ СПИСОК ПРОЕМОВ…",
                                   "ЗАКРЫТЬ"}));
    // Even the empty totals go through local() because the mass "0" shares the same formatting
    // path.
    QCOMPARE(totals(), local(QStringLiteral("Проемов: 0, составных: 0. Секций: 0, масса 0 кг")));
    QVERIFY(!part("lblMessage")->isVisible());

    // "ЗАКРЫТЬ" and the close box hide it; nothing asks to exit.
    press("btnClose");
    QVERIFY(!zakaz()->isVisible());
    registry().show(kZakaz);
    // A synthetic close event stands in for the window's close box.
    QCloseEvent event;
    QApplication::sendEvent(zakaz(), &event);
    // The event is accepted yet the window only hides: it stays registered, so reopening it keeps
    // its state.
    QVERIFY(event.isAccepted());
    QVERIFY(!zakaz()->isVisible());
    QVERIFY(registry().exists(kZakaz));
    // No exit-confirmation window was created by closing the list.
    QVERIFY(!registry().exists(QStringLiteral("Eksit")));
}

// Adds four openings, then deletes and moves rows while checking that the order table and totals
// follow each step.
void TestZakaz::stepByStep() {
    registry().show(kZakaz);
    fillThreeTypes();
    // A second ПТ-Д5 opening: it takes mark 4 and its products merge into the first ПТ-Д5 order
    // line.
    orderList().append(opening("PTD5", "2500", "600", "200"));
    QCOMPARE(shownRows("tblOpenings"),
             (QStringList{ptd5Row("1"), ptlRow("2"), ptldRow("3"), ptd5Row("4")}));
    // The merged ПТ-Д5 line counts 2 + 2 = 4 sections at 4.6739, giving 4 × 4.6739 = 18.6956.
    QCOMPARE(shownRows("tblOrder"),
             local((QStringList{"ТАЛИР ПТ-Д5 1223x600 | 4 | 4.6739 | 18.6956", kPtlOrder} +
                    kPtldOrder)));
    // Sections 2 + 2 + 3 + 2 = 9; mass 9.3478 + 14.895 + 7.3779 + 9.3478 = 40.9685.
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 4, составных: 4. Секций: 9, масса 40.9685 кг")));

    // Del on the first row: the ПТ-Д5 line halves and goes after the
    // others, which now come first.
    selectRow(0);
    // Delete on the table deletes the current row without asking.
    QTest::keyClick(part<QTableView>("tblOpenings"), Qt::Key_Delete);
    // Marks are not renumbered after a delete: the remaining rows keep 2, 3 and 4.
    QCOMPARE(shownRows("tblOpenings"), (QStringList{ptlRow("2"), ptldRow("3"), ptd5Row("4")}));
    // Order lines follow the first row that needs each product, so ПТ-Д5, now first needed by the
    // last row, goes last at 2 × 4.6739 = 9.3478; totals drop to 7 sections and 40.9685 − 9.3478 =
    // 31.6207.
    QCOMPARE(shownRows("tblOrder"),
             local(local((QStringList{kPtlOrder} + kPtldOrder +
                          QStringList{"ТАЛИР ПТ-Д5 1223x600 | 2 | 4.6739 | 9.3478"}))));
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 3, составных: 3. Секций: 7, масса 31.6207 кг")));
    // After deleting the top row the current row stays at the top.
    QCOMPARE(part<QTableView>("tblOpenings")->currentIndex().row(), 0);

    // Ctrl+Up moves ПТ-ЛД to the top, and its products with it.
    selectRow(1);
    // Ctrl+Up on row 1 swaps it with row 0 and the current index goes with the moved row.
    QTest::keyClick(part<QTableView>("tblOpenings"), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(shownRows("tblOpenings"), (QStringList{ptldRow("3"), ptlRow("2"), ptd5Row("4")}));
    QCOMPARE(
        shownRows("tblOrder"),
        local((kPtldOrder + QStringList{kPtlOrder, "ТАЛИР ПТ-Д5 1223x600 | 2 | 4.6739 | 9.3478"})));
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 3, составных: 3. Секций: 7, масса 31.6207 кг")));
    QCOMPARE(part<QTableView>("tblOpenings")->currentIndex().row(), 0);
    // Nothing above the top; Ctrl+Down takes it back down.
    QTest::keyClick(part<QTableView>("tblOpenings"), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(orderList().rows()[0].opening.mark, QStringLiteral("3"));
    // Ctrl+Down moves the same row back to index 1 and keeps it current.
    QTest::keyClick(part<QTableView>("tblOpenings"), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shownRows("tblOpenings"), (QStringList{ptlRow("2"), ptldRow("3"), ptd5Row("4")}));
    QCOMPARE(part<QTableView>("tblOpenings")->currentIndex().row(), 1);

    // The next opening's mark follows the largest number.
    QCOMPARE(orderList().nextMark(), QStringLiteral("5"));
}

// Exercises the table model's drag-and-drop interface directly, without a mouse.
void TestZakaz::rowsDragged() {
    // Two rows dragged below the last: they go there in their order, stay
    // selected, and the order follows; the view removes nothing itself.
    registry().show(kZakaz);
    fillThreeTypes();
    // A fourth type, ПТ-Ж, which takes mark 4.
    orderList().append(opening("PTJ", "1000", "2000", "350"));
    auto* table = part<QTableView>("tblOpenings");
    QAbstractItemModel* model = table->model();
    // Any cell, here column 3, can start a drag.
    QVERIFY(model->flags(model->index(0, 3)) & Qt::ItemIsDragEnabled);
    // The invalid index stands for the space between or below rows, so drops there must be enabled
    // for a drop at the end.
    QVERIFY(model->flags({}) & Qt::ItemIsDropEnabled);
    // The indexes name row 2 once and row 0 twice in arbitrary columns; the model still carries
    // each row once, and in list order, since marks 1 then 3 land in that order.
    const std::unique_ptr<QMimeData> dragged(
        model->mimeData({model->index(2, 0), model->index(0, 4), model->index(0, 1)}));
    // Row -1 with an invalid parent means below the last row. The move is done by the model, and
    // the false return keeps the view from deleting the source rows itself.
    QVERIFY(!model->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, {}));
    QCOMPARE(shownRows("tblOpenings")[0], ptlRow("2"));
    QStringList marks;
    for (const OpeningRow& row : orderList().rows())
        marks << row.opening.mark;
    // Marks 1 and 3 moved to the end: 2, 4, 1, 3.
    QCOMPARE(marks, (QStringList{"2", "4", "1", "3"}));
    QCOMPARE(shownRows("tblOpenings")[2], ptd5Row("1"));
    QCOMPARE(shownRows("tblOpenings")[3], ptldRow("3"));
    // The order table is rebuilt in the new first-use order: ПТ-Л, ПТ-Ж, ПТ-Д5, then the ПТ-Л Д
    // lines.
    QCOMPARE(shownRows("tblOrder"),
             local((QStringList{kPtlOrder, "ТАЛИР ПТ-Ж 1000x462 | 4 | 2.3951 | 9.5804",
                                "ТАЛИР ПТ-Д5 1223x600 | 2 | 4.6739 | 9.3478"} +
                    kPtldOrder)));
    // Rows are sorted because selectedRows does not promise an order.
    QList<int> selected;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        selected << index.row();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, (QList<int>{2, 3}));
    // Dropped onto a row: before it.
    const std::unique_ptr<QMimeData> last(model->mimeData({model->index(3, 0)}));
    // Dropped with row -1 onto a cell of row 0, the moved row goes before that row, whatever the
    // cell's column.
    model->dropMimeData(last.get(), Qt::MoveAction, -1, -1, model->index(0, 2));
    QCOMPARE(orderList().rows()[0].opening.mark, QStringLiteral("3"));
    // Moves never add or lose rows.
    QCOMPARE(orderList().size(), 4);
}

// Edits a mark through the view's own editor, as a user would.
void TestZakaz::markEditedInTheTable() {
    registry().show(kZakaz);
    fillThreeTypes();
    auto* table = part<QTableView>("tblOpenings");
    // The order and the figures are calculated, not typed.
    QVERIFY(!(table->model()->flags(table->model()->index(1, 5)) & Qt::ItemIsEditable));
    const QModelIndex mark = table->model()->index(1, 0);
    table->setCurrentIndex(mark);
    // The delegate's editor is a QLineEdit inside the viewport, found below by type.
    table->edit(mark);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    // typeKeys sends the text key by key, spaces included, so the editor holds the untrimmed text
    // before commit.
    typeKeys(editor, QStringLiteral(" Л-2 "));
    QCOMPARE(editor->text(), QStringLiteral(" Л-2 "));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once the event loop runs.
    QTRY_COMPARE(orderList().rows()[1].opening.mark, QStringLiteral("Л-2"));
    QCOMPARE(shownRows("tblOpenings"), (QStringList{ptd5Row("1"), ptlRow("Л-2"), ptldRow("3")}));
    QCOMPARE(orderList().order().joinedMarks(1, QStringLiteral(",")), QStringLiteral("Л-2"));
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 3, составных: 3. Секций: 7, масса 31.6207 кг")));
    // With marks 1, Л-2 and 3, the largest number is 3, so the next mark is "4"; a mark that is
    // not a number does not count.
    QCOMPARE(orderList().nextMark(), QStringLiteral("4"));
}

// Deletes several selected rows with the button, then the current row, then on an empty list.
void TestZakaz::deleteButtonAndSeveralRows() {
    registry().show(kZakaz);
    fillThreeTypes();
    auto* table = part<QTableView>("tblOpenings");
    // Rows 0 and 2 are selected without changing the current index; the button deletes the whole
    // selection.
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    press("btnDelete");
    QCOMPARE(shownRows("tblOpenings"), QStringList{ptlRow("2")});
    QCOMPARE(shownRows("tblOrder"), local(QStringList{kPtlOrder}));
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 1, составных: 1. Секций: 2, масса 14.895 кг")));
    // With no selection left, the button falls back to the current row.
    press("btnDelete"); // the row left is the current one
    QVERIFY(shownRows("tblOpenings").isEmpty());
    QVERIFY(shownRows("tblOrder").isEmpty());
    // On an empty list the button changes nothing and no message follows; only the totals are
    // checked.
    press("btnDelete"); // nothing left: nothing happens
    QCOMPARE(totals(), local(QStringLiteral("Проемов: 0, составных: 0. Секций: 0, масса 0 кг")));
}

// Imports a CSV with good and bad rows into a list that already has an opening marked 11.
void TestZakaz::importWithBadLines() {
    registry().show(kZakaz);
    orderList().append(opening("PTD5", "2500", "600", "200", "11"));
    const QString path = folder_.filePath(QStringLiteral("openings.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mark,window,A,B,Q\n"
               "10,PTF,2500,2000,3600\n"
               "x,PTX,1,2,3\n"
               ",PTJ,1000,2000,350\n"
               "y,PTD5,2500,600,200,9\n");
    file.close();
    // The report is left as a child message box named msgImport, which the slot finds and closes
    // instead of waiting on a modal dialog.
    zakaz()->importFile(path);

    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgImport"));
    QVERIFY(box);
    // Two rows were added out of four: one with an unknown type and one with more fields than the
    // header both go into the same report.
    QVERIFY2(box->text().contains(QStringLiteral("добавлено проемов: 2")), qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("строка 3: неизвестный тип «PTX»\n"
                                                 "строка 5: полей в строке 6, а в заголовке 5")),
             qPrintable(box->text()));
    box->close();
    QStringList marks;
    for (const OpeningRow& row : orderList().rows())
        marks << row.opening.mark;
    // The imported row keeps its mark 10; the unmarked one gets one above the largest number
    // present, 11, so 12.
    QCOMPARE(marks, (QStringList{"11", "10", "12"})); // the unmarked one numbered on
    // Sections 2 + 6 + 4 = 12; mass 9.3478 + 16.3062 + 9.5804 = 35.2344.
    QCOMPARE(shownRows("tblOrder"),
             local(local((QStringList{"ТАЛИР ПТ-Д5 1223x600 | 2 | 4.6739 | 9.3478",
                                      "ТАЛИР ПТ-Ф 800x975 | 6 | 2.7177 | 16.3062",
                                      "ТАЛИР ПТ-Ж 1000x462 | 4 | 2.3951 | 9.5804"}))));
    QCOMPARE(totals(),
             local(QStringLiteral("Проемов: 3, составных: 3. Секций: 12, масса 35.2344 кг")));
}

// Files that cannot be a list at all add nothing and leave the three openings in place.
void TestZakaz::importOfAFileThatIsNoList() {
    registry().show(kZakaz);
    fillThreeTypes();
    const QString path = folder_.filePath(QStringLiteral("no-list.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header without a Q column: the whole file is refused, with that reason.
    file.write("mark,window,A,B\n1,PTD5,2500,600\n");
    file.close();
    zakaz()->importFile(path);
    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgImport"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("ничего не добавлено")), qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("в заголовке нет столбца «Q»")),
             qPrintable(box->text()));
    // Deleting the box makes the next findChild return the next report rather than this one.
    delete box;
    QCOMPARE(orderList().size(), 3);
    // More openings than a list takes: none of them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mark,window,A,B,Q\n");
    // The loop runs from 0 through the limit inclusive, one row more than kMostImportedOpenings,
    // and the whole file is refused rather than cut short.
    for (std::size_t i = 0; i <= talir::orders::kMostImportedOpenings; ++i)
        file.write(",PTD5,2500,600,200\n");
    file.close();
    zakaz()->importFile(path);
    box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgImport"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("в списке больше 10000 проемов")),
             qPrintable(box->text()));
    delete box;
    QCOMPARE(orderList().size(), 3);
    // A path that does not exist gives a third kind of report.
    zakaz()->importFile(folder_.filePath(QStringLiteral("missing.csv")));
    box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgImport"));
    QVERIFY(box);
    QVERIFY(box->text().contains(QStringLiteral("не прочитан")));
    delete box;
    QCOMPARE(orderList().size(), 3);
    // Import reports appear only as message boxes; the status bar stays empty.
    QVERIFY(part<QStatusBar>("stsZakaz")->currentMessage().isEmpty());
}

// Writes the xlsx export and reads it back with openpyxl.
void TestZakaz::xlsxReadBack() {
    registry().show(kZakaz);
    fillThreeTypes();
    // setMark takes a row index; row 2 is the ПТ-Л Д opening.
    orderList().setMark(2, QStringLiteral("Л-3"));
    const QString path = folder_.filePath(QStringLiteral("order.xlsx"));
    // The format is taken from the .xlsx suffix, and the status bar then names the written path in
    // native separators.
    QVERIFY(zakaz()->saveTo(path));
    QVERIFY(
        part<QStatusBar>("stsZakaz")->currentMessage().contains(QDir::toNativeSeparators(path)));
    // Cells are read by header name, so the check does not depend on the column order of the
    // "Проемы" sheet; only the first four cells of each "Заказ" row are printed.
    const QString script = QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
rows = book['Проемы']
header = [c.value for c in rows[1]]
for r in rows.iter_rows(min_row=2, values_only=True):
    d = dict(zip(header, r))
    print(d['№'], d['Марка'], d['Тип'], d['Результат'], d['Заказ'].replace('\n', '/'),
          d['Масса проема, кг'])
for r in book['Заказ'].iter_rows(min_row=2, values_only=True):
    print('|'.join(str(v) for v in r[:4]))
)");
    // runTool returns the tool's standard output as text; the rows are one per line.
    const QString printed =
        runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // The "№" column keeps its running number even where the mark is Л-3. In the total row the
    // third cell is empty, which openpyxl reads as None; 31.6207 is the sum of the three masses.
    QCOMPARE(
        printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{QStringLiteral("1 1 ПТ-Д5 составная ") + kPtd5Line + " 9.3478",
                     QStringLiteral("2 2 ПТ-Л составная ") + kPtlLine + " 14.895",
                     QStringLiteral("3 Л-3 ПТ-ЛД составная ") + kPtldLines + " 7.3779",
                     "ТАЛИР ПТ-Д5 1223x600|2|4.6739|9.3478", "ТАЛИР ПТ-Л 1500x771|2|7.4475|14.895",
                     "ТАЛИР ПТ-ЛД2 1000x300|1|3.5165|3.5165",
                     "ТАЛИР ПТ-ЛД1 500x300|1|1.8927|1.8927", "ТАЛИР ПТ-ЛД1 525x300|1|1.9687|1.9687",
                     "Итого: проемов 3, составных 3|7|None|31.6207"}));
}

// The header typed into the window goes onto the workbook's first sheet
// "Проект"; a project without one has no such sheet.
void TestZakaz::xlsxCarriesTheProjectHeader() {
    // The header fields edited by typing reach the project before the save.
    registry().show(kZakaz);
    fillThreeTypes();
    QTest::keyClicks(part<QLineEdit>("txtNumber"), QStringLiteral("KP-7"));
    QTest::keyClicks(part<QLineEdit>("txtDate"), QStringLiteral("01.12.2026"));
    const QString path = folder_.filePath(QStringLiteral("header.xlsx"));
    const QString script = QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
if 'Проект' in book.sheetnames:
    for caption, value in book['Проект'].iter_rows(values_only=True):
        print(caption, repr(value))
print(book['Проемы'].max_row)
)");
    // The saved book carries the project sheet first; "Проемы" has 4 rows, a header and three
    // openings. The date typed as text is written as a date cell, not as a string.
    QVERIFY(zakaz()->saveTo(path));
    QCOMPARE(runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}),
             QStringLiteral("['Проект', 'Проемы', 'Заказ']\n"
                            "Номер 'KP-7'\n"
                            "Дата datetime.datetime(2026, 12, 1, 0, 0)\n"
                            "4\n"));
    // An empty header drops the "Проект" sheet entirely.
    talir::app::project().setHeader({});
    QVERIFY(zakaz()->saveTo(path));
    QCOMPARE(runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path}),
             QStringLiteral("['Проемы', 'Заказ']\n4\n"));
}

// CSV export writes two files from one save.
void TestZakaz::csvWritesTheOrderBeside() {
    registry().show(kZakaz);
    fillThreeTypes();
    // The path has no suffix; the chosen filter decides the format.
    const QString path = folder_.filePath(QStringLiteral("list"));
    // The list goes to "list.csv" and the order to "list-order.csv" beside it.
    QVERIFY(zakaz()->saveTo(path, QStringLiteral("Таблица CSV (*.csv)")));
    // The script opens with utf-8-sig so a leading byte-order mark, if present, is dropped, and
    // picks ';' or ',' by which is more frequent in the first line, so it reads either delimiter.
    // The list file has "Марка" and "Тип", the order file "Изделие" and "Количество, шт."
    const QString script = QStringLiteral(R"(
import csv, sys
for name in sys.argv[1:]:
    with open(name, encoding='utf-8-sig', newline='') as f:
        first = f.readline()
        f.seek(0)
        for r in csv.DictReader(f, delimiter=';' if first.count(';') > first.count(',') else ','):
            print(r.get('Марка') or r['Изделие'], r.get('Тип') or r['Количество, шт.'])
)");
    const QString printed = runTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"), script, path + QStringLiteral(".csv"),
                                     path + QStringLiteral("-order.csv")});
    QCOMPARE(
        printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{"1 ПТ-Д5", "2 ПТ-Л", "3 ПТ-ЛД", "ТАЛИР ПТ-Д5 1223x600 2",
                     "ТАЛИР ПТ-Л 1500x771 2", "ТАЛИР ПТ-ЛД2 1000x300 1", "ТАЛИР ПТ-ЛД1 500x300 1",
                     "ТАЛИР ПТ-ЛД1 525x300 1", "Итого: проемов 3, составных 3 7"}));
}

// Saves through the button with a stubbed file dialog, then prints through a stubbed print dialog.
void TestZakaz::pdfAndPrint() {
    registry().show(kZakaz);
    fillThreeTypes();
    // Enough openings for a second page.
    for (int i = 0; i < 40; ++i)
        orderList().append(opening("PTL", "1500", "1600", "2000"));
    const QString pdf = folder_.filePath(QStringLiteral("chosen"));
    QString offered;
    // The stub records the proposed name and the filters, chooses the last filter and returns a
    // path with no suffix.
    talir::calcwin::documentDialogs().saveFileName =
        [&](QWidget*, const QString&, const QString& proposed, const QStringList& filters,
            QString* selected) {
            offered = proposed + QLatin1Char(' ') + filters.join(QLatin1Char(';'));
            *selected = filters.last();
            return pdf;
        };
    press("btnSave");
    // The offered default is "Заказ.xlsx" with the filters in the order xlsx, CSV, PDF.
    QCOMPARE(offered, QStringLiteral("Заказ.xlsx Книга Excel (*.xlsx);Таблица CSV (*.csv);"
                                     "Документ PDF (*.pdf)"));
    // The PDF suffix is appended to the returned path.
    const QString text = pdfText(pdf + QStringLiteral(".pdf"));
    // 45 sheets: the list on two pages plus one order sheet for each of the 43 openings, as the
    // two-opening case below gives 3. Sections 7 + 40 × 2 = 87, and mass 31.6207 + 40 × 14.895 =
    // 627.4207.
    for (const QString& expected :
         {QStringLiteral("ЗАКАЗ"), QString::fromUtf8(kPtd5Line), QString::fromUtf8(kPtlLine),
          QStringLiteral("Решетка ТАЛИР ПТ-ЛД1 525x 300 - 1 шт."), QStringLiteral("Лист 1 из 45"),
          QStringLiteral("Лист 2 из 45"), QStringLiteral("ТАЛИР ПТ-ЛД1 525x300"),
          QStringLiteral("Проемов: 43, составных: 43. Секций: 87, масса 627.4207 кг"),
          QStringLiteral("5.5353"), QStringLiteral("43 ПТ-Л")})
        QVERIFY2(text.contains(local(expected)),
                 qPrintable(local(expected) + QStringLiteral(" in ") + text));

    // Printing paints the same pages onto the printer.
    const QString printed = folder_.filePath(QStringLiteral("printed.pdf"));
    QString documentName;
    // printToPdf renders the pages into a file and records the name the print call passes.
    talir::calcwin::documentDialogs().print = printToPdf(printed, &documentName);
    press("btnPrint");
    // The document name given to the printer is "Заказ".
    QCOMPARE(documentName, QStringLiteral("Заказ"));
    const QString printedText = pdfText(printed);
    QVERIFY2(printedText.contains(local(QStringLiteral("масса 627.4207 кг"))),
             qPrintable(printedText));
    QVERIFY(printedText.contains(QString::fromUtf8(kPtd5Line)));
}

// Checks the per-opening order sheets that follow the list page in a saved PDF.
void TestZakaz::savedPdfHasTheOrderSheets() {
    // The list's page, then the order sheet of each of the two openings.
    registry().show(kZakaz);
    orderList().append(opening("PTD5", "2500", "600", "200"));
    orderList().append(opening("PTLD", "2030", "305", "1000"));
    const QString path = folder_.filePath(QStringLiteral("two.pdf"));
    QVERIFY(zakaz()->saveTo(path));
    // pdfinfo reports the page count; \b stops "Pages: 3" from matching a larger count.
    const QString pages = runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))),
             qPrintable(pages));
    QStringList pageTexts;
    // pdftotext with -f and -l of the same number extracts one page to stdout ("-"); simplified()
    // collapses line breaks and spaces so phrases match across layout.
    for (const char* page : {"2", "3"})
        pageTexts << runTool(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::fromLatin1(page), QStringLiteral("-l"),
                              QString::fromLatin1(page), path, QStringLiteral("-")})
                         .simplified();
    // Page 2 belongs to the first opening, the ПТ-Д5, with its section sketch and its sheet
    // number.
    for (const QString& expected :
         {QStringLiteral("ТАЛИР ПТ-Д5, проем 1"), QStringLiteral("ТАЛИР ПТ-Д5 1223x600"),
          QStringLiteral("Эскиз секции ПТ-Д5 1223x600, масштаб 1:20"), QStringLiteral("1277.5"),
          QStringLiteral("Лист 2 из 3")})
        QVERIFY2(pageTexts[0].contains(local(expected)),
                 qPrintable(local(expected) + u' ' + pageTexts[0]));
    // Page 3 belongs to the ПТ-Л Д opening, mark 2.
    for (const QString& expected :
         {QStringLiteral("ТАЛИР ПТ-ЛД, проем 2"), QStringLiteral("0.4740"),
          QStringLiteral("1x1000 мм"), QStringLiteral("Лист 3 из 3")})
        QVERIFY2(pageTexts[1].contains(local(expected)),
                 qPrintable(local(expected) + u' ' + pageTexts[1]));
}

// A save that cannot be written is reported in a box and leaves the list alone.
void TestZakaz::saveFailureIsShown() {
    registry().show(kZakaz);
    fillThreeTypes();
    const QString taken = folder_.filePath(QStringLiteral("taken.pdf"));
    // A directory occupying the target path makes the write fail.
    QVERIFY(QDir().mkpath(taken));
    QVERIFY(!zakaz()->saveTo(taken));
    // A failure in a message box, the path once with the system's reason in
    // Russian; the status line keeps to successes.
    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("Заказ не сохранен: не удалось записать ") +
                                    QDir::toNativeSeparators(taken) + QStringLiteral(": ")),
             qPrintable(box->text()));
    box->close();
    // The status line stays empty after a failure.
    QVERIFY(part<QStatusBar>("stsZakaz")->currentMessage().isEmpty());
    QCOMPARE(orderList().size(), 3);
    // A later good save shows "Заказ сохранен: " on the status line.
    QVERIFY(zakaz()->saveTo(folder_.filePath(QStringLiteral("good.csv"))));
    QVERIFY(part<QStatusBar>("stsZakaz")
                ->currentMessage()
                .startsWith(QStringLiteral("Заказ сохранен: ")));
}

// Opens the order window from the start window's context menu.
void TestZakaz::startContextMenu() {
    registry().show(QStringLiteral("Start"));
    QStringList items;
    // The context menu runs its own event loop, so a zero timer queued before the event fires
    // inside it: it records the items, triggers the first and closes the menu.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            items << action->text();
        menu->actions().front()->trigger();
        menu->close();
    });
    QWidget* start = window(QStringLiteral("Start"));
    // A mouse-reason context event at a fixed point in the start window, sent synchronously.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 190),
                            start->mapToGlobal(QPoint(20, 190)));
    QApplication::sendEvent(start, &event);
    // The menu holds exactly one item.
    QCOMPARE(items, QStringList{"Заказ…"});
    // The order window opens while the start window stays visible.
    QVERIFY(registry().existing(kZakaz) && registry().existing(kZakaz)->isVisible());
    QVERIFY(window(QStringLiteral("Start"))->isVisible());
}

// Looks up an action by object name. qFatal ends the run at once if it is missing, instead of a
// null pointer crashing a later call.
QAction* menuItem(const char* name) {
    auto* action = zakaz()->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        qFatal("no %s in Zakaz", name);
    return action;
}

// The marks of the project's file once it has followed the window.
QStringList marksOnDisk() {
    // flush writes pending changes first, so the file reflects the last edit; it is then read with
    // the C locale.
    talir::app::project().flush();
    QStringList marks;
    for (const OpeningRow& row :
         talir::orders::readProjectFile(talir::app::project().path(), QLocale::c()).rows)
        marks << row.opening.mark;
    return marks;
}

// Opens a project file with a header, then checks the title, fields, menus and undo of header
// edits.
void TestZakaz::headerAndMenus() {
    const QString path = folder_.filePath(QStringLiteral("Склад.talir"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A project file written by hand with the C locale, a header with object and customer, and
        // no openings.
        file.write(R"({"format": "talir-project", "version": 1, "locale": "C",
            "header": {"object": "Склад № 3", "customer": "ООО «Ромашка»"}, "openings": []})");
    }
    registry().show(kZakaz);
    // openProjectFile returns true on success, and the status bar then begins with "Открыт
    // проект".
    QVERIFY(zakaz()->openProjectFile(path));
    // The window title carries the header's object.
    QCOMPARE(zakaz()->windowTitle(), QStringLiteral("ЗАКАЗ — Склад № 3"));
    QCOMPARE(part<QLineEdit>("txtObject")->text(), QStringLiteral("Склад № 3"));
    QCOMPARE(part<QLineEdit>("txtCustomer")->text(), QStringLiteral("ООО «Ромашка»"));
    QVERIFY(
        part<QStatusBar>("stsZakaz")->currentMessage().startsWith(QStringLiteral("Открыт проект")));
    // Separators are skipped; submenus such as "Недавние проекты" count as items by their text.
    QStringList items;
    for (const char* menu : {"mnuFile", "mnuEdit"})
        for (QAction* action : part<QMenu>(menu)->actions())
            if (!action->isSeparator())
                items << action->text();
    QCOMPARE(items, (QStringList{"Новый проект", "Открыть…", "Недавние проекты", "Сохранить",
                                 "Сохранить как…", "Добавить проемы из списка…",
                                 "Экспорт в Excel, CSV или PDF…", "Печать…", "Закрыть", "Отменить",
                                 "Повторить", "Вырезать", "Копировать", "Вставить", "Удалить",
                                 "Найти марку…", "Найти далее", "Выделить все"}));
    // A freshly opened project has nothing to undo.
    QVERIFY(!menuItem("mnuUndo")->isEnabled());
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y, in that order.
    QCOMPARE(menuItem("mnuRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)}));

    // Typing into a field is one edit, undone as one.
    QTest::keyClicks(part<QLineEdit>("txtNumber"), QStringLiteral("KP-7"));
    // The typed text reaches the project's header at once, and the undo item names the field.
    QCOMPARE(talir::app::project().header().number, QStringLiteral("KP-7"));
    QCOMPARE(menuItem("mnuUndo")->text(), QStringLiteral("Отменить изменение поля «Номер»"));
    // The object field feeds the window title, so the title updates while typing.
    QTest::keyClicks(part<QLineEdit>("txtObject"), QStringLiteral("B"));
    QCOMPARE(zakaz()->windowTitle(), QStringLiteral("ЗАКАЗ — Склад № 3B"));
    // The later field edit is undone first.
    menuItem("mnuUndo")->trigger();
    QCOMPARE(part<QLineEdit>("txtObject")->text(), QStringLiteral("Склад № 3"));
    // The second undo takes back all four typed characters as one step.
    menuItem("mnuUndo")->trigger();
    QCOMPARE(part<QLineEdit>("txtNumber")->text(), QString());
    // Redo restores the number but not the object.
    menuItem("mnuRedo")->trigger();
    QCOMPARE(part<QLineEdit>("txtNumber")->text(), QStringLiteral("KP-7"));
    // The file holds the redone number and the undone object.
    talir::app::project().flush();
    const auto file = talir::orders::readProjectFile(path, QLocale::c());
    QCOMPARE(file.header.number, QStringLiteral("KP-7"));
    QCOMPARE(file.header.object, QStringLiteral("Склад № 3"));

    // A new project: empty, in the projects folder, nothing left to undo.
    menuItem("mnuNew")->trigger();
    // A new project lives in the projects folder.
    QVERIFY(talir::app::project().path().startsWith(talir::orders::Project::folder()));
    QCOMPARE(part<QLineEdit>("txtNumber")->text(), QString());
    QVERIFY(!menuItem("mnuUndo")->isEnabled());
    // The opened project becomes the second recent entry after the new one; value() gives an empty
    // string if there is none.
    QCOMPARE(talir::app::recentProjects().value(1), QFileInfo(path).absoluteFilePath());
}

// Each row names an edit and the undo item's text it must leave.
void TestZakaz::everyEditUndone_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("added from a calculation window") << "add"
                                                     << "Отменить добавление проема 4";
    QTest::newRow("deleted") << "delete"
                             << "Отменить удаление 2 проемов";
    QTest::newRow("mark typed") << "mark"
                                << "Отменить изменение марки «2» на «Л-2»";
    QTest::newRow("moved with Ctrl+Down") << "move"
                                          << "Отменить перемещение 1 проема";
    QTest::newRow("dragged") << "drag"
                             << "Отменить перемещение 2 проемов";
    QTest::newRow("list imported") << "import"
                                   << "Отменить импорт 2 проемов";
}

// For each kind of edit, undo and redo must restore both the shown table and the marks in the
// file.
void TestZakaz::everyEditUndone() {
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    registry().show(kZakaz);
    // Clearing the stack first leaves the edit's step as the only one on top.
    talir::app::undoStack().clear();
    fillThreeTypes();
    const QStringList before = shownRows("tblOpenings");
    // The marks are read from disk after a flush so the file is compared, not just the model.
    const QStringList marksBefore = marksOnDisk();
    auto* table = part<QTableView>("tblOpenings");
    if (edit == QLatin1String("add")) {
        // addOpening returns the index of the new row: after three rows, 3. It takes mark 4, as
        // the undo text shows.
        QCOMPARE(talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200")), 3);
    } else if (edit == QLatin1String("delete")) {
        table->selectionModel()->select(table->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Two selected rows deleted by key, one undo step for both.
        QTest::keyClick(table, Qt::Key_Delete); // no question asked
    } else if (edit == QLatin1String("mark")) {
        // setData on column 0 is the same path the editor commits through, and returns true when
        // accepted.
        QVERIFY(table->model()->setData(table->model()->index(1, 0), QStringLiteral("Л-2")));
    } else if (edit == QLatin1String("move")) {
        selectRow(0);
        // Ctrl+Down on row 0 moves one opening.
        QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    } else if (edit == QLatin1String("drag")) {
        auto* model = table->model();
        // Rows 0 and 1 dropped before row 3, the end of the three-row list.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(0, 0), model->index(1, 3)}));
        model->dropMimeData(data.get(), Qt::MoveAction, 3, 0, {});
    } else {
        // Importing two good rows makes one undo step.
        const QString path = folder_.filePath(QStringLiteral("two.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mark,window,A,B,Q\n10,PTF,2500,2000,3600\n11,PTJ,1000,2000,350\n");
        file.close();
        zakaz()->importFile(path);
    }
    const QStringList after = shownRows("tblOpenings");
    const QStringList marksAfter = marksOnDisk();
    // Every edit must change what is shown, or the undo check would pass vacuously.
    QVERIFY(after != before);
    QCOMPARE(menuItem("mnuUndo")->text(), undoText);
    // Undone and redone: the tables and the file follow.
    menuItem("mnuUndo")->trigger();
    // The table and the file both return to before.
    QCOMPARE(shownRows("tblOpenings"), before);
    QCOMPARE(marksOnDisk(), marksBefore);
    // "Отменить" is eight characters, so mid(8) keeps the rest, e.g. "Повторить добавление проема
    // 4".
    QCOMPARE(menuItem("mnuRedo")->text(), QStringLiteral("Повторить") + undoText.mid(8));
    menuItem("mnuRedo")->trigger();
    QCOMPARE(shownRows("tblOpenings"), after);
    QCOMPARE(marksOnDisk(), marksAfter);
    // Only the opening count is checked: the expected text is "Проемов: N" followed by the totals
    // from its first comma on.
    QCOMPARE(totals(), QStringLiteral("Проемов: %1").arg(after.size()) +
                           totals().mid(totals().indexOf(QLatin1Char(','))));
}

// Ctrl+Z and Ctrl+Y in a header field, in the table and the menu's items
// walk one stack: a field's Ctrl+Z never undoes its text behind the
// project's back, and the next Ctrl+Z in the table is not spent on it.
void TestZakaz::oneUndoForFieldsAndTable() {
    // Shortcuts need an active window to reach their actions, hence the activation and the wait.
    registry().show(kZakaz);
    QApplication::setActiveWindow(zakaz());
    QVERIFY(QTest::qWaitForWindowActive(zakaz()));
    // Three openings added through addOpening, which makes undo steps, then one row deleted.
    talir::app::undoStack().clear();
    for (const char* mark : {"1", "2", "3"})
        talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200", mark));
    auto* table = part<QTableView>("tblOpenings");
    selectRow(1);
    QTest::keyClick(table, Qt::Key_Delete);
    auto* field = part<QLineEdit>("txtEngineer");
    field->setFocus();
    // Typing into a header field becomes a step on the project's stack.
    typeKeys(field, QStringLiteral("Иванов"));
    QCOMPARE(talir::app::project().header().engineer, QStringLiteral("Иванов"));
    QCOMPARE(menuItem("mnuUndo")->text(), QStringLiteral("Отменить изменение поля «Исполнитель»"));

    // Ctrl+Z in the field undoes the project step, clearing both the field and the header, and
    // leaves the delete on top.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QCOMPARE(talir::app::project().header().engineer, QString());
    QCOMPARE(menuItem("mnuUndo")->text(), QStringLiteral("Отменить удаление 1 проема"));
    // The next Ctrl+Z, still in the field, brings the row back.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // The delete was undone: three rows again.
    QCOMPARE(orderList().size(), 3);
    // Ctrl+Y in the table, then Ctrl+Shift+Z in the field, redo both.
    table->setFocus();
    // Ctrl+Y in the table redoes the delete.
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(orderList().size(), 2);
    field->setFocus();
    // Ctrl+Shift+Z in the field redoes the typing.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("Иванов"));

    // Typed again after the field was left: a step of its own.
    table->setFocus();
    // Focus leaves the field and returns, which closes the field's step.
    field->setFocus();
    // end(false) moves the cursor to the end without selecting, so the new text is appended.
    field->end(false);
    typeKeys(field, QStringLiteral(" А."));
    // Only the appended text is undone, not the whole name.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("Иванов"));

    // The field's context menu offers the project's steps.
    QList<QAction*> items;
    // A zero timer reaches the field's context menu while it is open, records its actions and
    // closes it.
    QTimer::singleShot(0, [&items] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            items = menu->actions();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    // The menu is opened through the event loop, so the recording is polled.
    QTRY_VERIFY(!items.isEmpty());
    // The first two items are the window's own undo and redo actions, the same objects, not
    // copies.
    QCOMPARE(items.mid(0, 2), (QList<QAction*>{menuItem("mnuUndo"), menuItem("mnuRedo")}));

    // Nothing left to undo: Ctrl+Z in the field leaves its text alone.
    talir::app::undoStack().clear();
    // With an empty stack, Ctrl+Z in the field leaves the text alone; the field's own undo is not
    // used.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("Иванов"));
}

// The keys an office user presses: Ctrl+S says the project is saved, Tab
// leaves the table for the buttons, F2 edits the mark, Ctrl+F finds a mark,
// Ctrl+Shift+S and Ctrl+P open their dialogs, Ctrl+N starts a project.
void TestZakaz::officeKeys() {
    registry().show(kZakaz);
    // Window activation again, so the shortcuts reach their actions.
    QApplication::setActiveWindow(zakaz());
    QVERIFY(QTest::qWaitForWindowActive(zakaz()));
    // The marks mix numbers and letters to exercise the search.
    for (const char* mark : {"101", "102-А", "Б-3"})
        talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200", mark));
    auto* table = part<QTableView>("tblOpenings");
    selectRow(0);
    // Ctrl+S saves the project and says so on the status line.
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(part<QStatusBar>("stsZakaz")->currentMessage(), QStringLiteral("Проект сохранен"));

    // Tab leaves the table rather than moving between cells, reaching btnDelete then btnSave.
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), part("btnDelete"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), part("btnSave"));

    selectRow(1);
    // F2 opens the mark editor on the current row; Escape closes it without a change.
    QTest::keyClick(table, Qt::Key_F2);
    QVERIFY(table->viewport()->findChild<QLineEdit*>());
    QTest::keyClick(table->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);

    selectRow(0);
    // The find dialog is modal; a zero timer fills its text field with "б-" and presses Return
    // inside it.
    QTimer::singleShot(0, [] {
        if (auto* dialog = QApplication::activeModalWidget()) {
            if (auto* text = dialog->findChild<QLineEdit*>())
                text->setText(QStringLiteral("б-"));
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
    // Starting after row 0, "б-" finds "Б-3" in row 2, so the search ignores case; "102-А" holds
    // no "б-".
    QCOMPARE(table->currentIndex().row(), 2);
    // F3 searches again and wraps back to the same single match.
    QTest::keyClick(table, Qt::Key_F3); // once more: from the top, the same one
    QCOMPARE(table->currentIndex().row(), 2);
    // findMark returns false when nothing matches and says so on the status line.
    QVERIFY(!zakaz()->findMark(QStringLiteral("нет такой")));
    QVERIFY(part<QStatusBar>("stsZakaz")->currentMessage().contains(QStringLiteral("не найдена")));

    QStringList dialogs;
    // Stubs record the caption of the save dialog and the name passed to print, and the save
    // dialog's empty answer cancels it.
    talir::calcwin::documentDialogs().saveFileName =
        [&dialogs](QWidget*, const QString& caption, const QString&, const QStringList&, QString*) {
            dialogs << caption;
            return QString();
        };
    talir::calcwin::documentDialogs().print = [&dialogs](QWidget*, const QString& name,
                                                         const auto&) { dialogs << name; };
    // The find dialog took activation, so the window is made active again before more shortcuts.
    QApplication::setActiveWindow(zakaz()); // the find dialog had it
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+Shift+S opens "Сохранить проект как" and Ctrl+P prints "Заказ".
    QCOMPARE(dialogs, (QStringList{"Сохранить проект как", "Заказ"}));
    // Open uses the platform's standard key.
    QCOMPARE(menuItem("mnuOpen")->shortcuts(), QList<QKeySequence>{QKeySequence::Open});

    const QString before = talir::app::project().path();
    // Ctrl+N starts a new project with a new path and an empty list.
    QTest::keyClick(table, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(talir::app::project().path() != before);
    QVERIFY(orderList().isEmpty());
}

// A mark renamed onto one already there: done (Ctrl+Z takes it back), but
// said, marked on both rows and counted below the tables.
void TestZakaz::repeatedMarkShownAndWarned() {
    registry().show(kZakaz);
    for (const char* mark : {"Б-1", "Б-2", "Б-3"})
        talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200", mark));
    QAbstractItemModel* model = part<QTableView>("tblOpenings")->model();
    // No row has a background colour before any repeat.
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!totals().contains(QStringLiteral("Повторяющихся")));
    // The rename is accepted even though the mark exists.
    QVERIFY(model->setData(model->index(2, 0), QStringLiteral("Б-1")));
    // The warning is a child box found by its name, named msgDuplicateMark.
    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgDuplicateMark"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("«Б-1» уже есть")), qPrintable(box->text()));
    delete box;
    QCOMPARE(orderList().rows()[2].opening.mark, QStringLiteral("Б-1"));
    // Both rows with Б-1 get a background; row 1 does not.
    for (int row : {0, 2})
        QVERIFY(model->index(row, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());
    // The tooltip gives the number of rows sharing the mark.
    QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Марка «Б-1» стоит в 2 строках"));
    // One mark is repeated, so the totals end with a count of 1.
    QVERIFY2(totals().endsWith(QStringLiteral(". Повторяющихся марок: 1")), qPrintable(totals()));
    // A free mark: no word.
    QVERIFY(model->setData(model->index(1, 0), QStringLiteral("Б-9")));
    QVERIFY(!zakaz()->findChild<QMessageBox*>(QStringLiteral("msgDuplicateMark")));
    // Two undos take back Б-9 and then Б-1, removing the highlight and the totals note.
    talir::app::undoStack().undo();
    talir::app::undoStack().undo();
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!totals().contains(QStringLiteral("Повторяющихся")));
}

// Each answer to the duplicates question with the resulting marks and A values, and the undo text
// it leaves.
void TestZakaz::listAgainAsksOnce_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("openings"); // mark and A
    QTest::addColumn<QString>("undoText");
    // Replace: Б-1 and Б-2 take the file's values and Б-4 is added, one update step of two and one
    // import.
    QTest::newRow("replace") << "Заменить"
                             << QStringList{"Б-1 3000", "Б-2 1500", "Б-3 2500", "Б-4 1000"}
                             << "Отменить обновление 2 проемов и импорт 1 проема";
    // Add as new: all three rows are appended, two of them with repeated marks.
    QTest::newRow("add as new") << "Добавить как новые"
                                << QStringList{"Б-1 2500", "Б-2 2500", "Б-3 2500",
                                               "Б-1 3000", "Б-2 1500", "Б-4 1000"}
                                << "Отменить импорт 3 проемов, из них с повторными марками 2";
    // Skip: only Б-4 is added.
    QTest::newRow("skip") << "Пропустить"
                          << QStringList{"Б-1 2500", "Б-2 2500", "Б-3 2500", "Б-4 1000"}
                          << "Отменить импорт 1 проема, пропущено с повторными марками 2";
    // Cancel: nothing is imported, so the last step is still the add of Б-3.
    QTest::newRow("cancel") << "Отмена" << QStringList{"Б-1 2500", "Б-2 2500", "Б-3 2500"}
                            << "Отменить добавление проема Б-3";
}

// The office sends its list again: one question for all the marks already
// in the project, and each answer gives its openings, order and undo step.
void TestZakaz::listAgainAsksOnce() {
    // Three openings are added through addOpening with marks Б-1 to Б-3, all with A 2500.
    QFETCH(QString, answer);
    QFETCH(QStringList, openings);
    QFETCH(QString, undoText);
    registry().show(kZakaz);
    talir::app::undoStack().clear();
    for (const char* mark : {"Б-1", "Б-2", "Б-3"})
        talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200", mark));
    const QString path = folder_.filePath(QStringLiteral("office.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Б-1 and Б-2 are already in the project; Б-4 is new.
    file.write("mark,window,A,B,Q\n"
               "Б-1,PTD5,3000,600,200\n"
               "Б-2,PTL,1500,1600,2000\n"
               "Б-4,PTJ,1000,2000,350\n");
    file.close();
    QStringList asked;
    // The duplicates box is modal, so a 20 ms timer polls for it from inside its event loop.
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Other modal boxes are ignored; only msgDuplicates is answered.
        if (!box || box->objectName() != QLatin1String("msgDuplicates"))
            return;
        asked << box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == answer)
                button->click();
    });
    timer.start();
    // importFile returns only after the box is answered.
    zakaz()->importFile(path);
    timer.stop();
    // One question lists both repeated marks.
    QCOMPARE(asked, QStringList{"Проемов в списке с марками, которые уже есть в проекте: 2 "
                                "(Б-1, Б-2)."});
    QStringList shown;
    for (const OpeningRow& row : orderList().rows())
        shown << row.opening.mark + QLatin1Char(' ') + row.opening.a;
    QCOMPARE(shown, openings);
    // The count in the totals matches the expected rows.
    QCOMPARE(totals().section(QLatin1Char(','), 0, 0),
             QStringLiteral("Проемов: %1").arg(openings.size()));
    QCOMPARE(menuItem("mnuUndo")->text(), undoText);
    // Cancel left no import step to undo.
    if (answer == QStringLiteral("Отмена"))
        return;
    // One undo restores three rows and Б-1's A of 2500.
    menuItem("mnuUndo")->trigger();
    QCOMPARE(orderList().size(), 3);
    QCOMPARE(orderList().rows()[0].opening.a, QStringLiteral("2500"));
}

// Each row names a column, the text typed and the resulting fields, or the refusal.
void TestZakaz::cellEditedInPlace_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The fields are window, A, B, Q and sub joined by spaces, so an empty sub leaves a trailing
    // space.
    QTest::addColumn<QString>("opening"); // window, A, B, Q, sub after; empty: refused
    QTest::addColumn<QString>("said");    // the undo item, or why it was refused
    QTest::newRow("A") << 2 << "3000"
                       << "PTD5 3000 600 200 "
                       << "Отменить изменение A проема «Д-1»";
    QTest::newRow("B") << 3 << "900"
                       << "PTD5 2500 900 200 "
                       << "Отменить изменение B проема «Д-1»";
    // The fraction is typed in the locale's notation and stored in it.
    QTest::newRow("Q with a fraction")
        << 4 << local(QStringLiteral("1100.75")) << "PTD5 2500 600 1100.75 "
        << "Отменить изменение Q проема «Д-1»";
    QTest::newRow("type") << 1 << "ПТ-Л"
                          << "PTL 2500 600 200 "
                          << "Отменить изменение типа проема «Д-1»";
    // A type with a suffix sets the window PTJ and sub 1.
    QTest::newRow("sub-type") << 1 << "ПТ-Ж1"
                              << "PTJ 2500 600 200 1"
                              << "Отменить изменение типа проема «Д-1»";
    // A letter among the digits is refused with its text quoted.
    QTest::newRow("A not a number") << 2 << "25о0"
                                    << ""
                                    << "Значение «25о0» не принято";
    // The separator the locale does not use is chosen, so the value is refused whatever the
    // locale.
    QTest::newRow("Q in the other notation")
        << 4 << (QLocale().decimalPoint() == QLatin1String(",") ? "200.5" : "200,5") << ""
        << "не принято";
}

// A, B, Q and the type typed into their cells: the opening is calculated
// again at once, as one undo step; a value the calculation cannot take
// leaves the old one and says why.
void TestZakaz::cellEditedInPlace() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, opening);
    QFETCH(QString, said);
    registry().show(kZakaz);
    talir::app::undoStack().clear();
    // The global opening() must be qualified because the QString fetched above hides it.
    talir::calcwin::addOpening(::opening("PTD5", "2500", "600", "200", "Д-1"));
    // The row before the edit, to compare with after a refusal or an undo.
    const QString before = shownRows("tblOpenings").front();
    auto* table = part<QTableView>("tblOpenings");
    const QModelIndex cell = table->model()->index(0, column);
    table->setCurrentIndex(cell);
    table->edit(cell);
    // The type column edits with a combo box of 12 types, the others with a line edit.
    if (auto* types = table->viewport()->findChild<QComboBox*>()) {
        QCOMPARE(types->currentText(), QStringLiteral("ПТ-Д5"));
        QCOMPARE(types->count(), 12);
        // setCurrentText picks the typed type by its shown name.
        types->setCurrentText(typed);
        QTest::keyClick(types, Qt::Key_Return);
    } else {
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        typeKeys(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    if (opening.isEmpty()) {
        // The refusal box appears after the commit runs in the event loop, hence the polling.
        QTRY_VERIFY(zakaz()->findChild<QMessageBox*>(QStringLiteral("msgRefused")));
        auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgRefused"));
        QVERIFY2(box->text().contains(said), qPrintable(box->text()));
        delete box;
        QCOMPARE(shownRows("tblOpenings").front(), before);
        // A refused value leaves the last step as the add, so no empty step is pushed.
        QCOMPARE(menuItem("mnuUndo")->text(), QStringLiteral("Отменить добавление проема Д-1"));
        return;
    }
    const auto& o = orderList().rows()[0].opening;
    // The opening is recalculated at once; the polling waits for the commit.
    QTRY_COMPARE(QStringList({o.window, o.a, o.b, o.q, o.sub}).join(QLatin1Char(' ')),
                 local(opening));
    QVERIFY(shownRows("tblOpenings").front() != before);
    // The new values still give a composite result.
    QVERIFY(orderList().rows()[0].result->outcome == talir::core::Outcome::Composite);
    // The current row stays on the edited row.
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(menuItem("mnuUndo")->text(), said);
    // The order follows the opening, and one Ctrl+Z takes it back.
    QCOMPARE(orderList().order().lines().front().product,
             talir::orders::productName(orderList().rows()[0].result->products.front()));
    // One undo restores the whole row, order included.
    menuItem("mnuUndo")->trigger();
    QCOMPARE(shownRows("tblOpenings").front(), before);
}

// Rows copied as a spreadsheet pastes them (tab-separated text and an
// HTML table), rows copied in a spreadsheet pasted with or without their
// header row, and the rows' context menu.
void TestZakaz::copiedAndPasted() {
    // Window activation so Ctrl+C, Ctrl+X and the message boxes behave as for a user.
    registry().show(kZakaz);
    QApplication::setActiveWindow(zakaz());
    QVERIFY(QTest::qWaitForWindowActive(zakaz()));
    talir::app::undoStack().clear();
    talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200", "Д-1"));
    talir::calcwin::addOpening(opening("PTLD", "2030", "305", "1000", "Л-2"));
    auto* table = part<QTableView>("tblOpenings");
    table->setFocus();
    table->selectAll();
    // Ctrl+C copies every selected row as text and HTML.
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    const QStringList lines = copied->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // ПТ-Л Д's three order lines sit in one quoted field, so split by line break the two rows make
    // four lines.
    QCOMPARE(lines.size(), 4); // ПТ-ЛД's three order lines in one quoted field
    // The first five tab fields of the first row are mark, type, A, B and Q.
    QCOMPARE(lines[0].split(QLatin1Char('\t')).mid(0, 5),
             (QStringList{"Д-1", "ПТ-Д5", "2500", "600", "200"}));
    QVERIFY(lines[1].startsWith(QStringLiteral("Л-2\tПТ-ЛД\t2030\t305\t1000\t\"Решетка")));
    // The HTML form carries the same rows as a table.
    QVERIFY(copied->html().contains(QStringLiteral("<tr><td>Д-1</td><td>ПТ-Д5</td>")));
    // Kept for pasting back later.
    const QString ours = copied->text();

    // From a spreadsheet with its header row (Windows line ends), then
    // without it, with a fraction in the user's notation.
    QVERIFY(zakaz()->pasteRows(
        QStringLiteral("Марка\tТип\tA\tB\tQ\r\nЖ-5\tПТ-Ж\t1000\t2000\t350\r\n")));
    // A header row is recognised and skipped, and Windows line ends accepted.
    QCOMPARE(menuItem("mnuUndo")->text(), QStringLiteral("Отменить вставку проема Ж-5"));
    // Without a header the columns are taken in table order, with Q in the user's notation.
    QVERIFY(zakaz()->pasteRows(QStringLiteral("Ф-7\tПТ-Ф1\t2500\t2000\t") +
                               local(QStringLiteral("3600.5")) + QLatin1Char('\n')));
    // The pasted row goes to the end of the list.
    const auto& pasted = orderList().rows().back();
    QCOMPARE(QStringList({pasted.opening.mark, pasted.opening.window, pasted.opening.sub,
                          pasted.opening.q}),
             (QStringList{"Ф-7", "PTF", "1", local(QStringLiteral("3600.5"))}));
    // A pasted opening is calculated like any other.
    QVERIFY(pasted.result->outcome == talir::core::Outcome::Composite);

    // Our own rows again: their marks are there, so the question comes.
    QTimer answer;
    // The 20 ms timer answers "Пропустить" from inside the modal duplicates box.
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Пропустить"))
                    button->click();
    });
    answer.start();
    // Both copied marks already exist and are skipped, so nothing is added and pasteRows returns
    // false.
    QVERIFY(!zakaz()->pasteRows(ours)); // both skipped: nothing added
    answer.stop();
    // Two added earlier plus Ж-5 and Ф-7 make four.
    QCOMPARE(orderList().size(), 4);

    // Text that holds no openings: said, nothing added.
    QVERIFY(!zakaz()->pasteRows(QStringLiteral("привет\n")));
    // Text with no openings gives a failure box and returns false.
    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgFailure"));
    QVERIFY(box);
    delete box;
    QCOMPARE(orderList().size(), 4);

    // The rows' context menu; Вырезать takes the row onto the clipboard.
    QStringList items;
    // A zero timer records the rows' context menu items, without separators, and closes it.
    QTimer::singleShot(0, [&items] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    items << action->text();
            menu->close();
        }
    });
    // Clearing first shows that the right click selects the clicked row.
    table->clearSelection(); // a click on a row not selected selects it
    const QRect first = table->visualRect(table->model()->index(0, 2));
    // The signal is emitted directly with a point inside row 0, as the view would on a right
    // click.
    emit table->customContextMenuRequested(first.center());
    QTRY_COMPARE(items,
                 (QStringList{"Вырезать", "Копировать", "Вставить", "Удалить", "Выделить все"}));
    // The clicked row alone is selected.
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    // The message boxes took activation, so the window is made active again.
    QApplication::setActiveWindow(zakaz()); // the message boxes had it
    table->setFocus();
    // Ctrl+X removes the row and puts it on the clipboard as text beginning with its mark.
    QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(orderList().size(), 3);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Д-1\t")));
}

// Columns widen to texts added after the window opened, up to a cap, and
// the window stays inside the screen's available area.
void TestZakaz::readableAtOnce() {
    registry().show(kZakaz);
    auto* table = part<QTableView>("tblOpenings");
    const QString mark = QStringLiteral("Б-0000000001 корпус А");
    talir::calcwin::addOpening(opening("PTLD", "2030", "305", "1000", "Б-0000000001 корпус А"));
    // The width the mark needs in the table's font.
    const int needed = table->fontMetrics().horizontalAdvance(mark);
    // The column grows after the window opened; polled because it widens later.
    QTRY_VERIFY2(table->columnWidth(0) >= needed,
                 qPrintable(QString::number(table->columnWidth(0))));
    // The order column widens no further than 420 pixels.
    QVERIFY(table->columnWidth(5) <= 420);
    // The whole frame, title bar included, fits inside the screen's available area.
    const QRect available = zakaz()->screen()->availableGeometry();
    QVERIFY(available.contains(zakaz()->frameGeometry()));
}

void TestZakaz::readOnlyProjectRefusesEdits() {
    // Another copy of the program has the project open.
    const QString path = folder_.filePath(QStringLiteral("shared.talir"));
    // A second Project object holds the file open as another copy of the program would, until the
    // end of the slot.
    talir::orders::Project other;
    QString error;
    // The file is created with the C locale, a header with only an object, and one opening.
    QVERIFY(other.create(path, QLocale::c(), &error,
                         {.object = QStringLiteral("Общий"),
                          .customer = {},
                          .number = {},
                          .date = {},
                          .engineer = {},
                          .note = {}},
                         {opening("PTD5", "2500", "600", "200", "1")}));
    registry().show(kZakaz);
    // The project opens read-only, which the title and the message label show.
    QVERIFY(zakaz()->openProjectFile(path));
    QCOMPARE(zakaz()->windowTitle(), QStringLiteral("ЗАКАЗ — Общий (только чтение)"));
    QVERIFY(part("lblMessage")->isVisible());
    QVERIFY2(part<QLabel>("lblMessage")->text().startsWith(QStringLiteral("Проект открыт на ")),
             qPrintable(part<QLabel>("lblMessage")->text()));
    // Editing controls are disabled and fields read-only.
    QVERIFY(!part<QPushButton>("btnDelete")->isEnabled());
    QVERIFY(part<QLineEdit>("txtObject")->isReadOnly());
    selectRow(0);
    // Calling the handler directly, past the disabled button, still deletes nothing.
    zakaz()->btnDelete_Click();
    // addOpening returns -1 on a read-only project.
    QCOMPARE(talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200")), -1);
    QCOMPARE(orderList().size(), 1);
    // No step was recorded, so undo stays disabled.
    QVERIFY(!menuItem("mnuUndo")->isEnabled());
    // A copy of its own can be saved, and is then editable.
    QVERIFY(zakaz()->saveProjectTo(folder_.filePath(QStringLiteral("mine"))));
    // Saved under its own name, the copy is editable again and the title loses the read-only note.
    QCOMPARE(zakaz()->windowTitle(), QStringLiteral("ЗАКАЗ — Общий"));
    // The ".talir" suffix is added to the name given.
    QVERIFY(talir::app::project().path().endsWith(QStringLiteral("/mine.talir")));
    QVERIFY(!part("lblMessage")->isVisible());
    // The new opening goes to row 1 after the existing one.
    QCOMPARE(talir::calcwin::addOpening(opening("PTD5", "2500", "600", "200")), 1);
}

void TestZakaz::keptAcrossSessions() {
    fillThreeTypes();
    // Row 0 is renamed and row 2 moved to the top before the flush.
    orderList().setMark(0, QStringLiteral("Д-1"));
    orderList().move(2, 0);
    // flush returns true once the file is written.
    QVERIFY(talir::app::project().flush());
    // A new session: what another copy of the program reads from the file.
    const talir::orders::ProjectFile file =
        talir::orders::readProjectFile(talir::app::project().path(), QLocale::c());
    // The file is read as another copy would read it, with the C locale.
    QVERIFY(file.ok());
    QCOMPARE(file.rows.size(), std::size_t(3));
    QStringList marks;
    for (const OpeningRow& row : file.rows)
        marks << row.opening.mark + QLatin1Char(' ') + row.opening.window;
    // The file keeps the moved order and the new mark.
    QCOMPARE(marks, (QStringList{"3 PTLD", "Д-1 PTD5", "2 PTL"}));
    // And the window of a fresh registry shows it.
    closeEverything();
    // A freshly shown window reads the list back in the same order.
    registry().show(kZakaz);
    QCOMPARE(shownRows("tblOpenings"), (QStringList{ptldRow("3"), ptd5Row("Д-1"), ptlRow("2")}));
}

void TestZakaz::damagedProjectShownAtStartUp() {
    // The project of the last session is damaged: it stays where it is, as
    // it is, and a new project starts beside it.
    const QString path = talir::app::project().path();
    // The project is closed before its file is overwritten, so nothing writes it back.
    talir::app::project().close();
    // The JSON stops after the opening bracket, so it cannot be read.
    const QByteArray damaged = "{\"format\": \"talir-project\", \"version\": 1, \"openings\": [";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // The start routine finds the damaged file and starts an empty new project.
    talir::app::restoreOrderList();
    QVERIFY(orderList().isEmpty());
    QVERIFY(zakaz()->isVisible());
    // The new project has a new path in the projects folder.
    QVERIFY(talir::app::project().path() != path);
    QCOMPARE(QFileInfo(talir::app::project().path()).absolutePath(),
             QFileInfo(talir::orders::Project::folder()).absoluteFilePath());
    // The box names the damaged file and says it was left as it is.
    auto* box = zakaz()->findChild<QMessageBox*>(QStringLiteral("msgFailure"));
    QVERIFY(box);
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
    QVERIFY2(box->text().contains(QStringLiteral("оставлен как есть")), qPrintable(box->text()));
    box->close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damaged bytes are unchanged.
    QCOMPARE(file.readAll(), damaged);
    // The session goes on in the new project, which the next start opens.
    orderList().append(opening("PTD5", "2500", "600", "200"));
    // The next start opens the new project with its one opening.
    const QString fresh = talir::app::project().path();
    talir::app::restoreOrderList();
    QCOMPARE(talir::app::project().path(), fresh);
    QCOMPARE(orderList().size(), 1);
    // No start problem is reported for this start.
    QVERIFY(talir::app::startProblem().isEmpty());
}

void TestZakaz::earlierListBecomesTheFirstProject() {
    // The first start after the earlier versions: their list, every opening
    // of it, is the first project; the old file stays as it was.
    std::vector<OpeningRow> rows;
    // 300 openings alternate: even rows are ПТ-Л Д with no mark, odd rows ПТ-Д5 with one repeated
    // mark.
    for (int i = 0; i < 300; ++i)
        rows.push_back(i % 2 ? opening("PTD5", "2500", "600", "200", "101-1 (офис)")
                             : opening("PTLD", "2030", "305", "1000"));
    // The old list format, written with the C locale where the earlier versions kept it.
    const QByteArray list = talir::orders::orderListJson(rows, QLocale::c());
    {
        QFile file(talir::app::legacyListPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(list);
    }
    // With the project closed and the "Zakaz" settings group gone, the start reads the old list.
    talir::app::project().close();
    QSettings().remove(QStringLiteral("Zakaz"));
    talir::app::restoreOrderList();
    QVERIFY2(talir::app::startProblem().isEmpty(), qPrintable(talir::app::startProblem()));
    // The first project is editable and lives in the projects folder.
    QVERIFY(!talir::app::project().isReadOnly());
    QCOMPARE(QFileInfo(talir::app::project().path()).absolutePath(),
             QFileInfo(talir::orders::Project::folder()).absoluteFilePath());
    // All 300 openings arrive, and row 1's mark is kept as written.
    QCOMPARE(orderList().size(), 300);
    QCOMPARE(orderList().rows()[1].opening.mark, QStringLiteral("101-1 (офис)"));
    QFile file(talir::app::legacyListPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old file's bytes are unchanged.
    QCOMPARE(file.readAll(), list);
    // Once only: the next start opens the project.
    const QString migrated = talir::app::project().path();
    // The second start opens the project, not the old list again.
    talir::app::restoreOrderList();
    QCOMPARE(talir::app::project().path(), migrated);
    // The old list is removed so later starts do not read it; remove returns true because it was
    // still there.
    QVERIFY(QFile::remove(talir::app::legacyListPath()));
}

void TestZakaz::yesClosesTheListAndKeepsIt() {
    // The program's own start with a list on screen, then "Выход" and "ДА":
    // the event loop ends with status 0, the list window is closed last and
    // the list is on disk.
    closeEverything();
    // startTool builds the start window as the program's own start does.
    talir::app::startTool();
    QStringList closed;
    // Records the name of each window as the registry closes it.
    connect(&registry(), &talir::calcwin::WindowRegistry::closing, this,
            [&closed](const QString& name) { closed << name; });
    // The zero timer runs once exec has started: it fills the list, shows it and clicks through
    // "Выход" and "ДА".
    QTimer::singleShot(0, [] {
        fillThreeTypes();
        registry().show(kZakaz);
        click(QStringLiteral("Start"), QStringLiteral("btn4"));
        click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
    });
    // After 5 s exec is ended with status 1, so a hang fails the comparison instead of blocking.
    QTimer hang; // a hang fails the test
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hang.start(5000);
    // The path is taken before exec, since the project is let go at exit.
    const QString path = talir::app::project().path();
    // The event loop ends with status 0 from the "ДА" click.
    QCOMPARE(QApplication::exec(), 0);
    // The list window closes last.
    QCOMPARE(closed, (QStringList{"Eksit", "Start", "Zakaz"}));
    // Deferred deletes are processed so the registry no longer holds the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!registry().exists(kZakaz));
    // Written and let go at the end.
    const talir::orders::ProjectFile file = talir::orders::readProjectFile(path, QLocale::c());
    // The file holds all three openings.
    QCOMPARE(file.rows.size(), std::size_t(3));
    // Nothing of the program's own is left beside it, hidden or not.
    const QString name = QFileInfo(path).fileName();
    // Files whose names contain the project's name, hidden ones included, are only the project
    // file itself.
    QCOMPARE(QFileInfo(path).dir().entryList({QLatin1Char('*') + name + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden),
             QStringList{name});
}

// QTEST_MAIN creates the application object and runs every slot of TestZakaz.
QTEST_MAIN(TestZakaz)
#include "test_zakaz.moc"
