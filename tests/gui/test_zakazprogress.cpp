// Long work in ЗАКАЗ: a building's list of openings read under the progress
// dialog, cancelled with nothing added or finished as one undo step; and
// the program closed from another window while ЗАКАЗ reads, saves or
// prints: no crash, no file or half a file left, the list as it was.
#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "guitest.h"
#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using talir::app::ZakazWindow;
using talir::calcwin::orderList;
using talir::orders::OpeningRow;

namespace {

// The most openings a list may hold, each line with a long remark the
// reader skips: 160 MB, a file that takes the reader a few seconds.
constexpr int kOpenings = 10000;
bool writeBuildingList(QIODevice& file) {
    const QByteArray remark(16000, 'x');
    bool written = file.write("mark,window,A,B,Q,remark\n") > 0;
    for (int i = 0; i < kOpenings && written; ++i)
        written =
            file.write("F-" + QByteArray::number(i + 1) + ",PTD5," +
                       QByteArray::number(1000 + 10 * (i % 200)) + ",600,200," + remark + '\n') > 0;
    return written;
}

OpeningRow opening(const char* mark) {
    return talir::orders::calculate({.line = 1,
                                     .mark = QString::fromUtf8(mark),
                                     .window = QStringLiteral("PTL"),
                                     .a = QStringLiteral("1500"),
                                     .b = QStringLiteral("1600"),
                                     .q = QStringLiteral("2000"),
                                     .sub = {}},
                                    QLocale::c());
}

QStringList marks() {
    QStringList list;
    for (const OpeningRow& row : orderList().rows())
        list << row.opening.mark;
    return list;
}

ZakazWindow* zakaz() {
    return guitest::registry().windowAs<ZakazWindow>(QStringLiteral("Zakaz"));
}

// Calls `act` once, as soon as the progress dialog of ЗАКАЗ is on screen.
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(QProgressDialog*)> act) : act_(std::move(act)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            // Not zakaz(): that would open the window again once closed.
            QWidget* window = guitest::registry().existing(QStringLiteral("Zakaz"));
            auto* dialog = window
                               ? window->findChild<QProgressDialog*>(QStringLiteral("dlgProgress"))
                               : nullptr;
            if (!dialog || !dialog->isVisible() || shown)
                return;
            shown = true;
            listWhileShown = marks();
            act_(dialog);
        });
        poll_.start(20);
    }
    bool shown = false;
    QStringList listWhileShown;

private:
    std::function<void(QProgressDialog*)> act_;
    QTimer poll_;
};

// What a user does to end the program: "Выход" and then "ДА".
void exitFromAnotherWindow() {
    guitest::registry().show(QStringLiteral("Eksit"));
    guitest::click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
}

} // namespace

class TestZakazProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importCancelledAddsNothing();
    void importFinishedIsOneStep();
    void closedWhileWorking_data();
    void closedWhileWorking();

private:
    QTemporaryDir dir_;
    QString list_;
};

void TestZakazProgress::initTestCase() {
    guitest::registerOnce();
    list_ = dir_.filePath(QStringLiteral("building.csv"));
    QFile file(list_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeBuildingList(file));
}

void TestZakazProgress::init() {
    guitest::closeEverything();
    orderList().replaceAll({opening("Л-1"), opening("Л-2")});
    talir::app::undoStack().clear();
    guitest::registry().show(QStringLiteral("Zakaz"));
}

void TestZakazProgress::cleanup() {
    talir::calcwin::documentDialogs() = talir::calcwin::standardDocumentDialogs();
    guitest::closeEverything();
    orderList().clear();
}

void TestZakazProgress::importCancelledAddsNothing() {
    WhenShown cancel([](QProgressDialog* dialog) { dialog->cancel(); });
    zakaz()->importFile(list_);
    QVERIFY(cancel.shown);
    QCOMPARE(cancel.listWhileShown, (QStringList{"Л-1", "Л-2"}));
    QCOMPARE(marks(), (QStringList{"Л-1", "Л-2"}));
    QCOMPARE(talir::app::undoStack().count(), 0);
    // The user's choice, told in the status line; no message box.
    QVERIFY(!zakaz()->findChild<QMessageBox*>(QStringLiteral("msgImport")));
    const QString note =
        zakaz()->findChild<QStatusBar*>(QStringLiteral("stsZakaz"))->currentMessage();
    QVERIFY2(note.contains(QStringLiteral("отменено, ничего не добавлено")), qPrintable(note));
}

void TestZakazProgress::importFinishedIsOneStep() {
    WhenShown seen([](QProgressDialog*) {});
    zakaz()->importFile(list_);
    QVERIFY(seen.shown);
    QCOMPARE(orderList().size(), 2 + kOpenings);
    QCOMPARE(marks().last(), QStringLiteral("F-%1").arg(kOpenings));
    QVERIFY(!zakaz()->findChild<QProgressDialog*>(QStringLiteral("dlgProgress")));
    QCOMPARE(talir::app::undoStack().count(), 1);
    talir::app::undoStack().undo();
    QCOMPARE(marks(), (QStringList{"Л-1", "Л-2"}));
}

void TestZakazProgress::closedWhileWorking_data() {
    QTest::addColumn<QString>("work");
    QTest::newRow("reading a list") << "import";
    QTest::newRow("saving a PDF") << "save";
    QTest::newRow("printing into a PDF") << "print";
}

void TestZakazProgress::closedWhileWorking() {
    QFETCH(QString, work);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("building.pdf"));
    if (work != QLatin1String("import")) {
        // A list long enough that its pages take well over a second, even
        // on a fast machine.
        std::vector<OpeningRow> rows;
        for (int i = 0; i < 6000; ++i)
            rows.push_back(opening(i % 2 ? "Л-1" : "Л-2"));
        orderList().replaceAll(std::move(rows));
    }
    const QStringList before = marks();
    QString documentName;
    talir::calcwin::documentDialogs().print = guitest::printToPdf(pdf, &documentName);

    const QPointer<ZakazWindow> window(zakaz());
    WhenShown exit([](QProgressDialog*) { exitFromAnotherWindow(); });
    if (work == QLatin1String("import"))
        window->importFile(list_);
    else if (work == QLatin1String("save"))
        QVERIFY(!window->saveTo(pdf));
    else
        window->btnPrint_Click();
    QVERIFY(exit.shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(marks(), before);
    // Neither the document nor a part of one.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestZakazProgress)
#include "test_zakazprogress.moc"
