/*
 * Drives the calculation windows through a Qt Test class whose private slots run in declaration
 * order, and each `_data` slot feeds rows to the slot of the same name. The helpers in the
 * anonymous namespace work through registry window names and object names: they type the three
 * inputs, press the calculate or back button, list the enabled menu actions, send a synthetic
 * right click, and take text snapshots of a window. `init` runs before every row. It empties the
 * shared `orderList()`, fixes the default locale and swaps the document dialogs for fakes that
 * record into `dialogs_`. `cleanup` puts the standard dialogs back. Expected values come from
 * `talir::orders` functions applied to the same texts, so no window is involved in working them
 * out.
 */
#include "guitest.h"
#include "toolreaders.h"

#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "orders/opening.h"
#include "orders/orderlist.h"
#include "orders/resultreport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolTip>
#include <QXmlStreamReader>

// The context menu of the calculation windows, in the pattern window ПТ-Д5
// and in ПТ-ЛД (with a look at ПТ-Ф and ПТ-Л where they differ): its items
// follow the result shown, its shortcuts work from the text boxes without
// taking their Ctrl+C, and what it copies, adds, prints and saves is the
// opening the result was calculated from. None of it changes the windows.

using namespace guitest;
using talir::calcwin::orderList;
using talir::orders::OpeningRow;

namespace {

// Registry names of the two windows most rows use; row titles use the Cyrillic type names, but
// `registry()` and `guitest::window` take these.
const QString kPtd5 = QStringLiteral("PTD5");
const QString kPtld = QStringLiteral("PTLD");
// Kept in the order `enabledItems` walks, so a `QCOMPARE` against this list checks both which
// items are enabled and their order.
const QStringList kAllItems = {"mnuCopyResult", "mnuAddToOrder", "mnuPrint", "mnuSavePdf",
                               "mnuZakaz"};
// Without a composite result only the order item stays enabled.
const QStringList kWithoutResult = {"mnuZakaz"};
const char* const kPtd5Line = "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.";
// The product as the order sheet names it.
const char* const kPtd5Product = "ТАЛИР ПТ-Д5 1223x600";

// The three input boxes in the order `calculate` fills them and `calculated` reads them as a, b
// and q; ПТ-ЛД's first box is `txtL`, every other window's is `txtA`.
QStringList boxesOf(const QString& window) {
    if (window == kPtld)
        return {"txtL", "txtB", "txtQ"};
    return {"txtA", "txtB", "txtQ"};
}

// A name may belong to a combo box, in which case its line edit is the box typed into; otherwise
// the control must itself be a `QLineEdit`.
QLineEdit* box(const QString& window, const QString& name) {
    if (auto* list = guitest::window(window)->control<QComboBox>(name))
        return list->lineEdit();
    return control<QLineEdit>(window, name);
}

// Types the three texts and presses "ПОДОБРАТЬ РЕШЕТКИ".
void calculate(const QString& window, const QStringList& texts) {
    // `texts` must hold at least three strings, because the loop indexes 0 to 2 unchecked.
    const QStringList boxes = boxesOf(window);
    for (int i = 0; i < 3; ++i)
        box(window, boxes[i])->setText(texts[i]);
    // The calculate button is `btnpodb` in ПТ-ЛД and `btn1` elsewhere.
    click(window, window == kPtld ? QStringLiteral("btnpodb") : QStringLiteral("btn1"));
}

// "ВЕРНУТЬСЯ К ВЫБОРУ ТИПА РЕШЕТОК".
void reset(const QString& window) {
    // The way back to the type list is `btn2` in ПТ-ЛД and `btn3` elsewhere.
    click(window, window == kPtld ? QStringLiteral("btn2") : QStringLiteral("btn3"));
}

// A missing action name ends the whole run through `qFatal`, not just the current row, so every
// name in `kAllItems` must exist in each window tested.
QAction* item(const QString& window, const QString& name) {
    auto* action = guitest::window(window)->findChild<QAction*>(name);
    if (!action)
        qFatal("no action %s in %s", qPrintable(name), qPrintable(window));
    return action;
}

// Filters `kAllItems` by `isEnabled()`, keeping its order; for example, after a composite result
// it returns all five names.
QStringList enabledItems(const QString& window) {
    QStringList names;
    for (const QString& name : kAllItems)
        if (item(window, name)->isEnabled())
            names << name;
    return names;
}

// The opening as the order list would calculate it from its texts, apart
// from any window.
OpeningRow calculated(const QString& window, const QStringList& texts, const QString& sub = {}) {
    return talir::orders::calculate({.line = 0,
                                     .mark = {},
                                     .window = window,
                                     .a = texts[0],
                                     .b = texts[1],
                                     .q = texts[2],
                                     .sub = sub},
                                    QLocale());
}

// Every widget of the window as it looks: name, shown or not, text and
// place. Popups (the context menu, a message box) are windows of their own.
QStringList looks(const QString& window) {
    // The first line is the title followed by 1 or 0 for visibility, then one line per menu-bar
    // entry, then one line per child widget.
    ToolWindow* tool = guitest::window(window);
    QStringList lines = {tool->windowTitle() + QLatin1Char(' ') +
                         QString::number(tool->isVisible())};
    for (QAction* action : tool->menuBar()->actions())
        lines << QStringLiteral("menu ") + action->text();
    for (QWidget* widget : tool->findChildren<QWidget*>()) {
        // Top-level children such as the context menu or a message box are skipped, so opening and
        // closing them between two snapshots leaves the comparison equal.
        if (widget->isWindow())
            continue;
        QString text;
        // Only labels, buttons (with " [x]" when checked) and line edits contribute text; any
        // other widget still contributes its name, visibility and geometry.
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        const QRect r = widget->geometry();
        lines << QStringLiteral("%1 %2 %3 %4,%5 %6x%7")
                     .arg(widget->objectName(),
                          widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          text)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }
    return lines;
}

// A right click on the control (the window's client area for "client");
// returns the popup it opened, nullptr for none.
QMenu* rightClick(const QString& window, const QString& name) {
    // "client" picks the window's client area instead of a named control.
    QWidget* target =
        name == QLatin1String("client") ? guitest::window(window)->client() : control(window, name);
    const QPoint at = target->rect().center();
    // The event carries both the local centre and its global position and is delivered
    // synchronously, so any menu it pops up is already open when `sendEvent` returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // A popup that is not a `QMenu`, or no popup at all, yields nullptr.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The cells of the table an XML reader finds in the HTML, row by row.
QStringList htmlRows(const QString& html) {
    // Works only when the HTML is well-formed XML; a parse error is appended as the last row so
    // the caller can detect it.
    QXmlStreamReader xml(html);
    QStringList rows;
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        // `IncludeChildElements` also gathers text inside nested tags, and `simplified` collapses
        // runs of whitespace; for example, "<td> 1223 <b>x</b>  600</td>" becomes "1223 x 600".
        if (xml.isStartElement() && (xml.name() == u"td" || xml.name() == u"th"))
            cells << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        else if (xml.isEndElement() && xml.name() == u"tr") {
            // A row is emitted only at `</tr>`, so cells after the last closing tag are dropped.
            rows << cells.join(QStringLiteral(" | "));
            cells.clear();
        }
    }
    if (xml.hasError())
        rows << QStringLiteral("XML error: ") + xml.errorString();
    return rows;
}

} // namespace

// Every private slot is a test function; rows from a `_data` slot each run `init`, the test and
// `cleanup` in turn.
class TestResultMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemsFollowTheResult_data();
    void itemsFollowTheResult();
    void menuOutsideTheTextBoxes_data();
    void menuOutsideTheTextBoxes();
    void shortcuts_data();
    void shortcuts();
    void ctrlCInATextBoxCopiesItsSelection_data();
    void ctrlCInATextBoxCopiesItsSelection();
    void copiedResult_data();
    void copiedResult();
    void addedToTheOrder();
    void printedSheet();
    void savedSheet_data();
    void savedSheet();
    void saveFailureIsShown();
    void windowsUnchanged_data();
    void windowsUnchanged();

private:
    // One temporary folder for the whole object; `printedSheet`, `saveFailureIsShown` and
    // `windowsUnchanged` write into it, and it is removed when the object is destroyed.
    QTemporaryDir folder_;
    QStringList dialogs_; // what the fake dialogs were asked
};

void TestResultMenu::initTestCase() {
    // Qt's test mode points the writable standard locations at test folders, so the windows'
    // settings do not touch the user's.
    QStandardPaths::setTestModeEnabled(true);
    registerOnce();
}

void TestResultMenu::init() {
    // The steps run in this order so every row starts from closed windows, an empty order list, a
    // fixed locale and an empty record.
    closeEverything();
    orderList().clear();
    // `calculated()` formats with `QLocale()`, so this default makes the expected values
    // independent of the machine's locale.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    dialogs_.clear();
    // Dialogs that say what they were asked and print to nowhere or cancel.
    talir::calcwin::documentDialogs().print =
        [this](QWidget*, const QString& name, const talir::calcwin::DocumentDialogs::Paint&) {
            // Records only the document name and paints nothing.
            dialogs_ << QStringLiteral("print ") + name;
        };
    talir::calcwin::documentDialogs().saveFileName =
        [this](QWidget*, const QString&, const QString& proposed, const QStringList&, QString*) {
            // Returns an empty path, as a cancelled dialog does, so nothing is written unless a
            // test installs its own fake.
            dialogs_ << QStringLiteral("save ") + proposed;
            return QString();
        };
}

void TestResultMenu::cleanup() {
    // Restores the real dialogs so fakes that captured `this` or locals do not reach the next row,
    // and closes any popup a failed row left open so the next `rightClick` finds its own menu.
    talir::calcwin::documentDialogs() = talir::calcwin::standardDocumentDialogs();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestResultMenu::itemsFollowTheResult_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("composite");
    QTest::addColumn<QStringList>("then"); // empty: the way back to the type list
    QTest::addColumn<QStringList>("enabled");
    // Inputs that give a composite result first, so each row starts from all items enabled.
    const QStringList ptd5 = {"2500", "600", "200"};
    const QStringList ptld = {"2030", "305", "1000"};
    QTest::newRow("ПТ-Д5 composite, Q = 0")
        << kPtd5 << ptd5 << QStringList{"2500", "600", "0"} << kAllItems;
    QTest::newRow("ПТ-Д5 not composite")
        << kPtd5 << ptd5 << QStringList{"2000", "1000", "0"} << kWithoutResult;
    QTest::newRow("ПТ-Д5 invalid")
        << kPtd5 << ptd5 << QStringList{"abc", "600", "200"} << kWithoutResult;
    QTest::newRow("ПТ-Д5 back to the type list")
        << kPtd5 << ptd5 << QStringList{} << kWithoutResult;
    QTest::newRow("ПТ-ЛД composite, equal ends")
        << kPtld << ptld << QStringList{"5555", "405", "0"} << kAllItems;
    QTest::newRow("ПТ-ЛД too narrow")
        << kPtld << ptld << QStringList{"2029", "305", "0"} << kWithoutResult;
    QTest::newRow("ПТ-ЛД not a number")
        << kPtld << ptld << QStringList{"abc", "305", "0"} << kWithoutResult;
    QTest::newRow("ПТ-ЛД back to the type list")
        << kPtld << ptld << QStringList{} << kWithoutResult;
}

// Checks the items three times: before any calculation, after a composite result, and after the
// row's second step, which is either a new calculation or the way back.
void TestResultMenu::itemsFollowTheResult() {
    QFETCH(QString, window);
    QFETCH(QStringList, composite);
    QFETCH(QStringList, then);
    QFETCH(QStringList, enabled);
    registry().show(window);
    QCOMPARE(enabledItems(window), kWithoutResult);
    calculate(window, composite);
    QCOMPARE(enabledItems(window), kAllItems);
    // An empty `then` list means pressing the back button instead of recalculating.
    if (then.isEmpty())
        reset(window);
    else
        calculate(window, then);
    QCOMPARE(enabledItems(window), enabled);
}

void TestResultMenu::menuOutsideTheTextBoxes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ours"); // else the text box's own edit menu
    // The expected value is true for every target that is not one of the window's three input
    // boxes; `txtD5` and `txtG` are not input boxes, so they get our menu too.
    for (const QString& name :
         QStringList{"client", "Label1", "btn1", "txtD5", "txtA", "txtB", "txtQ"})
        QTest::addRow("ПТ-Д5 %s", qPrintable(name))
            << kPtd5 << name << !boxesOf(kPtd5).contains(name);
    for (const QString& name :
         QStringList{"Label3", "Image1", "txtG", "btnpodb", "txtL", "txtB", "txtQ"})
        QTest::addRow("ПТ-ЛД %s", qPrintable(name))
            << kPtld << name << !boxesOf(kPtld).contains(name);
}

void TestResultMenu::menuOutsideTheTextBoxes() {
    QFETCH(QString, window);
    QFETCH(QString, target);
    QFETCH(bool, ours);
    registry().show(window);
    // Waits until the window is exposed so that `mapToGlobal` and the popup placement use real
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(guitest::window(window)));
    calculate(window, window == kPtld ? QStringList{"2030", "305", "1000"}
                                      : QStringList{"2500", "600", "200"});
    QMenu* menu = rightClick(window, target);
    QVERIFY(menu);
    // Our menu is recognised by its object name `mnuContext`.
    QCOMPARE(menu->objectName() == QLatin1String("mnuContext"), ours);
    if (!ours) {
        // The edit menu of the box, with its Copy.
        QVERIFY(menu->actions().size() > 3);
        return;
    }
    QStringList items;
    // Separators are skipped; each remaining item becomes "text | shortcut", or "not shown" when
    // the shortcut is hidden in context menus.
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text() + QStringLiteral(" | ") +
                         (action->isShortcutVisibleInContextMenu()
                              ? action->shortcut().toString(QKeySequence::PortableText)
                              : QStringLiteral("not shown"));
    // `mnuZakaz` has no key sequence but shows it anyway, so an empty string follows its
    // separator.
    QCOMPARE(items, (QStringList{"Копировать результат | Ctrl+Shift+C", "Добавить в заказ | Ctrl+D",
                                 "Печать… | Ctrl+P", "Сохранить в PDF… | Ctrl+S", "Заказ… | "}));
}

void TestResultMenu::shortcuts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("result"); // a composite result shown
    QTest::addColumn<QString>("effect");
    QTest::newRow("ПТ-Д5 copy from txtA") << kPtd5 << "txtA"
                                          << "Ctrl+Shift+C" << true << "copy";
    QTest::newRow("ПТ-Д5 add from txtB") << kPtd5 << "txtB"
                                         << "Ctrl+D" << true << "add";
    // The effect is matched as a prefix of the single thing that happened, such as the print
    // fake's "print ПТ-Д5 1223x600"; the ПТ-ЛД rows check only the kind of effect.
    QTest::newRow("ПТ-Д5 print from btn1") << kPtd5 << "btn1"
                                           << "Ctrl+P" << true << "print ПТ-Д5 1223x600";
    QTest::newRow("ПТ-Д5 save from txtQ") << kPtd5 << "txtQ"
                                          << "Ctrl+S" << true << "save ПТ-Д5 1223x600.pdf";
    QTest::newRow("ПТ-ЛД copy from the height box") << kPtld << "txtB"
                                                    << "Ctrl+Shift+C" << true << "copy";
    QTest::newRow("ПТ-ЛД add from txtL") << kPtld << "txtL"
                                         << "Ctrl+D" << true << "add";
    QTest::newRow("ПТ-ЛД print from txtQ") << kPtld << "txtQ"
                                           << "Ctrl+P" << true << "print";
    QTest::newRow("ПТ-ЛД save from btnpodb") << kPtld << "btnpodb"
                                             << "Ctrl+S" << true << "save";
    // For every shortcut, both windows get a row where no result is shown and nothing may happen.
    for (const char* keys : {"Ctrl+Shift+C", "Ctrl+D", "Ctrl+P", "Ctrl+S"}) {
        QTest::addRow("ПТ-Д5 no result %s", keys) << kPtd5 << "txtA" << keys << false << "";
        QTest::addRow("ПТ-ЛД no result %s", keys) << kPtld << "txtL" << keys << false << "";
    }
}

void TestResultMenu::shortcuts() {
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(bool, result);
    QFETCH(QString, effect);
    registry().show(window);
    // Shortcuts are delivered only to the active window, so an exposed window is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(guitest::window(window)));
    calculate(window, window == kPtld ? QStringList{"2030", "305", "1000"}
                                      : QStringList{"2500", "600", "200"});
    // "abc" as the first input gives no result, as the invalid rows of `itemsFollowTheResult`
    // show, so every item except the order item is disabled.
    if (!result)
        calculate(window, {"abc", "305", "0"});
    // Cleared so that a non-empty clipboard afterwards can only come from the copy item.
    QApplication::clipboard()->clear();
    QWidget* target = control(window, focus);
    target->setFocus();
    QTest::keySequence(target, QKeySequence(keys));
    // Combines the dialog record with clipboard and order-list evidence; exactly one entry must
    // appear for a result, and none without one.
    QStringList happened = dialogs_;
    if (!QApplication::clipboard()->text().isEmpty())
        happened << QStringLiteral("copy");
    if (!orderList().isEmpty())
        happened << QStringLiteral("add");
    if (effect.isEmpty())
        QCOMPARE(happened, QStringList());
    else
        QVERIFY2(happened.size() == 1 && happened.front().startsWith(effect),
                 qPrintable(happened.join(QStringLiteral("; "))));
}

void TestResultMenu::ctrlCInATextBoxCopiesItsSelection_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::newRow("ПТ-Д5 txtA") << kPtd5 << "txtA";
    QTest::newRow("ПТ-Д5 txtQ") << kPtd5 << "txtQ";
    QTest::newRow("ПТ-ЛД txtL") << kPtld << "txtL";
    QTest::newRow("ПТ-ЛД height box") << kPtld << "txtB";
}

void TestResultMenu::ctrlCInATextBoxCopiesItsSelection() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    registry().show(window);
    QVERIFY(QTest::qWaitForWindowActive(guitest::window(window)));
    calculate(window, window == kPtld ? QStringList{"2030", "305", "1000"}
                                      : QStringList{"2500", "600", "200"});
    // `box` also reaches the line edit inside a combo box.
    QLineEdit* edit = box(window, name);
    edit->setFocus();
    edit->setText(QStringLiteral("12345"));
    // Selects three characters starting at index 1 of "12345", which is "234".
    edit->setSelection(1, 3);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("234"));
    // The result copy puts HTML on the clipboard, so plain text alone shows the box handled Ctrl+C
    // itself.
    QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
}

void TestResultMenu::copiedResult_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    // Object names of the labels whose shown text must appear in the copied result.
    QTest::addColumn<QStringList>("orderLabels"); // the window's labels of the order lines
    QTest::addColumn<bool>("flowShown");
    QTest::newRow("ПТ-Л with jet throw")
        << QStringLiteral("PTL") << QStringList{"1500", "1600", "2000"} << QStringList{"txtD5"}
        << true;
    QTest::newRow("ПТ-Д5 Q = 0") << kPtd5 << QStringList{"2500", "600", "0"} << QStringList{"txtD5"}
                                 << false;
    QTest::newRow("ПТ-ЛД unequal ends") << kPtld << QStringList{"2030", "305", "1000"}
                                        << QStringList{"txtG", "txtG1", "txtG2"} << true;
}

void TestResultMenu::copiedResult() {
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, orderLabels);
    QFETCH(bool, flowShown);
    registry().show(window);
    calculate(window, texts);
    // Typed after the calculation, not calculated: the result stays that
    // of the texts it was calculated from.
    box(window, boxesOf(window).front())->setText(QStringLiteral("999"));
    // Triggered directly, so no menu or shortcut is involved.
    item(window, QStringLiteral("mnuCopyResult"))->trigger();

    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasText() && copied->hasHtml());
    // The expected report comes from the texts that were calculated, worked out without the
    // window.
    const auto report = talir::orders::resultReport(calculated(window, texts));
    QVERIFY(report);
    QCOMPARE(copied->text(), talir::orders::reportText(*report));
    const QString text = copied->text();
    // "999" was typed after the calculation, so it must not show up in the copy.
    QVERIFY2(!text.contains(QStringLiteral("999")), qPrintable(text));
    // The text each label shows must appear verbatim in the copied text.
    for (const QString& label : orderLabels)
        QVERIFY2(text.contains(guitest::text(window, label)),
                 qPrintable(guitest::text(window, label) + QStringLiteral(" in ") + text));
    for (const QString& input : texts)
        QVERIFY2(text.contains(input), qPrintable(input));
    // The pressure drop is a figure the window shows only with air flowing.
    QCOMPARE(text.contains(QStringLiteral("Па")), flowShown);

    // The HTML is one table that an XML reader takes apart into the same lines.
    const QStringList rows = htmlRows(copied->html());
    // The table must parse, and the last row must not be the error line that `htmlRows` appends.
    QVERIFY2(!rows.isEmpty() && !rows.last().startsWith(QStringLiteral("XML error")),
             qPrintable(rows.join(QLatin1Char('\n'))));
    for (const QString& label : orderLabels)
        QVERIFY2(rows.filter(guitest::text(window, label).simplified()).size() == 1,
                 qPrintable(rows.join(QLatin1Char('\n'))));
}

void TestResultMenu::addedToTheOrder() {
    // Three types, ПТ-Ф as ПТ-Ф1 and ПТ-ЛД with unequal ends; the same
    // ПТ-Д5 opening twice is two rows, two identical openings.
    const QStringList ptd5 = {"2500", "600", "200"};
    const QStringList ptf = {"2500", "1500", "500"};
    const QStringList ptld = {"2030", "305", "1000"};
    registry().show(kPtd5);
    calculate(kPtd5, ptd5);
    box(kPtd5, QStringLiteral("txtA"))->setText(QStringLiteral("999")); // not calculated
    // Triggered twice, which adds two rows with identical openings.
    item(kPtd5, QStringLiteral("mnuAddToOrder"))->trigger();
    item(kPtd5, QStringLiteral("mnuAddToOrder"))->trigger();
    registry().show(QStringLiteral("PTF"));
    // Ticking F1 before calculating makes ПТ-Ф produce subtype "1", which `calculated` is given
    // below.
    control<QCheckBox>(QStringLiteral("PTF"), QStringLiteral("F1"))->setChecked(true);
    calculate(QStringLiteral("PTF"), ptf);
    item(QStringLiteral("PTF"), QStringLiteral("mnuAddToOrder"))->trigger();
    registry().show(kPtld);
    calculate(kPtld, ptld);
    item(kPtld, QStringLiteral("mnuAddToOrder"))->trigger();
    // Said at the pointer, the window itself unchanged.
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Проем 4 добавлен в проект «")),
             qPrintable(QToolTip::text()));

    // Same order as the triggers; the list numbers its rows from 1 in that order.
    const std::vector<OpeningRow> expected = {calculated(kPtd5, ptd5), calculated(kPtd5, ptd5),
                                              calculated(QStringLiteral("PTF"), ptf, "1"),
                                              calculated(kPtld, ptld)};
    QStringList rows;
    QStringList expectedRows;
    // Reads `*row.result`, so every row compared must carry a result.
    const auto describe = [](const OpeningRow& row, const QString& mark) {
        const auto& o = row.opening;
        return QStringList{mark,
                           o.window,
                           o.a,
                           o.b,
                           o.q,
                           o.sub,
                           talir::orders::orderLines(*row.result).join(QLatin1Char('/'))}
            .join(QStringLiteral(" | "));
    };
    for (const OpeningRow& row : orderList().rows())
        rows << describe(row, row.opening.mark);
    // The expected mark is the 1-based position, for example "4" for the ПТ-ЛД row.
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectedRows << describe(expected[i], QString::number(i + 1));
    QCOMPARE(rows, expectedRows);
    QVERIFY2(rows.front().contains(QStringLiteral("ПТ-Д5 1223x 600")), qPrintable(rows.front()));
    // The unequal ends of ПТ-ЛД give two different order lines, 500 and 525 wide.
    QVERIFY2(rows.last().contains(QStringLiteral("ПТ-ЛД1 500x 300")) &&
                 rows.last().contains(QStringLiteral("ПТ-ЛД1 525x 300")),
             qPrintable(rows.last()));

    // The aggregated order is that of the same openings read from a list.
    talir::orders::OrderList fromTexts;
    // A separate list built from copies of the expected rows; its totals and line count must match
    // the list the menu filled.
    fromTexts.append(std::vector<OpeningRow>(expected));
    QCOMPARE(orderList().order().totals().sections, fromTexts.order().totals().sections);
    QCOMPARE(orderList().order().totals().mass, fromTexts.order().totals().mass);
    QCOMPARE(orderList().order().lines().size(), fromTexts.order().lines().size());
}

void TestResultMenu::printedSheet() {
    registry().show(kPtd5);
    calculate(kPtd5, {"2500", "600", "200"});
    const QString printed = folder_.filePath(QStringLiteral("printed.pdf"));
    QString documentName;
    // Replaces the print fake with one that writes a PDF to `printed` and stores the document name
    // in `documentName`.
    talir::calcwin::documentDialogs().print = printToPdf(printed, &documentName);
    item(kPtd5, QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(documentName, QStringLiteral("ПТ-Д5 1223x600"));
    const QString text = pdfText(printed);
    QVERIFY2(text.contains(QString::fromUtf8(kPtd5Product)), qPrintable(text));
    // The sheet carries today's date in dd.MM.yyyy form.
    QVERIFY2(text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
             qPrintable(text));
}

void TestResultMenu::savedSheet_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("line"); // a product, as pdftotext reads it
    const QStringList ptd5 = {"2500", "600", "200"};
    // ".pdf" is appended only when the chosen name lacks it; an existing suffix in either case is
    // kept as typed.
    QTest::newRow("suffix added") << kPtd5 << ptd5 << "лист"
                                  << "лист.pdf" << kPtd5Product;
    QTest::newRow("suffix kept") << kPtd5 << ptd5 << "лист.pdf"
                                 << "лист.pdf" << kPtd5Product;
    QTest::newRow("capital suffix kept") << kPtd5 << ptd5 << "ЛИСТ.PDF"
                                         << "ЛИСТ.PDF" << kPtd5Product;
    QTest::newRow("ПТ-ЛД") << kPtld << QStringList{"2030", "305", "1000"} << "strip"
                           << "strip.pdf"
                           << "ТАЛИР ПТ-ЛД1 525x300";
}

void TestResultMenu::savedSheet() {
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, line);
    // A folder for each row, so `entryList` sees only the file this row wrote.
    QTemporaryDir folder;
    registry().show(window);
    calculate(window, texts);
    QString offered;
    talir::calcwin::documentDialogs().saveFileName =
        [&](QWidget*, const QString&, const QString& proposed, const QStringList& filters,
            QString* selected) {
            // Records the proposed name and the filters, and reports the first filter as the one
            // chosen.
            offered = proposed + QLatin1Char(' ') + filters.join(QLatin1Char(';'));
            *selected = filters.front();
            return folder.filePath(chosen);
        };
    item(window, QStringLiteral("mnuSavePdf"))->trigger();
    const auto report = talir::orders::resultReport(calculated(window, texts));
    // The proposed name is the report's `fileStem` plus ".pdf", offered with the single filter
    // shown.
    QCOMPARE(offered, report->fileStem + QStringLiteral(".pdf Документ PDF (*.pdf)"));
    // Exactly one file, named as the row expects.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    const QString text = pdfText(folder.filePath(written));
    QVERIFY2(text.contains(line), qPrintable(text));
}

void TestResultMenu::saveFailureIsShown() {
    registry().show(kPtd5);
    calculate(kPtd5, {"2500", "600", "200"});
    // The parent folder does not exist, so the write has to fail.
    const QString path = folder_.filePath(QStringLiteral("no such folder/лист.pdf"));
    talir::calcwin::documentDialogs().saveFileName = [&](QWidget*, const QString&, const QString&,
                                                         const QStringList&,
                                                         QString*) { return path; };
    item(kPtd5, QStringLiteral("mnuSavePdf"))->trigger();
    // The message box is found as a child of the window by its object name.
    auto* box = window(kPtd5)->findChild<QMessageBox*>(QStringLiteral("msgSavePdf"));
    QVERIFY(box && box->isVisible());
    // The path once, with the reason.
    QVERIFY2(box->text().startsWith(QStringLiteral("Лист заказа не сохранен в ")) &&
                 box->text().count(QDir::toNativeSeparators(path)) == 1,
             qPrintable(box->text()));
    box->close();
    QVERIFY(!QFile::exists(path));
    // Failing must not create the missing folder either.
    QVERIFY(!QFile::exists(QFileInfo(path).absolutePath()));
}

void TestResultMenu::windowsUnchanged_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ПТ-Д5") << kPtd5 << QStringList{"2500", "600", "200"};
    QTest::newRow("ПТ-Ф") << QStringLiteral("PTF") << QStringList{"2500", "1500", "500"};
    QTest::newRow("ПТ-ЛД") << kPtld << QStringList{"2030", "305", "1000"};
}

void TestResultMenu::windowsUnchanged() {
    QFETCH(QString, window);
    QFETCH(QStringList, texts);
    registry().show(window);
    QVERIFY(QTest::qWaitForWindowExposed(guitest::window(window)));
    calculate(window, texts);
    // Snapshot taken after the calculation, so it includes the shown result.
    const QStringList before = looks(window);
    QMenu* menu = rightClick(window, QStringLiteral("client"));
    QVERIFY(menu);
    menu->close();
    // Returns a real path, so "Сохранить в PDF…" writes a file instead of being cancelled.
    talir::calcwin::documentDialogs().saveFileName =
        [this](QWidget*, const QString&, const QString&, const QStringList&, QString*) {
            return folder_.filePath(QStringLiteral("unchanged.pdf"));
        };
    // Every item runs, including print through the recording fake from `init` and the order item.
    for (const QString& name : kAllItems)
        item(window, name)->trigger();
    QCOMPARE(looks(window), before);
    QVERIFY(QFile::exists(folder_.filePath(QStringLiteral("unchanged.pdf"))));
    // The single "Добавить в заказ" call adds exactly one row.
    QCOMPARE(orderList().size(), 1);
    // "Заказ…" shows the order list beside the window.
    const QString orderListName = registry().orderListWindow();
    // `existing` returns a window only if one was created, so both conditions show that the order
    // item opened the list.
    QVERIFY(registry().existing(orderListName) && registry().existing(orderListName)->isVisible());
    QVERIFY(guitest::window(window)->isVisible());
}

// Creates the application and runs the slots; the `.moc` include is needed because `Q_OBJECT` is
// declared in this .cpp file.
QTEST_MAIN(TestResultMenu)
#include "test_resultmenu.moc"
