// talir-calc --batch FILE -o OUT.pdf (or --format pdf): the order window's
// document, read back by poppler: the list and its order, then a sheet per
// composite opening, every page numbered over the whole; numbers in the
// notation of --locale; without a file to write to, nothing is written.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one run of the built binary: the exit status and everything it wrote to standard
// error; a status of -1 stands for a run that did not finish in time.
struct Ran {
    int status;
    QString err;
};

// Starts the executable named by TALIR_CALC_BINARY and waits up to 120 seconds; on a timeout it
// returns -1 with "timed out", so a later status check fails and prints that text. Standard output
// is not read.
Ran talirCalc(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TALIR_CALC_BINARY), arguments);
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("timed out")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Succeeds only if the file opens and every byte is written; a short write counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a poppler utility for up to 60 seconds without checking that it finished and returns only
// its standard output. A missing or failing tool gives an empty string, which then fails the
// caller's contains check.
QString tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A CSV header and four openings. The tests expect two of them, D5 and LD, to be composite, which
// gives the three-page document: a list page and two sheets.
const QByteArray kOpenings = "mark,window,A,B,Q\n"
                             "D5,PTD5,2500,600,200\n"
                             "LD,PTLD,2030,305,1000\n"
                             "one,PTD5,1000,1000,0\n"
                             "what,PTQ,1,2,3\n";

} // namespace

class TestBatchPdf : public QObject {
    Q_OBJECT
private slots:
    void written_data();
    void written();
    void nowhereToWrite();
    void projectCarriesItsHeader();
};

// The rows vary how PDF output is chosen: by the .pdf suffix, by --format with a non-pdf name, and
// by an upper-case .PDF suffix under ru_RU. The mass differs only in its decimal separator.
void TestBatchPdf::written_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("mass"); // of the ПТ-Д5 opening, in the locale's notation
    QTest::newRow("by the name") << QStringList{"--locale", "C"} << "order.pdf"
                                 << "9.3478";
    QTest::newRow("by --format") << QStringList{"--format", "pdf", "--locale", "C"} << "order.out"
                                 << "9.3478";
    QTest::newRow("Russian") << QStringList{"--locale", "ru_RU"} << "заказ.PDF"
                             << "9,3478";
}

void TestBatchPdf::written() {
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(QString, mass);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("openings.csv"));
    QVERIFY(writeFile(input, kOpenings));
    const QString pdf = dir.filePath(output);
    // The row's options go after -o, so the output path is set before --format or --locale.
    const Ran ran = talirCalc(QStringList{"--batch", input, "-o", pdf} + options);
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    // Even on success the summary of counted and composite openings goes to standard error.
    QVERIFY2(ran.err.contains(QStringLiteral("проемов 4, составных 2")), qPrintable(ran.err));
    // The list's page, then the sheets of the two composite openings.
    QVERIFY2(tool(QStringLiteral("pdfinfo"), {pdf})
                 .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
             qPrintable(tool(QStringLiteral("pdfinfo"), {pdf})));
    // simplified() folds line breaks into single spaces, so a phrase that pdftotext splits across
    // lines still matches.
    const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    for (const QString& expected :
         {QStringLiteral("ЗАКАЗ"), QStringLiteral("Проемов: 4, составных: 2."),
          QStringLiteral("Лист 1 из 3"), QStringLiteral("Лист 2 из 3"),
          QStringLiteral("Лист 3 из 3"), QStringLiteral("ТАЛИР ПТ-Д5, проем D5"),
          QStringLiteral("ТАЛИР ПТ-ЛД, проем LD"), mass})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + text));
}

// --format pdf without -o must fail with status 2 and name the missing -o in its message. The
// directory listing then proves that no file was created next to the input.
void TestBatchPdf::nowhereToWrite() {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("openings.csv"));
    QVERIFY(writeFile(input, kOpenings));
    const Ran ran = talirCalc({"--batch", input, "--format", "pdf"});
    QCOMPARE(ran.status, 2);
    QVERIFY2(ran.err.contains(QStringLiteral("-o ФАЙЛ.pdf")), qPrintable(ran.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"openings.csv"});
}

// A project's document has its header on every page, as the order window's.
void TestBatchPdf::projectCarriesItsHeader() {
    // The project holds the same D5, LD and one openings as the CSV without the unknown window,
    // and the test again expects three pages.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("building.talir"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "talir-project", "version": 1, "locale": "C",
        "header": {"object": "Поликлиника, корпус 2", "customer": "АО «Стройинвест»",
                   "number": "КП-118", "date": "", "engineer": "", "note": ""},
        "openings": [{"mark": "D5", "window": "PTD5", "a": "2500", "b": "600", "q": "200"},
                     {"mark": "LD", "window": "PTLD", "a": "2030", "b": "305", "q": "1000"},
                     {"mark": "one", "window": "PTD5", "a": "1000", "b": "1000", "q": "0"}]})");
    file.close();
    const QString pdf = dir.filePath(QStringLiteral("building.pdf"));
    const Ran ran = talirCalc({"--batch", input, "-o", pdf, "--locale", "C"});
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    // -f and -l limit pdftotext to a single page, so the header is checked on each of the three
    // pages rather than anywhere in the document.
    for (int page = 1; page <= 3; ++page) {
        const QString n = QString::number(page);
        const QString text =
            tool(QStringLiteral("pdftotext"), {"-f", n, "-l", n, pdf, QStringLiteral("-")})
                .simplified();
        for (const QString& expected :
             {QStringLiteral("Объект: Поликлиника, корпус 2"),
              QStringLiteral("Заказчик: АО «Стройинвест»"), QStringLiteral("№ КП-118"),
              QStringLiteral("Лист %1 из 3").arg(page)})
            QVERIFY2(text.contains(expected),
                     qPrintable(expected + QStringLiteral(" not on ") + text));
    }
}

QTEST_MAIN(TestBatchPdf)
#include "test_batchpdf.moc"
