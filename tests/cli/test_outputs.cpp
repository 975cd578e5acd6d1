#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// What talir-calc does with the paths it is given: a regular file is
// written whole or not at all; a device or a pipe the user names is written
// straight and stays what it is, with nothing left beside it; a folder is a
// folder; a project written by a newer version is read with a warning.

namespace {

const QByteArray kList = "mark,window,A,B,Q,sub\n"
                         "D5,PTD5,2500,600,200,\n"
                         "L,PTL,1500,1600,2000,\n";

struct Ran {
    int status = -1;
    QByteArray out;
    QString err;
};

Ran talirCalc(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TALIR_CALC_BINARY), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

bool isCharacterDevice(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// What the program said on its own (the toolkit may add notes of its own
// environment, such as a missing XDG_RUNTIME_DIR).
qsizetype said(const QString& err) {
    return err.count(QStringLiteral("talir-calc:"));
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestOutputs : public QObject {
    Q_OBJECT
private slots:
    void devicesAreWrittenStraight_data();
    void devicesAreWrittenStraight();
    void pipeGetsTheWholeOutput();
    void folderIsNoFile_data();
    void folderIsNoFile();
    void folderIsNoList();
    void newerProjectIsReadWithAWarning();
    void listIsNeverItsOwnOutput_data();
    void listIsNeverItsOwnOutput();
};

// A private null and full device in a folder of the test's own (made with
// mknod, as /dev/null and /dev/full are): the batch writes into them and
// they stay devices, with no "-order" file or temporary file beside them.
void TestOutputs::devicesAreWrittenStraight_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<unsigned>("minor");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    for (const char* format : {"csv", "json", "xlsx", "pdf"}) {
        QTest::addRow("null %s", format) << format << 3u << 0 << "проемов 2, составных 2";
        QTest::addRow("full %s", format) << format << 7u << 2 << ": на диске нет места";
    }
}

void TestOutputs::devicesAreWrittenStraight() {
    QFETCH(QString, format);
    QFETCH(unsigned, minor);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = write(dir, QStringLiteral("in.csv"), kList);
    const QString devices = dir.filePath(QStringLiteral("dev"));
    QVERIFY(QDir().mkpath(devices));
    const QString device = devices + QStringLiteral("/sink");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        QSKIP("mknod needs root (CAP_MKNOD); the device case is not tried here");
    const Ran ran = talirCalc({"--batch", input, "-o", device, "--format", format});
    QCOMPARE(ran.status, status);
    QVERIFY2(ran.err.contains(message), qPrintable(ran.err));
    QCOMPARE(said(ran.err), status == 0 ? 2 : 1);
    QVERIFY(isCharacterDevice(device));
    QCOMPARE(entries(devices), QStringList{QStringLiteral("sink")});
}

// A named pipe is written as a stream: what reads it gets the openings and
// the order after them, as on standard output.
void TestOutputs::pipeGetsTheWholeOutput() {
    QTemporaryDir dir;
    const QString input = write(dir, QStringLiteral("in.csv"), kList);
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    reader.start(QStringLiteral("/bin/cat"), {fifo});
    QVERIFY(reader.waitForStarted());
    const Ran ran = talirCalc({"--batch", input, "-o", fifo, "--locale", "en_US"});
    QCOMPARE(ran.status, 0);
    QVERIFY(reader.waitForFinished(10000));
    const QString read = QString::fromUtf8(reader.readAllStandardOutput());
    const QStringList parts = read.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.size(), 2);
    QVERIFY2(parts[0].startsWith(QStringLiteral("line,mark,window")), qPrintable(read));
    QCOMPARE(parts[0].count(QLatin1Char('\n')), 2);
    QVERIFY2(parts[1].contains(QStringLiteral("ПТ-Д5")), qPrintable(read));
    QCOMPARE(entries(dir.path()),
             (QStringList{QStringLiteral("in.csv"), QStringLiteral("pipe.csv")}));
}

void TestOutputs::folderIsNoFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    for (const char* format : {"csv", "json", "xlsx", "pdf"})
        QTest::addRow("batch %s", format)
            << QStringList{"--batch", "IN", "-o", "OUT", "--format", format} << "out";
    QTest::newRow("sketch") << QStringList{"--sketch", "OUT", "PTD5", "2500", "600", "200"}
                            << "out.svg";
    QTest::newRow("sheet") << QStringList{"--sheet", "OUT", "PTD5", "2500", "600", "200"}
                           << "out.pdf";
}

void TestOutputs::folderIsNoFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString input = write(dir, QStringLiteral("in.csv"), kList);
    const QString folder = dir.filePath(name);
    QVERIFY(QDir().mkpath(folder));
    arguments.replaceInStrings(QStringLiteral("IN"), input);
    arguments.replaceInStrings(QStringLiteral("OUT"), folder);
    const Ran ran = talirCalc(arguments);
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(QStringLiteral("это папка, а не файл")), qPrintable(ran.err));
    QCOMPARE(said(ran.err), 1);
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(entries(folder).isEmpty());
}

void TestOutputs::folderIsNoList() {
    QTemporaryDir dir;
    for (const QString& input : {dir.path(), dir.filePath(QStringLiteral("folder.talir"))}) {
        QVERIFY(QDir().mkpath(input));
        const Ran ran = talirCalc({"--batch", input});
        QCOMPARE(ran.status, 2);
        QVERIFY2(ran.err.contains(QStringLiteral("это папка, а не файл")), qPrintable(ran.err));
    }
}

void TestOutputs::newerProjectIsReadWithAWarning() {
    QTemporaryDir dir;
    const QString project =
        write(dir, QStringLiteral("next.talir"),
              R"({"format": "talir-project", "version": 2, "locale": "C", "colour": "red",
                  "openings": [{"mark": "1", "window": "PTD5", "a": "2500", "b": "600",
                                "q": "200", "sub": "", "finish": "RAL 9016"}]})");
    const Ran ran = talirCalc({"--batch", project, "--format", "json"});
    QCOMPARE(ran.status, 0);
    QVERIFY2(
        ran.err.startsWith(
            QStringLiteral(
                "talir-calc: предупреждение: %1: проект записан более новой версией программы "
                "(версия файла 2, эта программа знает версию 1): прочитаны проемы, которые эта "
                "версия понимает\n")
                .arg(project)),
        qPrintable(ran.err));
    QVERIFY2(ran.err.contains(QStringLiteral("проемов 1, составных 1")), qPrintable(ran.err));
    QVERIFY(ran.out.contains("\"openings\""));
}

// The output named the list itself (or its order file would be the list):
// refused before the list is read, and the list stays as it was.
void TestOutputs::listIsNeverItsOwnOutput_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("output");
    QTest::newRow("the same name") << "in.csv"
                                   << "in.csv";
    QTest::newRow("through a link") << "in.csv"
                                    << "link.csv";
    QTest::newRow("the order file") << "in-order.csv"
                                    << "in.csv";
    QTest::newRow("a project as PDF") << "in.talir"
                                      << "in.talir";
}

void TestOutputs::listIsNeverItsOwnOutput() {
    QFETCH(QString, list);
    QFETCH(QString, output);
    QTemporaryDir dir;
    const QString input = write(dir, list, kList);
    QVERIFY(QFile::link(input, dir.filePath(QStringLiteral("link.csv"))));
    const Ran ran = talirCalc({"--batch", input, "-o", dir.filePath(output), "--format",
                               list.endsWith(u".talir") ? "pdf" : "csv"});
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(QStringLiteral("это и список проемов, и файл результата")),
             qPrintable(ran.err));
    QFile read(input);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), kList);
}

QTEST_GUILESS_MAIN(TestOutputs)
#include "test_outputs.moc"
