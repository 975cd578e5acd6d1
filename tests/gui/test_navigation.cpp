/*
 * GUI tests of the start window and of leaving the program, driven through the guitest helpers:
 * the registry shows, creates and closes windows by name, and click, typeKeys, text and
 * visibleWindows act on and read them. Each test begins from init's state, with everything closed
 * and only Start shown, so no test inherits another's windows. The dispatch tests take their rows
 * from StartWindow::types(), whose pairs link a list entry to the name of the window it opens. The
 * exit tests spy on the registry's closing and allClosed signals to check which windows end and in
 * what order.
 */
#include "guitest.h"

#include "app/application.h"
#include "app/startwindow.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

using namespace guitest;

// Each private slot is a Qt Test case; initTestCase runs once before all of them, and init runs
// before each one.
class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerOnce(); }
    // Resets the visible state before each test, which startUp relies on when it checks that Start
    // is the only visible window.
    void init() {
        closeEverything();
        registry().show(QStringLiteral("Start"));
    }

    void startUp();
    void windowIcon_data();
    void windowIcon();
    void dispatch_data();
    void dispatch();
    void nothingSelected();
    void typedEntryText();
    void typedEntrySelectsIt_data();
    void typedEntrySelectsIt();
    void pickingByKeys();
    void typingIntoTheOpenList();
    void returnKeepsSelection();
    void exitAnswerNo();
    void exitAnswerYes();
    void exitRightAfterStartUp();
    void windowManagerCloseAsksToExit();
    void yesEndsTheEventLoop();
};

// Checks the untouched start window: nothing chosen (index -1), nine entries from ПТ-Л to ПТ-Ж,
// keyboard focus already on the list, and the help menu present.
void TestNavigation::startUp() {
    auto* start = window(QStringLiteral("Start"));
    QCOMPARE(start->windowTitle(), QStringLiteral("ПОДБОР СОСТАВНЫХ РЕШЕТОК"));
    QCOMPARE(start->client()->size(), QSize(497, 200));
    // The title bar offers no close button; a close that comes from the window manager anyway is
    // covered by windowManagerCloseAsksToExit.
    QVERIFY(!(start->windowFlags() & Qt::WindowCloseButtonHint));
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->itemText(0), QStringLiteral("ПТ-Л"));
    QCOMPARE(list->itemText(8), QStringLiteral("ПТ-Ж"));
    QCOMPARE(start->focusWidget(), list);
    QCOMPARE(text(QStringLiteral("Start"), QStringLiteral("Label1")),
             QStringLiteral("Выберите тип вентиляционной  решетки"));
    auto* menu = start->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Помощь"));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
}

void TestNavigation::windowIcon_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QIcon::Mode>("mode");
    // The sizes the window system is given, one between them, and the look
    // of a disabled icon.
    for (const int side : {16, 24, 32, 64, 128})
        QTest::addRow("%d", side) << side << QIcon::Normal;
    // The Disabled mode checks that the window icon renders the greyed look the same way the
    // emblem resource does.
    QTest::newRow("32 disabled") << 32 << QIcon::Disabled;
}

// The window icon is the maker's emblem at every size.
void TestNavigation::windowIcon() {
    QFETCH(int, side);
    QFETCH(QIcon::Mode, mode);
    const QIcon icon = window(QStringLiteral("Start"))->windowIcon();
    // The isNull check guards the comparison, because two null images would compare equal if the
    // resource failed to load.
    const QImage expected = QIcon(QStringLiteral(":/emblem.svg")).pixmap(side, mode).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(icon.pixmap(side, mode).toImage(), expected);
}

// One row per pair in StartWindow::types(), named after the target window, so adding a pair to
// that table adds a test row.
void TestNavigation::dispatch_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened");
    for (const auto& [entry, window] : talir::app::StartWindow::types())
        QTest::newRow(qPrintable(window)) << entry << window;
}

void TestNavigation::dispatch() {
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // findText matches the whole text; a missing entry would give -1 and leave nothing selected.
    list->setCurrentIndex(list->findText(entry));
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    // Exactly the chosen window is on screen ("ПТ-Л" is not "ПТ-ЛД"), and all
    // nine windows of the list exist from now on.
    QCOMPARE(visibleWindows(), QStringList{opened});
    // One dispatch is enough to bring every window of the table into existence, not only the one
    // shown.
    for (const auto& [other, name] : talir::app::StartWindow::types())
        QVERIFY(registry().exists(name));
    // PTD6set is not part of that set and is not created by a dispatch.
    QVERIFY(!registry().exists(QStringLiteral("PTD6set")));
}

// With no entry selected, Command1 opens nothing, and PTL still does not exist, so windows are not
// created ahead of a valid choice.
void TestNavigation::nothingSelected() {
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
    QVERIFY(!registry().exists(QStringLiteral("PTL")));
}

void TestNavigation::typedEntryText() {
    // The dispatch compares whatever the list holds, exactly.
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // An editable list lets the test put any text into it, not only an entry's text.
    list->setEditable(true);
    // Lower case does not match ПТ-Д5, so the comparison is case-sensitive.
    list->setEditText(QStringLiteral("пт-д5"));
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
    list->setEditText(QStringLiteral("ПТ-Д5"));
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{"PTD5"});
}

void TestNavigation::typedEntrySelectsIt_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened");
    const auto& types = talir::app::StartWindow::types();
    // before runs from -1, meaning no selection, to the last index, crossed with every entry; with
    // nine entries that gives 10 × 9 = 90 rows, such as "PTL from none".
    for (int before = -1; before < static_cast<int>(types.size()); ++before)
        for (const auto& [entry, window] : types)
            QTest::addRow("%s from %s", qPrintable(window),
                          before < 0 ? "none" : qPrintable(types[before].second))
                << before << entry << window;
}

// Typed quickly into the closed list, an entry's whole text selects that
// entry, whatever was selected before: "ПТ-Л" is neither "ПТ-ЛД" nor "ПТ-ЛШ".
void TestNavigation::typedEntrySelectsIt() {
    QFETCH(int, before);
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // setCurrentIndex(-1) clears the selection for the "none" rows.
    list->setCurrentIndex(before);
    typeKeys(list, entry);
    QCOMPARE(list->currentText(), entry);
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{opened});
}

// The list still picks as a drop-down list does: arrows, Home and End, and
// a first letter pressed again and again steps through the entries with it.
void TestNavigation::pickingByKeys() {
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // From no selection, the first Down selects index 0.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-Л"));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-ЛШ"));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-Ж"));
    // Up from the last entry gives the one before it, ПТ-Ф.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-Ф"));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-Л"));
    // Each press of the same first letter steps to the next entry that starts with it, so three
    // presses from ПТ-Л end on ПТ-МШ.
    typeKeys(list, QStringLiteral("ППП"));
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-МШ"));
    // A text no entry starts with changes nothing.
    typeKeys(list, QStringLiteral("Х"));
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-МШ"));
}

// Typed into the open list, an entry's whole text moves the highlight to
// that entry; Enter picks it.
void TestNavigation::typingIntoTheOpenList() {
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // The test starts on ПТ-ЛШ, which begins with the typed text, so the highlight has to move to
    // the exact entry ПТ-Л rather than stay on a longer one.
    list->setCurrentIndex(list->findText(QStringLiteral("ПТ-ЛШ")));
    list->showPopup();
    QAbstractItemView* view = list->view();
    // QTRY_VERIFY waits, because the popup does not necessarily become visible inside showPopup
    // itself.
    QTRY_VERIFY(view->isVisible());
    typeKeys(view, QStringLiteral("ПТ-Л"));
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("ПТ-Л"));
    // Moving the highlight alone leaves the current text unchanged until Return picks the entry.
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-ЛШ"));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-Л"));
}

void TestNavigation::returnKeepsSelection() {
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    list->setCurrentIndex(list->findText(QStringLiteral("ПТ-М")));
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{"PTM"});
    // btn3 in PTM leads back to Start.
    click(QStringLiteral("PTM"), QStringLiteral("btn3"));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
    // The choice survives the round trip, so Command1 opens the same window a second time.
    QCOMPARE(list->currentText(), QStringLiteral("ПТ-М"));
    click(QStringLiteral("Start"), QStringLiteral("Command1"));
    QCOMPARE(visibleWindows(), QStringList{"PTM"});
}

void TestNavigation::exitAnswerNo() {
    auto* list = control<QComboBox>(QStringLiteral("Start"), QStringLiteral("Spis1"));
    // A selection is made first so the test can show that answering no leaves it untouched.
    list->setCurrentIndex(2);
    click(QStringLiteral("Start"), QStringLiteral("btn4"));
    QCOMPARE(visibleWindows(), (QStringList{"Eksit", "Start"}));
    auto* eksit = window(QStringLiteral("Eksit"));
    QCOMPARE(eksit->windowTitle(), QStringLiteral(" "));
    QCOMPARE(text(QStringLiteral("Eksit"), QStringLiteral("Label1")),
             QStringLiteral("Вы уверены что хотите выйти из программы?"));
    // The no answer, btn2, holds the focus when the question opens.
    QCOMPARE(eksit->focusWidget()->objectName(), QStringLiteral("btn2"));
    // "Выход" again while the question is open keeps one question.
    click(QStringLiteral("Start"), QStringLiteral("btn4"));
    QCOMPARE(registry().existing(QStringLiteral("Eksit")), eksit);

    // The spy is created after the question has opened, so it records only the closes caused by
    // the answer.
    QSignalSpy closing(&registry(), &talir::calcwin::WindowRegistry::closing);
    click(QStringLiteral("Eksit"), QStringLiteral("btn2"));
    // Only the question window closes; Start stays open.
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closing.at(0).at(0).toString(), QStringLiteral("Eksit"));
    QVERIFY(!registry().exists(QStringLiteral("Eksit")));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
    QCOMPARE(list->currentIndex(), 2);
}

void TestNavigation::exitAnswerYes() {
    // Visit every kind of window that exists so far, then answer "ДА".
    for (const QString& name : registry().shutdownOrder())
        if (registry().knows(name))
            registry().window(name);
    // PTD5 is also visible, so a shown window besides Start is among those closed.
    registry().show(QStringLiteral("PTD5"));
    click(QStringLiteral("Start"), QStringLiteral("btn4"));

    QSignalSpy closing(&registry(), &talir::calcwin::WindowRegistry::closing);
    QSignalSpy allClosed(&registry(), &talir::calcwin::WindowRegistry::allClosed);
    click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
    QStringList order;
    for (const auto& arguments : closing)
        order << arguments.at(0).toString();
    QStringList expected;
    // The expected order is shutdownOrder filtered by knows, the same names that were created
    // above.
    for (const QString& name : registry().shutdownOrder())
        if (registry().knows(name))
            expected << name;
    QCOMPARE(order, expected);
    QCOMPARE(allClosed.size(), 1);
    // Windows removed with deleteLater would still be listed among the top-level widgets until the
    // DeferredDelete events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<ToolWindow*>(widget), qPrintable(widget->objectName()));
}

void TestNavigation::exitRightAfterStartUp() {
    QSignalSpy closing(&registry(), &talir::calcwin::WindowRegistry::closing);
    click(QStringLiteral("Start"), QStringLiteral("btn4"));
    click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
    // Only the windows that exist are closed, here two: the question first, then Start.
    QCOMPARE(closing.size(), 2);
    QCOMPARE(closing.at(0).at(0).toString(), QStringLiteral("Eksit"));
    QCOMPARE(closing.at(1).at(0).toString(), QStringLiteral("Start"));
    QVERIFY(visibleWindows().isEmpty());
}

void TestNavigation::windowManagerCloseAsksToExit() {
    // Alt+F4 never leaves the process running without a window.
    for (const QString& name : {QStringLiteral("Start"), QStringLiteral("PTD5")}) {
        registry().show(name);
        // The close event is sent directly, in the same way a window manager's close would reach
        // the window.
        QCloseEvent event;
        QApplication::sendEvent(window(name), &event);
        // The event is ignored, so the window stays and the exit question is opened in its place.
        QVERIFY(!event.isAccepted());
        QVERIFY(window(name)->isVisible());
        QVERIFY(registry().existing(QStringLiteral("Eksit"))->isVisible());
        // Closing the question makes the next pass of the loop begin with no question open.
        registry().close(QStringLiteral("Eksit"));
    }
}

void TestNavigation::yesEndsTheEventLoop() {
    // The program's own start, then "Выход" and "ДА" from inside the event
    // loop: the loop ends with status 0 and no window is left.
    closeEverything();
    talir::app::startTool();
    // The single-shot timer with a delay of 0 runs the clicks only once exec has entered the event
    // loop.
    QTimer::singleShot(0, [] {
        click(QStringLiteral("PTD5"), QStringLiteral("btn4")); // creates PTD5 on the way
        click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
    });
    QTimer hang; // a hang fails the test
    hang.setSingleShot(true);
    // On a hang, exit(1) makes exec return 1, so the QCOMPARE below fails instead of the test
    // blocking.
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hang.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    // Deferred deletes are processed first, so that Start has left the registry by the time the
    // checks run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(visibleWindows().isEmpty());
    QVERIFY(!registry().exists(QStringLiteral("Start")));
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
