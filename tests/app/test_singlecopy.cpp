// A second start of the real program hands its files to the copy running
// here (this test) and ends; the copy opens them in ЗАКАЗ.

#include "app/application.h"
#include "app/givenfiles.h"
#include "app/singlecopy.h"
#include "calcwin/windowregistry.h"
#include "orderwin/zakazstore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using talir::app::project;

class TestSingleCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filesOfArguments_data();
    void filesOfArguments();
    void nothingRunsNothingTaken();
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void secondStartWithoutFilesEnds();
    void liveCopyKeepsItsName();

private:
    // Starts the real program with `arguments` in `folder` and waits,
    // serving this copy meanwhile, until it ends; its exit status.
    int secondStart(const QStringList& arguments, const QString& folder);
    QString makeProject(const QString& name);

    QTemporaryDir work_;
    talir::app::CopyServer* server_ = nullptr;
    QStringList received_;
};

void TestSingleCopy::initTestCase() {
    QVERIFY(work_.isValid());
    talir::app::startTool();
    // A copy that died left its socket: the name is taken over.
    const QString socketPath = QDir(QDir::tempPath()).filePath(talir::app::copyServerName());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    QVERIFY(static_cast<size_t>(native.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFile::exists(socketPath));

    server_ = new talir::app::CopyServer(
        [this](const QStringList& files) {
            received_ = files;
            talir::app::openGivenFiles(files);
        },
        this);
    QVERIFY(server_->listen());
}

void TestSingleCopy::filesOfArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{"talir"} << QStringList{};
    QTest::newRow("relative") << QStringList{"talir", "Проект 1.talir"}
                              << QStringList{here + "/Проект 1.talir"};
    QTest::newRow("absolute") << QStringList{"talir", "/srv/проекты/x.talir"}
                              << QStringList{"/srv/проекты/x.talir"};
    QTest::newRow("file url") << QStringList{"talir", "file:///srv/%D0%BF/x%20y.talir"}
                              << QStringList{"/srv/п/x y.talir"};
    QTest::newRow("unknown options skipped")
        << QStringList{"talir", "--new-window", "a.talir", "-x", "b.csv"}
        << QStringList{here + "/a.talir", here + "/b.csv"};
}

void TestSingleCopy::filesOfArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(talir::app::filesOfArguments(arguments), files);
}

void TestSingleCopy::nothingRunsNothingTaken() {
    // Another data folder is another copy's name: nobody listens on it.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(work_.filePath(QStringLiteral("elsewhere"))));
    const bool taken = talir::app::handOver({QStringLiteral("/x.talir")});
    qputenv("XDG_DATA_HOME", saved);
    QVERIFY(!taken);
}

QString TestSingleCopy::makeProject(const QString& name) {
    // Saved from the current project, then let go of by a new one: a file
    // on disk that no copy holds.
    const QString path = QDir(work_.path()).filePath(name);
    QString error;
    if (!talir::app::saveProjectAs(path, &error))
        qWarning("%s", qPrintable(error));
    talir::app::newProject();
    return path;
}

int TestSingleCopy::secondStart(const QStringList& arguments, const QString& folder) {
    QProcess second;
    second.setWorkingDirectory(folder);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy finished(&second, &QProcess::finished);
    second.start(QStringLiteral(TALIR_PROGRAM), arguments);
    if (!second.waitForStarted(10000))
        return -1;
    // The event loop runs while it waits: this copy must answer.
    if (!finished.wait(20000)) {
        second.kill();
        second.waitForFinished();
        return -2;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
}

void TestSingleCopy::secondStartHandsOver_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("list");
    QTest::newRow("project") << QStringLiteral("Объект на Ленина.talir") << false;
    QTest::newRow("project, suffix in capitals") << QStringLiteral("СКЛАД.TALIR") << false;
    QTest::newRow("office list") << QStringLiteral("проемы.csv") << true;
}

void TestSingleCopy::secondStartHandsOver() {
    QFETCH(QString, name);
    QFETCH(bool, list);
    const QString path = QDir(work_.path()).filePath(name);
    if (list) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mark;window;A;B;Q;sub\n101;PTD5;2500;600;200;\n103;PTF;3000;3000;1000;1\n");
    } else {
        QCOMPARE(makeProject(name), path);
    }
    const QString before = project().path();
    QVERIFY(before != path);
    received_.clear();

    QCOMPARE(secondStart({name}, work_.path()), 0);

    QCOMPARE(received_, QStringList{path});
    auto& registry = talir::calcwin::registry();
    QTRY_VERIFY(registry.existing(QStringLiteral("Zakaz")) &&
                registry.existing(QStringLiteral("Zakaz"))->isVisible());
    if (list) {
        // A new project of the list's openings; the one before kept as it was.
        QVERIFY(project().path() != before);
        QTRY_COMPARE(project().list().rows().size(), size_t{2});
        QCOMPARE(project().list().rows().front().opening.mark, QStringLiteral("101"));
    } else {
        QCOMPARE(project().path(), path);
        // The user's own project is theirs to edit, not held by a second copy.
        QVERIFY2(!project().isReadOnly(), qPrintable(project().readOnlyReason()));
    }
}

void TestSingleCopy::secondStartWithoutFilesEnds() {
    const QString before = project().path();
    received_ = {QStringLiteral("-")};
    QCOMPARE(secondStart({}, work_.path()), 0);
    QCOMPARE(received_, QStringList{});
    QCOMPARE(project().path(), before);
}

void TestSingleCopy::liveCopyKeepsItsName() {
    // A copy that answers is never pushed aside by a later one.
    talir::app::CopyServer later([](const QStringList&) {});
    QVERIFY(!later.listen());
    received_ = {QStringLiteral("-")};
    QCOMPARE(secondStart({}, work_.path()), 0);
    QCOMPARE(received_, QStringList{});
}

int main(int argc, char* argv[]) {
    // The program's folders and its socket's folder are this test's own,
    // shared with the second start through the environment.
    QTemporaryDir home;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    QApplication app(argc, argv);
    TestSingleCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_singlecopy.moc"
