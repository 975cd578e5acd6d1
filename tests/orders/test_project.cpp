/*
 * Tests the project: a file of header and openings kept in step with an OrderList while a lock
 * marks who may write. The file is read back both by Python and by the program's own reader,
 * including files that are damaged, older or newer, in another notation, or that hold some
 * unreadable openings. The tests cover the hidden lock and owner note beside the file, the cases
 * that open read-only, and write problems. They also check that writes are gathered off the
 * thread. The same executable, started with TALIR_PROJECT_WRITER set, becomes a writer child that
 * is killed at random moments to show that the file stays whole.
 */
#include "orders/orderlistjson.h"
#include "orders/orderlisttexts.h"
#include "orders/project.h"
#include "orders/projectjson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// A project and its file: what is written and read back by another program,
// what a file of an earlier or later version or a damaged one gives, the
// lock that keeps two copies of the program from writing one file, and a
// writer killed at random moments.

using talir::orders::Opening;
using talir::orders::OpeningRow;
using talir::orders::OrderList;
using talir::orders::Project;
using talir::orders::ProjectFile;
using talir::orders::ProjectHeader;

namespace {

OpeningRow row(const char* mark, const char* window, const char* a, const char* b, const char* q,
               const char* sub = "") {
    return talir::orders::calculate({.line = 0,
                                     .mark = QString::fromUtf8(mark),
                                     .window = QString::fromLatin1(window),
                                     .a = QString::fromUtf8(a),
                                     .b = QString::fromUtf8(b),
                                     .q = QString::fromUtf8(q),
                                     .sub = QString::fromLatin1(sub)},
                                    QLocale::c());
}

// Renders each row as its six typed fields, then " | " and the Order column cell. Newlines in the
// cell become '/' so that one row is one string. An empty sub leaves a double space before the
// bar.
QStringList describe(const std::vector<OpeningRow>& rows) {
    QStringList shown;
    for (const OpeningRow& r : rows) {
        const Opening& o = r.opening;
        shown << QStringList{o.mark, o.window, o.a, o.b, o.q, o.sub}.join(QLatin1Char(' ')) +
                     QStringLiteral(" | ") +
                     talir::orders::listCell(r, talir::orders::ListColumn::Order, QLatin1Char('.'))
                         .replace(QLatin1Char('\n'), QLatin1Char('/'));
    }
    // Describing both sides of a comparison this way compares what was typed and what was
    // calculated in a single QCOMPARE.
    return shown;
}

// The lock and the note of who holds it, beside the project out of the
// user's sight: dot-named on Linux.
QString lockOf(const QString& path) {
    const QFileInfo file(path);
    // "Школа.talir" gives ".Школа.talir.lock" in the same folder; the leading dot hides it on
    // Linux.
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + QStringLiteral(".lock"));
}

QString ownerOf(const QString& path) {
    const QFileInfo file(path);
    // The owner note sits beside the lock under the same hidden naming.
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + QStringLiteral(".owner"));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives empty bytes, which then fail any later content comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The write succeeds only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The header uses non-ASCII letters, quotes and punctuation, so reading it back checks escaping
// and UTF-8.
const ProjectHeader kHeader{.object = QStringLiteral("Школа № 5, корпус Б"),
                            .customer = QStringLiteral("ООО «Вентмонтаж»"),
                            .number = QStringLiteral("КП-2026/117"),
                            .date = QStringLiteral("13.12.2026"),
                            .engineer = QStringLiteral("Петров А. В."),
                            .note = QStringLiteral("Этаж 2: \"тихие\" решетки")};

// An unclosed prefix; tests append an "openings" entry and the closing brace, or deliberately do
// not.
const char* const kProjectHead =
    R"({"format": "talir-project", "version": 1, "locale": "C", "header": {}, )";

// The state a killed writer's file must be in: the note counts the edits,
// and after edit n the project holds n % 7 openings.
int editsIn(const ProjectFile& file) {
    // The writer child stores its edit count in the header note.
    bool ok = false;
    const int edits = file.header.note.toInt(&ok);
    // A note that is not a number, such as the empty note of a new project, gives -1. The writer
    // child then starts its count at 0.
    return ok ? edits : -1;
}

} // namespace

class TestProject : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void writtenAndReadBack();
    void readInTheSessionsNotation();
    void legacyListReadWhole();
    void wholeFileUnreadable_data();
    void wholeFileUnreadable();
    void unreadableOpeningsAreNamed();
    void laterVersionOpensReadOnly();
    void openFailureKeepsTheCurrentProject();
    void lockedByALiveProcess();
    void staleLockIsTakenOver();
    void saveAsGoesOnThere();
    void writeFailureIsReported();
    void fileReplacedUnderneathIsKept();
    void projectWithoutFileKeepsItsChanges();
    void changesFollowWithoutFlush();
    void killedWhileWriting();
    void takeAndInsertAt();
    void genitive_data();
    void genitive();
    void projectsFolder();
};

// Creates a project in a folder that does not yet exist, edits it, and checks the file from
// outside and from inside.
void TestProject::writtenAndReadBack() {
    QTemporaryDir folder;
    // The "sub" folder does not exist yet; create is expected to make it.
    const QString path = folder.filePath(QStringLiteral("sub/Школа.talir"));
    QString error;
    Project project;
    QVERIFY2(project.create(path, QLocale::c(), &error, kHeader), qPrintable(error));
    QVERIFY(!project.isReadOnly());
    QCOMPARE(project.title(), kHeader.object);
    // Creating the project takes the lock at once.
    QVERIFY(QFile::exists(lockOf(path)));
    // A file manager shows the project alone; its lock and holder are there,
    // hidden.
    const QDir sub(folder.filePath(QStringLiteral("sub")));
    QCOMPARE(sub.entryList(QDir::Files), QStringList{QStringLiteral("Школа.talir")});
    // Counting hidden files too gives the project, its lock and its owner note.
    QCOMPARE(sub.entryList(QDir::Files | QDir::Hidden).size(), 3);
    QCOMPARE(readAll(ownerOf(path)).isEmpty(), false);
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    project.list().append(row("Л-1", "PTLD", "2030", "305", "1000"));
    // These marks are numbered 1 and 2. The sub "0" is stored as typed.
    project.list().append(row("", "PTF", "2500", "2000", "3600", "0"));
    // Moving the third row to the front means the file must list 2, 1, Л-1.
    project.list().move(2, 0);
    // flush waits until the pending state has been written.
    QVERIFY(project.flush());

    // What is on disk, as another program reads it.
    QProcess python;
    // Python reads the JSON independently, showing that the file is plain UTF-8 JSON with the
    // fields named as printed.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
print(d['format'], d['version'], d['locale'])
h = d['header']
print('|'.join(h[k] for k in ['object', 'customer', 'number', 'date', 'engineer', 'note']))
for o in d['openings']:
    print('|'.join([o['mark'], o['window'], o['a'], o['b'], o['q'], o['sub']]))
)"),
                                                      path});
    // The wait fails if the interpreter cannot start or takes longer than 30 s.
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(
        QString::fromUtf8(python.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{"talir-project 1 C",
                     "Школа № 5, корпус Б|ООО «Вентмонтаж»|КП-2026/117|13.12.2026|Петров А. "
                     "В.|Этаж 2: \"тихие\" решетки",
                     "2|PTF|2500|2000|3600|0", "1|PTD5|2500|600|200|", "Л-1|PTLD|2030|305|1000|"}));

    // Another copy of the program reads it whole, results calculated again.
    const ProjectFile file = talir::orders::readProjectFile(path, QLocale::c());
    QVERIFY(file.ok());
    QVERIFY(!file.partial());
    // The calculated results are not stored; the reader recalculates them, and describe compares
    // them too.
    QCOMPARE(file.header, kHeader);
    QCOMPARE(describe(file.rows), describe(project.list().rows()));

    // Closed, the lock goes; opened again, the same project.
    project.close();
    // Closing removes the lock and the owner note, leaving only the project file.
    QCOMPARE(sub.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Школа.talir")});
    // Closing also empties the list.
    QVERIFY(project.list().isEmpty());
    Project again;
    // A project opened again after close is writable, since no lock remains.
    QVERIFY(again.open(path, QLocale::c(), &error));
    QVERIFY2(!again.isReadOnly(), qPrintable(again.readOnlyReason()));
    QCOMPARE(again.header(), kHeader);
    QCOMPARE(again.list().size(), 3);
}

void TestProject::readInTheSessionsNotation() {
    // Kept by a session typing with a decimal comma, read by one typing with
    // a point: the numbers are rewritten, the rest stays as typed.
    const ProjectFile file = talir::orders::readProjectJson(
        R"({"format": "talir-project", "version": 1, "locale": "ru_RU", "header": {},
        "openings": [{"mark": "A-1", "window": "PTD5", "a": "2500", "b": "600,0", "q": "200,5",
                      "sub": ""},
                     {"mark": "A-2", "window": "PTD5", "a": "два", "b": "600", "q": "200"}]})",
        QLocale::c());
    // The session reads with a point: "600,0" becomes 600 and "200,5" becomes 200.5. The
    // non-number "два" is kept as typed, and the missing "sub" reads as empty.
    QVERIFY(file.ok());
    QCOMPARE(
        describe(file.rows),
        (QStringList{"A-1 PTD5 2500 600 200.5  | Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.",
                     "A-2 PTD5 два 600 200  | НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются "
                     "числом. Размер A или B<100 мм, либо Q<0"}));
}

void TestProject::legacyListReadWhole() {
    // The list the earlier versions kept, written by their own writer.
    std::vector<OpeningRow> rows;
    // 500 rows mix empty and repeated marks with two window types. Every third row has the same
    // non-numeric mark.
    for (int i = 0; i < 500; ++i)
        rows.push_back(
            row(i % 3 ? "" : "101-1 (офис)", i % 2 ? "PTD5" : "PTLD", "2030", "305", "1000"));
    // orderListJson writes the plain list format, with no project header.
    const QByteArray text = talir::orders::orderListJson(rows, QLocale::c());
    const ProjectFile file = talir::orders::readProjectJson(text, QLocale::c());
    QVERIFY(file.ok());
    // The list format is recognised as such, reading every row and an empty header.
    QVERIFY(file.legacyList);
    QVERIFY(file.skipped.isEmpty());
    QVERIFY(file.header.isEmpty());
    QCOMPARE(describe(file.rows), describe(rows));
}

void TestProject::wholeFileUnreadable_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    // Each case names a fragment that the error text must contain.
    QTest::newRow("empty file") << QByteArray() << "не JSON";
    QTest::newRow("torn") << QByteArray(kProjectHead) + R"("openings": [{"mark": "1", "wi)"
                          << "не JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "не проект";
    QTest::newRow("another format")
        << QByteArray(R"({"format": "x", "version": 1, "locale": "C", "openings": []})")
        << "не проект";
    QTest::newRow("no version")
        << QByteArray(R"({"format": "talir-project", "locale": "C", "openings": []})")
        << "не указана версия";
    // A file with the right head whose openings sit under another key has no openings list.
    QTest::newRow("no openings") << QByteArray(kProjectHead) + R"("rows": []})"
                                 << "нет языка или списка проемов";
    // The explicit size of 12 keeps the NUL and the 0xff 0xfe bytes inside the array.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << "не JSON";
}

// A whole-file failure gives no rows at all, never a partial list.
void TestProject::wholeFileUnreadable() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const ProjectFile file = talir::orders::readProjectJson(text, QLocale::c());
    QVERIFY(!file.ok());
    QVERIFY2(file.error.contains(reason), qPrintable(file.error));
    QVERIFY(file.rows.empty());
}

void TestProject::unreadableOpeningsAreNamed() {
    // One opening in 5 000 with a number where a text belongs costs that
    // opening alone; the project opens read-only, so the file stays as it is.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.talir"));
    // Builds 5000 openings. Number 1234 has a JSON number for "a" and number 4000 is an array; the
    // rest are valid.
    QByteArray text = kProjectHead + QByteArray(R"("openings": [)");
    for (int i = 1; i <= 5000; ++i) {
        if (i == 1234)
            text += R"({"mark": "Б-7", "window": "PTD5", "a": 2500, "b": "600", "q": "200"},)";
        else if (i == 4000)
            text += R"([1, 2],)";
        else
            text += R"({"mark": "", "window": "PTD5", "a": "2500", "b": "600", "q": "200"},)";
    }
    // Drops the comma left after the last opening before the list is closed.
    text.chop(1);
    text += "]}";
    QVERIFY(writeAll(path, text));
    Project project;
    QString error;
    QVERIFY(project.open(path, QLocale::c(), &error));
    // 5000 minus the two unreadable openings leaves 4998.
    QCOMPARE(project.list().size(), 4998);
    QVERIFY(project.isReadOnly());
    const QString reason = project.readOnlyReason();
    // The reason names each skipped opening by its position in the file, with its mark when it has
    // one, and names the file in native separators.
    QVERIFY2(reason.contains(QStringLiteral("проем 1234 (марка Б-7): нет текста \"a\"")),
             qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("проем 4000: не объект")), qPrintable(reason));
    QVERIFY2(reason.contains(QDir::toNativeSeparators(path)), qPrintable(reason));
    // Edits stay in the session; the file is never written.
    project.list().remove(0);
    project.setHeader(kHeader);
    // flush succeeds while read-only even though nothing is written, as the unchanged bytes show.
    QVERIFY(project.flush());
    QCOMPARE(readAll(path), text);
    // "Сохранить как…" keeps what was read, and the copy is editable.
    const QString copy = folder.filePath(QStringLiteral("copy.talir"));
    QVERIFY2(project.saveAs(copy, &error), qPrintable(error));
    QVERIFY(!project.isReadOnly());
    // The copy holds the rows in the session: 4998 minus the removed one gives 4997. Saving the
    // copy leaves the original untouched.
    QCOMPARE(talir::orders::readProjectFile(copy, QLocale::c()).rows.size(), std::size_t(4997));
    QCOMPARE(readAll(path), text);
}

void TestProject::laterVersionOpensReadOnly() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("next.talir"));
    // Version 3 with unknown keys ("colour", "finish") is still read for what it knows, but the
    // project opens read-only.
    const QByteArray text = R"({"format": "talir-project", "version": 3, "locale": "C",
        "header": {"object": "Склад"}, "colour": "blue",
        "openings": [{"mark": "1", "window": "PTD5", "a": "2500", "b": "600", "q": "200",
                      "finish": "RAL 9016"}]})";
    QVERIFY(writeAll(path, text));
    Project project;
    QString error;
    QVERIFY(project.open(path, QLocale::c(), &error));
    QVERIFY(project.isReadOnly());
    QVERIFY2(project.readOnlyReason().contains(QStringLiteral("более новой версией")),
             qPrintable(project.readOnlyReason()));
    QCOMPARE(project.list().size(), 1);
    QCOMPARE(project.title(), QStringLiteral("Склад"));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.flush());
    // Edits stay in memory; the file keeps its bytes.
    QCOMPARE(readAll(path), text); // not renamed, not rewritten
    // No other visible file appears in the folder.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files) == QStringList{"next.talir"});
}

void TestProject::openFailureKeepsTheCurrentProject() {
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.talir"));
    const QString bad = folder.filePath(QStringLiteral("bad.talir"));
    // A torn file that cannot be parsed.
    QVERIFY(writeAll(bad, "{\"format\": \"talir-proj"));
    Project project;
    QString error;
    QVERIFY(project.create(good, QLocale::c(), &error, kHeader));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    // Failing to open the torn file, and then the missing one, leaves the current project, its
    // path and its row in place.
    QVERIFY(!project.open(bad, QLocale::c(), &error));
    QVERIFY2(error.contains(QStringLiteral("не JSON")), qPrintable(error));
    QVERIFY(!project.open(folder.filePath(QStringLiteral("none.talir")), QLocale::c(), &error));
    QCOMPARE(project.path(), QFileInfo(good).absoluteFilePath());
    QCOMPARE(project.list().size(), 1);
    // A failed open does not rewrite the file it tried.
    QCOMPARE(readAll(bad), QByteArray("{\"format\": \"talir-proj"));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.flush());
    // The current project still writes: one row from before plus the new one gives 2.
    QCOMPARE(talir::orders::readProjectFile(good, QLocale::c()).rows.size(), std::size_t(2));
}

void TestProject::lockedByALiveProcess() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shared.talir"));
    Project first;
    QString error;
    QVERIFY(first.create(path, QLocale::c(), &error, kHeader));
    first.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(first.flush());
    // These bytes are the file as the lock holder left it; the second project must not change
    // them.
    const QByteArray kept = readAll(path);

    // A second copy (here a second project of this live process) reads it
    // but may not write it, and says who has it.
    Project second;
    // Opening succeeds even while another project holds the lock, but only as read-only.
    QVERIFY(second.open(path, QLocale::c(), &error));
    QVERIFY(second.isReadOnly());
    // The expected user comes from USER, or else from the name of the home folder.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QFileInfo(QDir::homePath()).fileName();
    const QString expected = QStringLiteral("Проект открыт на %1 пользователем %2")
                                 .arg(QSysInfo::machineHostName(), user);
    QVERIFY2(second.readOnlyReason().startsWith(expected), qPrintable(second.readOnlyReason()));
    // A holder that has not said who it is (its note beside the lock is not
    // there yet) is named by its computer alone.
    {
        // Moving the owner note aside leaves the lock without a name; it is put back afterwards
        // for the tests that follow.
        QVERIFY(QFile::rename(ownerOf(path), path + QStringLiteral(".kept")));
        Project unnamed;
        QVERIFY(unnamed.open(path, QLocale::c(), &error));
        QVERIFY(unnamed.isReadOnly());
        const QString named = QStringLiteral("Проект открыт на %1 (пользователь неизвестен)")
                                  .arg(QSysInfo::machineHostName());
        QVERIFY2(unnamed.readOnlyReason().startsWith(named), qPrintable(unnamed.readOnlyReason()));
        QVERIFY(QFile::rename(path + QStringLiteral(".kept"), ownerOf(path)));
    }
    second.list().append(row("", "PTL", "1500", "1600", "2000"));
    QVERIFY(second.flush());
    // The read-only project's appended row never reaches the file.
    QCOMPARE(readAll(path), kept);
    // Saving where the first one writes is refused; elsewhere it works.
    QVERIFY(!second.saveAs(path, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Проект открыт на")), qPrintable(error));
    // The new file holds the row from the file plus the appended one: 2.
    QVERIFY(second.saveAs(folder.filePath(QStringLiteral("mine.talir")), &error));
    QCOMPARE(
        talir::orders::readProjectFile(folder.filePath(QStringLiteral("mine.talir")), QLocale::c())
            .rows.size(),
        std::size_t(2));

    // Once the first lets go, the project can be opened for writing.
    first.close();
    Project third;
    QVERIFY(third.open(path, QLocale::c(), &error));
    QVERIFY2(!third.isReadOnly(), qPrintable(third.readOnlyReason()));
}

void TestProject::staleLockIsTakenOver() {
    // A lock left by a process that died (killed, or the computer switched
    // off) holds nothing.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("left.talir"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable makes the started copy of this executable run writeUntilKilled on this path
    // instead of the tests.
    environment.insert(QStringLiteral("TALIR_PROJECT_WRITER"), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // The child prints one status line after it has opened or created the project, so it holds the
    // lock before the kill.
    QVERIFY(child.waitForReadyRead(10000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("writing"));
    const qint64 pid = child.processId();
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    // The lock begins with the holder's process id on its own line, which identifies the dead
    // child.
    QVERIFY(readAll(lockOf(path)).startsWith(QByteArray::number(pid) + "\n"));
    Project project;
    QString error;
    QVERIFY(project.open(path, QLocale::c(), &error));
    QVERIFY2(!project.isReadOnly(), qPrintable(project.readOnlyReason()));
    // After the takeover the lock names this process.
    QVERIFY(readAll(lockOf(path))
                .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
}

void TestProject::saveAsGoesOnThere() {
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("a.talir"));
    const QString second = folder.filePath(QStringLiteral("b.talir"));
    Project project;
    QString error;
    QVERIFY(project.create(first, QLocale::c(), &error));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    // saveAs moves the project to the new path: its lock goes with it and later edits go there.
    QVERIFY(project.saveAs(second, &error));
    QCOMPARE(project.path(), QFileInfo(second).absoluteFilePath());
    QVERIFY(!QFile::exists(lockOf(first)));
    QVERIFY(QFile::exists(lockOf(second)));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.flush());
    // The first file keeps the single row it had when the project left it.
    QCOMPARE(talir::orders::readProjectFile(first, QLocale::c()).rows.size(), std::size_t(1));
    QCOMPARE(talir::orders::readProjectFile(second, QLocale::c()).rows.size(), std::size_t(2));
}

void TestProject::writeFailureIsReported() {
    // The file's place is taken by a folder: the write fails, is said, and
    // the next good write clears the message.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.talir"));
    Project project;
    QString error;
    QVERIFY(project.create(path, QLocale::c(), &error));
    QVERIFY(QFile::remove(path));
    // A folder at the project's path makes any file write there fail.
    QVERIFY(QDir().mkpath(path));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(!project.flush());
    QVERIFY2(project.writeProblem().startsWith(
                 QStringLiteral("Изменения не записываются в файл проекта ")),
             qPrintable(project.writeProblem()));
    // A failed write loses nothing in memory.
    QCOMPARE(project.list().size(), 1); // the project itself keeps the row
    QVERIFY(QDir(path).removeRecursively());
    // Any edit after the folder is gone triggers a new write, which clears the message.
    project.list().setMark(0, QStringLiteral("5"));
    QVERIFY(project.flush());
    QVERIFY(project.writeProblem().isEmpty());
    // The file is written with a space after each colon.
    QVERIFY(readAll(path).contains("\"mark\": \"5\""));
}

void TestProject::fileReplacedUnderneathIsKept() {
    // Another program writes the file while the project is open: its
    // version stays, the edits stay in memory and are said to be unsaved
    // until saved elsewhere.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.talir"));
    Project project;
    QString error;
    QVERIFY(project.create(path, QLocale::c(), &error));
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.flush());
    QVERIFY(!project.hasUnsavedChanges());
    const QByteArray theirs = QByteArray(kProjectHead) +
                              R"("openings": [{"mark": "их", "window": "PTL", "a": "1500", )"
                              R"("b": "1600", "q": "2000"}]})";
    QVERIFY(writeAll(path, theirs));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Setting the modification time 5 s ahead makes the file's time differ from the project's own
    // last write, even where the file system keeps coarse times.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                             QFileDevice::FileModificationTime));
    file.close();
    project.list().append(row("", "PTL", "1500", "1600", "2000"));
    // The project refuses to overwrite a file that another program changed, reports it, and keeps
    // its rows as unsaved.
    QVERIFY(!project.flush());
    QVERIFY2(project.writeProblem().contains(QStringLiteral("изменен другой программой")),
             qPrintable(project.writeProblem()));
    QVERIFY(project.hasUnsavedChanges());
    QCOMPARE(readAll(path), theirs);
    QCOMPARE(project.list().size(), 2);
    const QString mine = folder.filePath(QStringLiteral("mine.talir"));
    // Saving elsewhere clears both the unsaved state and the problem; the other program's file
    // stays as it wrote it.
    QVERIFY(project.saveAs(mine, &error));
    QVERIFY(!project.hasUnsavedChanges());
    QVERIFY(project.writeProblem().isEmpty());
    QCOMPARE(talir::orders::readProjectFile(mine, QLocale::c()).rows.size(), std::size_t(2));
    QCOMPARE(readAll(path), theirs);
}

void TestProject::projectWithoutFileKeepsItsChanges() {
    QTemporaryDir folder;
    Project project;
    // The given text becomes the write problem shown to the user.
    project.startWithoutFile(QLocale::c(), QStringLiteral("папка не найдена"));
    QCOMPARE(project.writeProblem(), QStringLiteral("папка не найдена"));
    // An empty project has nothing to lose, so it reports no unsaved changes.
    QVERIFY(!project.hasUnsavedChanges()); // empty: nothing to lose
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.hasUnsavedChanges());
    // With no file, flush can only fail.
    QVERIFY(!project.flush());
    QString error;
    // saveAs gives the project a file, after which flush writes there as usual.
    QVERIFY(project.saveAs(folder.filePath(QStringLiteral("p.talir")), &error));
    QVERIFY(!project.hasUnsavedChanges());
    QVERIFY(project.writeProblem().isEmpty());
    project.list().append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(project.flush());
    QCOMPARE(talir::orders::readProjectFile(project.path(), QLocale::c()).rows.size(),
             std::size_t(2));
}

void TestProject::changesFollowWithoutFlush() {
    // Edits in a row are gathered into few writes, all off this thread; the
    // last state reaches the file without anyone waiting for it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.talir"));
    Project project;
    QString error;
    QVERIFY(project.create(path, QLocale::c(), &error));
    // `written` is emitted once per write that reached the file.
    QSignalSpy written(&project, &Project::written);
    for (int i = 0; i < 100; ++i)
        project.list().append(row("", "PTD5", "2500", "600", "200"));
    // The appends return before any write is reported, so the disk is not waited on inside the
    // edit.
    QCOMPARE(written.size(), 0); // nothing waited for the disk
    // The event loop runs while waiting, for up to 10 s, until the file holds all 100 rows.
    QTRY_COMPARE_WITH_TIMEOUT(talir::orders::readProjectFile(path, QLocale::c()).rows.size(),
                              std::size_t(100), 10000);
    QTRY_VERIFY(written.size() >= 1);
    // A hundred quick edits may take at most three writes.
    QVERIFY2(written.size() <= 3, qPrintable(QString::number(written.size())));
}

void TestProject::killedWhileWriting() {
    // A writer killed at any moment leaves a whole project: the state before
    // the write under way or the one after it; the next one takes over the
    // lock the killed one left.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("killed.talir"));
    int lastEdits = 0;
    int kills = 0;
    // Each run starts a writer child, lets it write for 5 to 119 ms, then kills it and reads the
    // file it left.
    for (int run = 0; run < 60; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALIR_PROJECT_WRITER"), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForReadyRead(10000));
        // A "read-only" line would mean the last child's lock was not taken over.
        QCOMPARE(child.readLine().trimmed(), QByteArray("writing")); // not read-only
        QTest::qWait(static_cast<int>(QRandomGenerator::global()->bounded(5, 120)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        ++kills;
        const ProjectFile file = talir::orders::readProjectFile(path, QLocale::c());
        QVERIFY2(file.ok(), qPrintable(file.error));
        QVERIFY(file.skipped.isEmpty());
        // The note holds the last edit count that reached the file.
        const int edits = editsIn(file);
        // Each child starts from the count it finds on disk, so the count never goes back.
        QVERIFY(edits >= lastEdits); // every child goes on from the project kept
        // After edit n the project holds n % 7 openings, so the note and the rows must come from
        // the same write. For example, note 15 must come with 1 row.
        QCOMPARE(static_cast<int>(file.rows.size()), edits % 7);
        lastEdits = edits;
    }
    QVERIFY(kills >= 50);
    // At least one edit reached the file over all the runs.
    QVERIFY(lastEdits > 0);
}

void TestProject::takeAndInsertAt() {
    OrderList list;
    list.append(std::vector<OpeningRow>{
        row("1", "PTD5", "2500", "600", "200"), row("2", "PTL", "1500", "1600", "2000"),
        row("3", "PTD5", "2500", "600", "200"), row("4", "PTJ", "1000", "2000", "350"),
        row("5", "PTD5", "2500", "600", "200")});
    const auto marks = [&list] {
        QString shown;
        for (const OpeningRow& r : list.rows())
            shown += r.opening.mark;
        return shown;
    };
    QSignalSpy changed(&list, &OrderList::changed);
    // Index 9 is ignored. Rows 1, 3 and 5 are taken with one change, leaving "24".
    std::vector<OpeningRow> taken = list.take({4, 0, 2, 9});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(marks(), QStringLiteral("24"));
    QCOMPARE(taken.size(), std::size_t(3));
    QCOMPARE(list.order().lines().size(), std::size_t(2)); // ПТ-Л and ПТ-Ж
    // Each taken row goes back to the index given beside it, restoring 12345 with a second change.
    list.insertAt({0, 2, 4}, std::move(taken));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(marks(), QStringLiteral("12345"));
    // The PTD5 line comes first again and gathers marks 1, 3 and 5.
    QCOMPARE(list.order().joinedMarks(0, QStringLiteral(",")), QStringLiteral("1,3,5"));
    // Back at the end, and all at once into an empty list.
    taken = list.take({3, 4});
    // Indices equal to the current size append at the end.
    list.insertAt({3, 4}, std::move(taken));
    QCOMPARE(marks(), QStringLiteral("12345"));
    taken = list.take({0, 1, 2, 3, 4});
    QVERIFY(list.isEmpty());
    // An empty list accepts all five positions from 0 up.
    list.insertAt({0, 1, 2, 3, 4}, std::move(taken));
    QCOMPARE(marks(), QStringLiteral("12345"));
}

void TestProject::genitive_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The expected texts use one form where the count ends in 1 but not in 11 (1, 21, 101, 10021)
    // and the other form elsewhere (11, 111, 10017).
    QTest::newRow("1") << 1 << "1 проема";
    QTest::newRow("2") << 2 << "2 проемов";
    QTest::newRow("5") << 5 << "5 проемов";
    QTest::newRow("11") << 11 << "11 проемов";
    QTest::newRow("12") << 12 << "12 проемов";
    QTest::newRow("21") << 21 << "21 проема";
    QTest::newRow("22") << 22 << "22 проемов";
    QTest::newRow("101") << 101 << "101 проема";
    QTest::newRow("111") << 111 << "111 проемов";
    QTest::newRow("10017") << 10017 << "10017 проемов";
    QTest::newRow("10021") << 10021 << "10021 проема";
}

void TestProject::genitive() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(talir::orders::openingsGenitive(count), text);
}

void TestProject::projectsFolder() {
    const QString folder = Project::folder();
    // Test mode places the writable locations under a ".qttest" path, so the projects folder lies
    // there.
    QVERIFY(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(folder.contains(QStringLiteral(".qttest"))); // never the user's own data
    QTemporaryDir temporary;
    // freePath picks the first "Проект N.talir" not yet in the folder, counting from 1.
    QCOMPARE(Project::freePath(temporary.path()),
             temporary.filePath(QStringLiteral("Проект 1.talir")));
    // Once "Проект 1.talir" exists, the next free name is number 2.
    QVERIFY(writeAll(temporary.filePath(QStringLiteral("Проект 1.talir")), "{}"));
    QCOMPARE(Project::freePath(temporary.path()),
             temporary.filePath(QStringLiteral("Проект 2.talir")));
}

namespace {

// The child of killedWhileWriting: edits the project as fast as it can,
// each edit written at once, until it is killed.
int writeUntilKilled(const QString& path) {
    // The child's project writes with no delay, so each flush below reaches the file at once.
    Project project;
    project.setWriteDelay(0);
    QString error;
    // The first run creates the file and later runs open the file left by the killed one.
    if (QFile::exists(path) ? !project.open(path, QLocale::c(), &error)
                            : !project.create(path, QLocale::c(), &error))
        return 1;
    // The status line is flushed at once because stdout is a pipe here and would otherwise wait in
    // the buffer.
    std::fputs(project.isReadOnly() ? "read-only\n" : "writing\n", stdout);
    std::fflush(stdout);
    // The count continues from the note on disk: -1 + 1 = 0 for a new project. The loop only ends
    // when the process is killed.
    for (int edits = editsIn(talir::orders::readProjectFile(path, QLocale::c())) + 1;; ++edits) {
        // One edit: the header counts it, the openings follow it.
        ProjectHeader header = project.header();
        header.note = QString::number(edits);
        // List signals stay blocked until the end of the iteration. The list change therefore
        // cannot start a write of its own carrying the old note, and the rows and the count reach
        // the file together.
        const QSignalBlocker quiet(project.list());
        // Every seventh edit clears the list and every other edit adds one row, which keeps the n
        // % 7 rule.
        if (edits % 7 == 0)
            project.list().clear();
        else
            project.list().append(row("", "PTLD", "2030", "305", "1000"));
        project.setHeader(header);
        // Lets queued work run before flush waits for the write of this edit.
        QCoreApplication::processEvents();
        project.flush();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // A set variable makes this run the writer child for killedWhileWriting and
    // staleLockIsTakenOver; otherwise the tests run.
    const QString writer = qEnvironmentVariable("TALIR_PROJECT_WRITER");
    if (!writer.isEmpty())
        return writeUntilKilled(writer);
    TestProject test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_project.moc"
