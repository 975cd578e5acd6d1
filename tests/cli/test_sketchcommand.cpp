// talir-calc --sketch and --sheet: the sketch of the calculation, and the
// order sheet of the opening, written to a file and read back by a reader
// of its format, beside the unchanged output.
#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// Outcome of one run of the binary: the exit code and both streams decoded as UTF-8. A run that
// times out gets status -1 and the text "did not finish", so any comparison of its status fails.
struct Run {
    int status;
    QString out;
    QString err;
};

// Starts the program at the path the build gives as TALIR_CALC_BINARY and waits up to 60 seconds.
// It returns the exit code only after the process has finished.
Run talirCalc(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TALIR_CALC_BINARY), arguments);
    if (!process.waitForFinished(60000))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// ПТ-Д5 2500 x 600: A1 1277.5, B1 654.5, the part 1220 x 597.
const QStringList kExample = {"PTD5", "2500", "600", "200"};
// The four figures that the comment above kExample names. The pdf test looks for each of them
// anywhere in the page. The dxf test demands exactly these texts, in this order.
const QStringList kSizes = {"1277.5", "654.5", "1220", "597"};
} // namespace

class TestSketchCommand : public QObject {
    Q_OBJECT
private slots:
    void pdf();
    void svg();
    void png();
    void dxf();
    void outputUnchanged();
    void nothingWritten_data();
    void nothingWritten();
    void sheet_data();
    void sheet();
    void noSheet_data();
    void noSheet();
};

// The file name holds Cyrillic letters, a space and an extra dot, so the program must take the
// format from the last suffix and write to such a path. pdftotext is called with "-" so the page
// text comes back on standard output, and "-layout" keeps figures on their lines. Each of the four
// sizes must appear, along with a scale written as "1:" and digits.
void TestSketchCommand::pdf() {
    QTemporaryDir dir;
    const QString file = dir.filePath("ПТ-Д5 1223x600.pdf");
    const Run run = talirCalc(QStringList{"--sketch", file} + kExample);
    QCOMPARE(run.status, 0);
    QProcess reader;
    reader.start("pdftotext", {"-layout", file, "-"});
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString& size : kSizes)
        QVERIFY2(text.contains(size), qPrintable(size + " missing in\n" + text));
    QVERIFY(text.contains(QRegularExpression("1:\\d+")));
}

// Reads only as far as the first start element, which must be the svg root, and checks that its
// width and height are given in millimetres. The loop then reads the file to its end, so that
// malformed XML anywhere in it sets hasError.
void TestSketchCommand::svg() {
    QTemporaryDir dir;
    const QString file = dir.filePath("sketch.svg");
    QCOMPARE(talirCalc(QStringList{"--sketch", file} + kExample).status, 0);
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
    QVERIFY(xml.attributes().value("width").endsWith(QLatin1String("mm")));
    QVERIFY(xml.attributes().value("height").endsWith(QLatin1String("mm")));
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TestSketchCommand::png() {
    QTemporaryDir dir;
    const QString file = dir.filePath("sketch.png");
    QCOMPARE(talirCalc(QStringList{"--sketch", file} + kExample).status, 0);
    const QImage image(file);
    QVERIFY(!image.isNull());
    // 300 dpi is 300 / 0.0254 = 11811.02 dots per metre. The file stores a whole number, so a
    // difference of one is allowed.
    QVERIFY(qAbs(image.dotsPerMeterX() - 11811) <= 1); // 300 dpi
}

// The DXF read by ezdxf: millimetres, the front view A1 x B1 at the
// origin, the window's four texts.
void TestSketchCommand::dxf() {
    // A Python script, found at the path the build gives as SKETCH_DXF_FACTS, reads the file and
    // prints JSON with "insunits", "rectangles" and "texts". The front view must be one of the
    // rectangles, exactly [0, 0, 1277.5, 654.5]. The texts are trimmed and compared in order with
    // kSizes.
    QTemporaryDir dir;
    const QString file = dir.filePath("ПТ-Д5 1223x600.dxf");
    QCOMPARE(talirCalc(QStringList{"--sketch", file} + kExample).status, 0);
    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(SKETCH_DXF_FACTS), file});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject facts = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(facts["insunits"].toInt(), 4);
    QVERIFY(facts["rectangles"].toArray().contains(QJsonArray{0.0, 0.0, 1277.5, 654.5}));
    QStringList texts;
    for (const QJsonValue& text : facts["texts"].toArray())
        texts.append(text["text"].toString().trimmed());
    QCOMPARE(texts, kSizes);
}

// The plain and JSON outputs stay what they are without --sketch.
void TestSketchCommand::outputUnchanged() {
    // The check runs twice: once with no options and once with --json. Each time, standard output
    // with --sketch must equal standard output without it. Both runs write the same a.pdf; only
    // the run with the sketch has its status checked.
    QTemporaryDir dir;
    for (const QStringList& options : {QStringList{}, QStringList{"--json"}}) {
        const Run plain = talirCalc(options + kExample);
        const Run withSketch =
            talirCalc(options + QStringList{"--sketch", dir.filePath("a.pdf")} + kExample);
        QCOMPARE(withSketch.status, 0);
        QCOMPARE(withSketch.out, plain.out);
    }
}

// Status 1 rows are calculations that get no sketch, yet the outcome is still printed. The status
// 2 row is a valid opening whose file suffix the program refuses. Its message lists the four
// accepted kinds.
void TestSketchCommand::nothingWritten_data() {
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("not composite") << QStringList{"PTD5", "1000", "1000", "0"} << 1 << "нет эскиза";
    QTest::newRow("invalid") << QStringList{"PTD5", "abc", "1000", "0"} << 1 << "нет эскиза";
    QTest::newRow("ПТ-ЛД has no sketch window")
        << QStringList{"PTLD", "2030", "305", "0"} << 1 << "нет эскиза";
    QTest::newRow("a kind not written")
        << QStringList{"PTD5", "2500", "600", "200"} << 2 << ".pdf, .svg, .png или .dxf";
}

void TestSketchCommand::nothingWritten() {
    QFETCH(QStringList, call);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The expected status picks the suffix. The status 2 row writes to .dwg, and every other row
    // writes to .pdf.
    const QString file = dir.filePath(status == 2 ? "sketch.dwg" : "sketch.pdf");
    const Run run = talirCalc(QStringList{"--sketch", file} + call);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(file));
    if (status == 1)
        QVERIFY(!run.out.isEmpty()); // the outcome is still printed
    // Hidden files are listed too, so a temporary file left beside the output also fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// Each expected piece is searched for after simplified(), so line breaks and runs of blanks in the
// pdftotext output become single spaces. The ru_RU row passes "2500,0" with a comma, and the sheet
// must show it in that notation.
void TestSketchCommand::sheet_data() {
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<QStringList>("expected"); // on the page, blanks simplified
    // The products as the sheet names them, the figures in the locale's notation.
    QTest::newRow("ПТ-Д5") << kExample << QStringList{"ТАЛИР ПТ-Д5", "ТАЛИР ПТ-Д5 1223x600",
                                                      "0.3346",      "масштаб 1:20",
                                                      "1277.5",      "597",
                                                      "Лист 1 из 1"};
    QTest::newRow("ПТ-Д5, JSON") << QStringList{"--json"} + kExample
                                 << QStringList{"ТАЛИР ПТ-Д5 1223x600"};
    QTest::newRow("sub-type, another locale")
        << QStringList{"--locale", "ru_RU", "--sub", "PTF", "2500,0", "600", "200"}
        << QStringList{"ТАЛИР ПТ-Ф1", "2500,0", "ТАЛИР ПТ-Ф1 806x600",
                       "Эскиз секции ПТ-Ф1 806x600, масштаб 1:"};
    QTest::newRow("ПТ-ЛД") << QStringList{"PTLD", "2030", "305", "1000"}
                           << QStringList{"ТАЛИР ПТ-ЛД", "ТАЛИР ПТ-ЛД1 525x300", "1x1000 мм",
                                          "5.5353"};
}

// The binary runs twice, once with --sheet and once with the bare call, and the printed outcomes
// must match. Standard error must not contain "talir-calc", so the program reports nothing of its
// own.
void TestSketchCommand::sheet() {
    QFETCH(QStringList, call);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("лист.pdf");
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    const Run run = talirCalc(QStringList{"--sheet", file} + call);
    QCOMPARE(run.status, 0);
    QVERIFY2(!run.err.contains("talir-calc"), qPrintable(run.err));
    // The printed outcome is the one without --sheet.
    QCOMPARE(run.out, talirCalc(call).out);
    QProcess reader;
    reader.start("pdftotext", {file, "-"});
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    // A sheet written just before midnight may carry yesterday's date.
    QVERIFY2(text.contains(today) ||
                 text.contains(QDate::currentDate().addDays(-1).toString("dd.MM.yyyy")),
             qPrintable(text));
    for (const QString& piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(piece + " missing in " + text));
}

// Status 1 rows are calculations for which no sheet is written. Status 2 rows refuse the name
// itself: a suffix other than .pdf, or a folder that does not exist.
void TestSketchCommand::noSheet_data() {
    QTest::addColumn<QStringList>("call");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("not composite") << QStringList{"PTD5", "1000", "1000", "0"} << "sheet.pdf" << 1
                                   << "решетка не составная; бланк заказа в";
    QTest::newRow("invalid") << QStringList{"PTLD", "2029", "305", "0"} << "sheet.pdf" << 1
                             << "не записан";
    QTest::newRow("not a PDF") << kExample << "sheet.png" << 2 << "--sheet записывает файл .pdf";
    QTest::newRow("no such folder")
        << kExample << "missing/sheet.pdf" << 2 << "не удалось записать";
}

void TestSketchCommand::noSheet() {
    QFETCH(QStringList, call);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Run run = talirCalc(QStringList{"--sheet", dir.filePath(name)} + call);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // The temporary folder must stay empty, including hidden files and folders. In the "no such
    // folder" row, this also shows that the missing folder was not created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestSketchCommand)
#include "test_sketchcommand.moc"
