#include "orders/openingreader.h"
#include "orders/projectjson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Files made to hurt the readers (a workbook whose links lead out of it, a
// sheet of gigabytes of blanks, a cell longer than Excel allows, entities
// that expand without end, a project that is a device, a pipe or huge) end
// at once with a true Russian message that names the right row.

using talir::orders::OpeningReader;

namespace {

// A workbook with one sheet, its parts given as Python expressions (so a
// part can be 64 MB of blanks without a 64 MB test source), zipped deflated
// by Python as a packer would.
struct Book {
    QString rels = QStringLiteral("'xl/workbook.xml'");
    QString sheetRels = QStringLiteral("'worksheets/sheet1.xml'");
    QString sheet;       // the body of <sheetData>
    QString prologue;    // before <worksheet>
    QString shared = {}; // the shared strings part, when there is one
};

const QString kHeaderRow =
    QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>mark</t></is></c>"
                   "<c r=\"B1\" t=\"inlineStr\"><is><t>window</t></is></c>"
                   "<c r=\"C1\" t=\"inlineStr\"><is><t>A</t></is></c>"
                   "<c r=\"D1\" t=\"inlineStr\"><is><t>B</t></is></c>"
                   "<c r=\"E1\" t=\"inlineStr\"><is><t>Q</t></is></c></row>");

QString row(int r, const QString& mark = QStringLiteral("M")) {
    return QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>%2</t></is></c>"
                          "<c r=\"B%1\" t=\"inlineStr\"><is><t>PTD5</t></is></c>"
                          "<c r=\"C%1\"><v>2500</v></c><c r=\"D%1\"><v>600</v></c>"
                          "<c r=\"E%1\"><v>200</v></c></row>")
        .arg(r)
        .arg(mark);
}

QString makeBook(const QTemporaryDir& dir, const Book& book) {
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    const QString script = QFINDTESTDATA("data/makebook.py");
    QStringList arguments{script,
                          path,
                          book.rels,
                          book.sheetRels,
                          book.prologue.isEmpty() ? QStringLiteral("''") : book.prologue,
                          book.sheet};
    if (!book.shared.isEmpty())
        arguments << book.shared;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        qFatal("python: %s", python.readAllStandardError().constData());
    return path;
}

// The reader's verdict on a file: its error, or the rows it gave.
QString readList(const QString& path) {
    QString error;
    const auto reader = talir::orders::openOpeningList(path, error);
    if (!reader)
        return error;
    if (!reader->start())
        return reader->error();
    int rows = 0;
    while (reader->next(QLocale::c()))
        ++rows;
    return reader->error().isEmpty() ? QStringLiteral("%1 rows").arg(rows) : reader->error();
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void linksOutOfTheWorkbook_data();
    void linksOutOfTheWorkbook();
    void sheetPiecesBeyondTheCap_data();
    void sheetPiecesBeyondTheCap();
    void listsThatAreNoFiles();
    void projectsThatAreNoFiles_data();
    void projectsThatAreNoFiles();
    void damagedProjectsSayWhyInRussian_data();
    void damagedProjectsSayWhyInRussian();
};

// A relationship's target that climbs out of the package is refused, not
// followed (and never crashes the reader).
void TestHostileFiles::linksOutOfTheWorkbook_data() {
    QTest::addColumn<QString>("rels");
    QTest::addColumn<QString>("sheetRels");
    QTest::addColumn<QString>("message");
    const QString outside = QStringLiteral("за пределами книги — книга повреждена");
    QTest::newRow("workbook ..") << ".."
                                 << "worksheets/sheet1.xml" << outside;
    QTest::newRow("workbook ../xl") << "../xl/workbook.xml"
                                    << "worksheets/sheet1.xml" << outside;
    QTest::newRow("workbook ./..") << "./.."
                                   << "worksheets/sheet1.xml" << outside;
    QTest::newRow("workbook /..") << "/../workbook.xml"
                                  << "worksheets/sheet1.xml" << outside;
    QTest::newRow("workbook .") << "."
                                << "worksheets/sheet1.xml" << outside;
    QTest::newRow("sheet ../../..") << "xl/workbook.xml"
                                    << "../../../etc/passwd" << outside;
    // Inside the package, "xl/../xl/" is still the workbook: read as usual.
    QTest::newRow("climbs back in") << "xl/../xl/workbook.xml"
                                    << "../xl/worksheets/sheet1.xml"
                                    << "1 rows";
}

void TestHostileFiles::linksOutOfTheWorkbook() {
    QFETCH(QString, rels);
    QFETCH(QString, sheetRels);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = makeBook(dir, {.rels = quoted(rels),
                                        .sheetRels = quoted(sheetRels),
                                        .sheet = quoted(kHeaderRow + row(2)),
                                        .prologue = {}});
    const QString verdict = readList(path);
    QVERIFY2(verdict.contains(message), qPrintable(verdict));
}

// A sheet is read as it unpacks: blanks or text without end inside it stop
// the read at the cap, at the row where they stand, instead of being held.
void TestHostileFiles::sheetPiecesBeyondTheCap_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("prologue");
    QTest::addColumn<QString>("shared");
    QTest::addColumn<QString>("message");
    const QString head = quoted(kHeaderRow + row(2) + row(3));
    QTest::newRow("64 MB of blanks between rows")
        << QStringLiteral("[%1] + [' ' * (1 << 20)] * 64 + [%2]").arg(head, quoted(row(4)))
        << QString() << QString() << "лист «Лист1», строка 4: в разметке листа кусок длиннее 8 МБ";
    QTest::newRow("a 16 MB number in row 3")
        << QStringLiteral("[%1, '<row r=\"3\"><c r=\"A3\"><v>'] + ['9' * (1 << 20)] * 16 + "
                          "['</v></c></row>']")
               .arg(quoted(kHeaderRow + row(2)))
        << QString() << QString() << "лист «Лист1», строка 3: в разметке листа кусок длиннее 8 МБ";
    QTest::newRow("a cell longer than Excel's")
        << QStringLiteral("%1 + '<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>' + 'Ж' * "
                          "40000 + '</t></is></c></row>'")
               .arg(head)
        << QString() << QString() << "лист «Лист1», строка 3: в ячейке больше 32767 знаков";
    // The reader refuses entities that expand beyond its limit; the message
    // names the row that uses them, in Russian.
    const QString laughs = QStringLiteral(
        "'<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>'");
    QTest::newRow("entities without end in row 4")
        << QStringLiteral("%1 + '<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>&d;</t></is>"
                          "</c></row>'")
               .arg(head)
        << laughs << QString()
        << "лист «Лист1», строка 4: разметка листа повреждена (недопустимая или "
           "слишком длинная подстановка";
    // Millions of short shared strings are kept compactly, up to the cap of
    // the part's size.
    QTest::newRow("65 MB of shared strings")
        << head << QString()
        << QStringLiteral("['<sst>'] + ['<si><t>a</t></si>' * 65536] * 62 + ['</sst>']")
        << "часть книги xl/sharedStrings.xml распаковывается больше чем в 64 МБ";
    QTest::newRow("a shared string longer than Excel's")
        << head << QString()
        << QStringLiteral("'<sst><si><t>a</t></si><si><t>' + 'ы' * 40000 + "
                          "'</t></si></sst>'")
        << "в части книги xl/sharedStrings.xml строка 2 длиннее 32767 знаков";
}

void TestHostileFiles::sheetPiecesBeyondTheCap() {
    QFETCH(QString, body);
    QFETCH(QString, prologue);
    QFETCH(QString, shared);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path =
        makeBook(dir, {.rels = quoted(QStringLiteral("xl/workbook.xml")),
                       .sheetRels = quoted(QStringLiteral("worksheets/sheet1.xml")),
                       .sheet = body,
                       .prologue = prologue,
                       .shared = shared});
    const QString verdict = readList(path);
    QVERIFY2(verdict.contains(message), qPrintable(verdict));
}

// A list may come through a pipe (CSV text as it comes), never from a
// folder; a workbook needs a file to seek in.
void TestHostileFiles::listsThatAreNoFiles() {
    QTemporaryDir dir;
    QCOMPARE(readList(dir.path()), QStringLiteral("это папка, а не файл"));
    QCOMPARE(readList(dir.filePath(QStringLiteral("none.csv"))),
             QStringLiteral("нет такого файла или папки"));

    const QString book =
        makeBook(dir, {.rels = quoted(QStringLiteral("xl/workbook.xml")),
                       .sheetRels = quoted(QStringLiteral("worksheets/sheet1.xml")),
                       .sheet = quoted(kHeaderRow + row(2)),
                       .prologue = {}});
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess writer;
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("cat \"$0\" > \"$1\""), book, fifo});
    QVERIFY(writer.waitForStarted());
    QVERIFY(readList(fifo).startsWith(QStringLiteral("книгу Excel программа читает только из "
                                                     "файла, а не из канала или устройства")));
    writer.kill();
    writer.waitForFinished();
}

// A project is read whole, so only a regular file below the cap is read:
// a device, a pipe or a folder is refused before a byte is read.
void TestHostileFiles::projectsThatAreNoFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder") << "folder"
                            << "это папка, а не файл";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "это устройство, а не файл";
    QTest::newRow("pipe") << "fifo"
                          << "это канал, а не файл";
    QTest::newRow("huge") << "huge"
                          << "файл больше 32 МБ — столько программа не читает";
    QTest::newRow("missing") << "missing"
                             << "нет такого файла или папки";
}

void TestHostileFiles::projectsThatAreNoFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("p.talir"));
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"fifo") {
        // Nobody writes to it: a reader that opened it would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(33) << 20));
    } else if (kind != u"missing") {
        path = kind;
    }
    const talir::orders::ProjectFile project = talir::orders::readProjectFile(path, QLocale::c());
    QCOMPARE(project.error, message);
    std::vector<talir::orders::OpeningRow> rows;
    QString error;
    QVERIFY(!talir::orders::readProjectOpenings(path, QLocale::c(), rows, error));
    QCOMPARE(error, message);
}

void TestHostileFiles::damagedProjectsSayWhyInRussian_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("deep") << QByteArray(100000, '[') << "не JSON (слишком глубокая вложенность";
    QTest::newRow("cut") << QByteArray("{\"format\": \"talir-project\", \"openings\": [")
                         << "не JSON (текст обрывается, позиция";
    QTest::newRow("tail") << QByteArray("{} x") << "не JSON (лишний текст в конце, позиция 3)";
    QTest::newRow("csv") << QByteArray("mark;window;A;B;Q\n") << "не JSON (недопустимое значение";
}

void TestHostileFiles::damagedProjectsSayWhyInRussian() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString error = talir::orders::readProjectJson(text, QLocale::c()).error;
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
