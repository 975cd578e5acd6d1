#include "guitest.h"
#include "zakaztest.h"

#include "app/application.h"
#include "calcwin/orderbook.h"
#include "orders/projectjson.h"
#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

#include <unistd.h>

// The project window when the project's folder refuses to be written: made
// read-only while the program runs, read-only from the start, or full. The
// edits go on in memory, a bar above the openings says why and offers
// "Сохранить как…", and the window's close box and "Выход" → "ДА" ask
// before the changes are lost. As root (CI) the folder refuses through
// mounts in the test's own mount namespace (private_mounts.sh): a tmpfs of
// a megabyte over the folder, and a read-only bind mount of it over itself;
// a chmod does not stop root. Not as root, chmod does it.

using namespace guitest;
using talir::calcwin::orderList;
using talir::orders::OpeningRow;
using zakaztest::kZakaz;
using zakaztest::part;
using zakaztest::zakaz;

namespace {

bool privateMounts() {
    return qEnvironmentVariableIsSet("TALIR_PRIVATE_MOUNTS");
}

bool mount(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
}

QString folder() {
    return talir::orders::Project::folder();
}

// Whether the read-only bind mount is over the folder.
bool bound = false;

// Makes the projects folder refuse every write, root's too; false where
// this test cannot.
bool refuseWrites() {
    if (privateMounts()) {
        bound = mount({QStringLiteral("--bind"), folder(), folder()});
        return bound && mount({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder()});
    }
    if (::geteuid() == 0)
        return false;
    return QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
}

void allowWrites() {
    if (privateMounts()) {
        if (bound)
            QProcess::execute(QStringLiteral("umount"), {folder()});
        bound = false;
    } else {
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

const char* const kNoRefusal = "the folder cannot be made to refuse writes: as root this test "
                               "needs its own mount namespace (unshare -m, see private_mounts.sh)";

OpeningRow opening(const char* mark) {
    return zakaztest::opening("PTD5", "2500", "600", "200", mark);
}

// Answers the question about unsaved changes, once it is asked, with the
// button named; what it asked goes to `asked`.
std::unique_ptr<QTimer> answer(const QString& button, QString* asked) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer = timer.get(), button, asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("msgUnsaved"))
            return;
        QStringList buttons;
        for (QAbstractButton* choice : box->buttons())
            buttons << choice->text();
        *asked = box->text() + QLatin1Char('\n') + box->informativeText() + QLatin1Char('\n') +
                 buttons.join(QStringLiteral(" / "));
        for (QAbstractButton* choice : box->buttons())
            if (choice->text() == button) {
                timer->stop();
                choice->click();
                return;
            }
    });
    timer->start();
    return timer;
}

// "Выход" in the main window, then "ДА"; whether the program ended.
bool exitWithYes() {
    registry().show(QStringLiteral("Start"));
    click(QStringLiteral("Start"), QStringLiteral("btn4"));
    click(QStringLiteral("Eksit"), QStringLiteral("btn1"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !registry().exists(QStringLiteral("Start"));
}

QStringList marks() {
    QStringList marks;
    for (const OpeningRow& row : orderList().rows())
        marks << row.opening.mark;
    return marks;
}

QStringList marksIn(const QString& path) {
    QStringList marks;
    for (const OpeningRow& row : talir::orders::readProjectFile(path, QLocale::c()).rows)
        marks << row.opening.mark;
    return marks;
}

} // namespace

class TestZakazSaving : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void folderBecomesReadOnly();
    void folderReadOnlyFromTheStart_data();
    void folderReadOnlyFromTheStart();
    void diskFull();

private:
    QTemporaryDir elsewhere_;
};

void TestZakazSaving::initTestCase() {
    talir::app::setIdentity();
    registerOnce();
    QDir(folder()).removeRecursively();
    QVERIFY(QDir().mkpath(folder()));
    if (privateMounts())
        QVERIFY(mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=1m"), QStringLiteral("tmpfs"), folder()}));
}

void TestZakazSaving::init() {
    closeEverything();
    talir::app::project().close();
    QSettings().remove(QStringLiteral("Zakaz"));
    for (const QString& name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(folder()).filePath(name));
}

void TestZakazSaving::cleanup() {
    allowWrites();
    talir::calcwin::documentDialogs() = talir::calcwin::standardDocumentDialogs();
}

void TestZakazSaving::cleanupTestCase() {
    talir::app::project().close();
    if (privateMounts())
        QProcess::execute(QStringLiteral("umount"), {folder()});
}

void TestZakazSaving::folderBecomesReadOnly() {
    talir::app::restoreOrderList();
    QVERIFY(talir::app::project().path().startsWith(folder()));
    for (const char* mark : {"1", "2", "3"})
        talir::calcwin::addOpening(opening(mark));
    QVERIFY(talir::app::project().flush());
    registry().show(kZakaz);
    QVERIFY(!part("barUnsaved")->isVisible());
    if (!refuseWrites())
        QSKIP(kNoRefusal);

    // A deletion and an addition after the folder refused: in memory, on
    // screen, and said where it cannot be missed.
    auto* table = part<QTableView>("tblOpenings");
    table->setCurrentIndex(table->model()->index(0, 0));
    table->selectRow(0);
    QTest::mouseClick(part<QPushButton>("btnDelete"), Qt::LeftButton);
    talir::calcwin::addOpening(opening("4"));
    QVERIFY(!talir::app::project().flush());
    QTRY_VERIFY(part("barUnsaved")->isVisible());
    const QString bar = part<QLabel>("lblMessage")->text();
    QVERIFY2(bar.contains(QStringLiteral("защищена от записи")), qPrintable(bar));
    QVERIFY2(bar.contains(QStringLiteral("«Сохранить как…»")), qPrintable(bar));
    QCOMPARE(part<QPushButton>("btnBarSaveAs")->text(), QStringLiteral("Сохранить как…"));
    QCOMPARE(marks(), (QStringList{"2", "3", "4"}));
    QCOMPARE(marksIn(talir::app::project().path()), (QStringList{"1", "2", "3"}));
    // The edits go on, undo too.
    talir::app::undoStack().undo();
    QCOMPARE(marks(), (QStringList{"2", "3"}));
    talir::app::undoStack().redo();

    // "Выход" → "ДА" asks; "Отмена" keeps the program and the edits.
    QString asked;
    {
        const auto answered = answer(QStringLiteral("Отмена"), &asked);
        QVERIFY(!exitWithYes());
    }
    for (const char* choice : {"Сохранить как…", "Не сохранять", "Отмена"})
        QVERIFY2(asked.contains(QString::fromUtf8(choice)), qPrintable(asked));
    QVERIFY2(asked.contains(QStringLiteral("защищена от записи")), qPrintable(asked));
    QVERIFY(zakaz()->isVisible());
    QVERIFY(!registry().exists(QStringLiteral("Eksit")));
    // The close box asks too; "Отмена" keeps the window.
    asked.clear();
    {
        const auto answered = answer(QStringLiteral("Отмена"), &asked);
        QCloseEvent event;
        QApplication::sendEvent(zakaz(), &event);
        QVERIFY(!event.isAccepted());
    }
    QVERIFY(!asked.isEmpty());
    QVERIFY(zakaz()->isVisible());

    // "Сохранить как…" writes the edits elsewhere, and the program ends.
    const QString saved = elsewhere_.filePath(QStringLiteral("Спасенный.talir"));
    talir::calcwin::documentDialogs().saveFileName = [saved](QWidget*, const QString&,
                                                             const QString&, const QStringList&,
                                                             QString*) { return saved; };
    asked.clear();
    {
        const auto answered = answer(QStringLiteral("Сохранить как…"), &asked);
        QVERIFY(exitWithYes());
    }
    QVERIFY(!asked.isEmpty());
    QCOMPARE(marksIn(saved), (QStringList{"2", "3", "4"}));
}

void TestZakazSaving::folderReadOnlyFromTheStart_data() {
    QTest::addColumn<bool>("lastProjectThere");
    QTest::newRow("no project yet") << false;
    QTest::newRow("the last project in it") << true;
}

void TestZakazSaving::folderReadOnlyFromTheStart() {
    QFETCH(bool, lastProjectThere);
    QString last;
    if (lastProjectThere) {
        talir::app::restoreOrderList();
        talir::calcwin::addOpening(opening("1"));
        last = talir::app::project().path();
        talir::app::project().close();
    }
    if (!refuseWrites())
        QSKIP(kNoRefusal);
    talir::app::restoreOrderList();
    // No box to click away: the window shows the bar.
    QVERIFY(talir::app::startProblem().isEmpty());
    QVERIFY(zakaz()->isVisible());
    QVERIFY(!zakaz()->findChild<QMessageBox*>(QStringLiteral("msgFailure")));
    QVERIFY(part("barUnsaved")->isVisible());
    const QString bar = part<QLabel>("lblMessage")->text();
    QVERIFY2(bar.contains(QStringLiteral("защищена от записи")), qPrintable(bar));
    QVERIFY2(!bar.contains(QStringLiteral(".lock")), qPrintable(bar));
    QVERIFY(!talir::app::project().isReadOnly());
    QCOMPARE(talir::app::project().path(), last);

    // 21 imported openings are kept in memory and asked about.
    std::vector<OpeningRow> rows;
    for (int i = 0; i < 21; ++i)
        rows.push_back(opening(""));
    QVERIFY(talir::app::addOpenings(std::move(rows), QStringLiteral("импорт")) >= 0);
    QCOMPARE(orderList().size(), lastProjectThere ? 22 : 21);
    QString asked;
    {
        const auto answered = answer(QStringLiteral("Отмена"), &asked);
        QVERIFY(!exitWithYes());
    }
    QVERIFY(!asked.isEmpty());
    asked.clear();
    {
        // "Не сохранять" lets them go, as the user said.
        const auto answered = answer(QStringLiteral("Не сохранять"), &asked);
        QVERIFY(exitWithYes());
    }
    QVERIFY(!asked.isEmpty());
    QCOMPARE(QDir(folder()).entryList(QDir::Files),
             lastProjectThere ? QStringList{QFileInfo(last).fileName()} : QStringList());
}

void TestZakazSaving::diskFull() {
    if (!privateMounts())
        QSKIP("a full disk needs a tmpfs of its own: run as root, in a mount namespace");
    talir::app::restoreOrderList();
    talir::calcwin::addOpening(opening("1"));
    QVERIFY(talir::app::project().flush());
    // The rest of the megabyte taken.
    const QString filler = QDir(folder()).filePath(QStringLiteral("filler"));
    {
        QFile file(filler);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
    }
    registry().show(kZakaz);
    for (int i = 0; i < 200; ++i)
        talir::calcwin::addOpening(opening(""));
    QVERIFY(!talir::app::project().flush());
    QVERIFY(talir::app::project().hasUnsavedChanges());
    QTRY_VERIFY(part("barUnsaved")->isVisible());
    const QString bar = part<QLabel>("lblMessage")->text();
    QVERIFY2(bar.contains(QStringLiteral("на диске нет места")), qPrintable(bar));
    QCOMPARE(marksIn(talir::app::project().path()), QStringList{"1"});
    // Room made: the next edit reaches the file, and the bar goes.
    QVERIFY(QFile::remove(filler));
    talir::calcwin::addOpening(opening(""));
    QVERIFY(talir::app::project().flush());
    QVERIFY(!talir::app::project().hasUnsavedChanges());
    QTRY_VERIFY(!part("barUnsaved")->isVisible());
    QCOMPARE(marksIn(talir::app::project().path()).size(), 202);
}

// A home of its own: the data folder and settings of this test are nobody
// else's, also while other tests run.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestZakazSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_zakazsaving.moc"
