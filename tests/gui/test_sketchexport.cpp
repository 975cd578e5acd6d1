// A sketch written to a file, read back by readers of the format: an XML
// parser for SVG, pdftotext for PDF, Qt's image reader for PNG.
#include "drawings/sketchexport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace talir::drawings;

namespace {

// Builds the sheet for the named sketch at two columns by one row, with the opening 54.5 mm
// smaller than the overall size each way. For 1277.5 x 654.5 the opening is 1223 x 600. The name
// is read as Latin-1, and the sheet's sketch is null when findSketch does not know it.
SketchSheet sheetFor(const char* name, double a1, double b1, double a, double b) {
    SketchSheet sheet;
    sheet.sketch = findSketch(QString::fromLatin1(name));
    sheet.section = {.overallWidth = a1,
                     .overallHeight = b1,
                     .width = a1 - 54.5,
                     .height = b1 - 54.5,
                     .partWidth = a,
                     .partHeight = b,
                     .columns = 2,
                     .rows = 1};
    // The texts carry one decimal, so 1220 becomes "1220.0". The two overall sizes get a leading
    // space, and the checks below trim it off before searching.
    const auto text = [](double x) { return QString::number(x, 'f', 1); };
    sheet.texts = {" " + text(a1), " " + text(b1), text(a), text(b)};
    return sheet;
}

} // namespace

class TestSketchExport : public QObject {
    Q_OBJECT

private slots:
    // Only the overall sizes vary from row to row; the part sizes are derived from them. The rows
    // cover a wide sheet, a very flat one, a very tall one and a small square one.
    void files_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("A1");
        QTest::addColumn<double>("B1");
        QTest::newRow("wide") << "EskizD5" << 1277.5 << 654.5;
        QTest::newRow("very flat") << "EskizD5" << 2054.5 << 154.5;
        QTest::newRow("very tall") << "EskizD5_1" << 154.5 << 2054.5;
        QTest::newRow("small") << "EskizJ_2" << 300.0 << 300.0;
    }
    void files() {
        QFETCH(QString, name);
        QFETCH(double, A1);
        QFETCH(double, B1);
        // Each part is 57.5 mm smaller than the overall size, so 1277.5 x 654.5 gives parts of
        // 1220 x 597.
        const SketchSheet sheet =
            sheetFor(name.toLatin1().constData(), A1, B1, A1 - 57.5, B1 - 57.5);
        QVERIFY(sheet.sketch);
        QTemporaryDir dir;
        QString error;

        // SVG: well-formed XML, its size in millimetres.
        const QString svg = dir.filePath("sketch.svg");
        // The format is picked from the extension of the path alone, so the same sheet is written
        // three times as SVG, PDF and PNG.
        QVERIFY2(writeSketch(svg, sheet, &error), qPrintable(error));
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svgFile);
        // The first start element read is the root, which has to be the svg element.
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
        const QString width = xml.attributes().value("width").toString();
        const QString height = xml.attributes().value("height").toString();
        QVERIFY2(width.endsWith("mm") && height.endsWith("mm"), qPrintable(width));
        // chopped(2) strips the "mm", which leaves a number that has to exceed 100 mm.
        QVERIFY(width.chopped(2).toDouble() > 100);
        // Reading on to the end is what makes a malformed element further down the file show up in
        // hasError; the parser reports only what it has read.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        // PDF: the four sizes and the scale as text.
        const QString pdf = dir.filePath("sketch.pdf");
        QVERIFY2(writeSketch(pdf, sheet, &error), qPrintable(error));
        QProcess reader;
        // "-" sends the text to standard output, and -layout keeps the words on their printed
        // lines.
        reader.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        for (const QString& size : sheet.texts)
            QVERIFY2(text.contains(size.trimmed()), qPrintable(size + " missing in\n" + text));
        // The scale is asked of the library, and the PDF has to print it as "1:N".
        const int scale = standardScale(sheet);
        QVERIFY(text.contains(QStringLiteral("1:%1").arg(scale)));
        // The drawing fits on the page at the scale: A1 / scale under 277 mm.
        QVERIFY(A1 / scale < 277 && B1 / scale < 170);

        // PNG: 300 dpi.
        const QString png = dir.filePath("sketch.png");
        QVERIFY2(writeSketch(png, sheet, &error), qPrintable(error));
        const QImage image(png);
        QVERIFY(!image.isNull());
        // dotsPerMeterX times 0.0254 gives dots per inch, and this must round to 300.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 300);
        // The sheet is 824 px at 96 dpi, so at 300 dpi it is qRound(2575.0) = 2575 px wide.
        QCOMPARE(image.width(), qRound(824 * 300 / 96.0)); // the 824 px sheet at 300 dpi
    }

    // The save dialog's filters: every kind once, each read back from the
    // extension it names, whatever its case.
    void formatsNameTheirKinds() {
        // The kinds seen so far, so that a format listed twice fails on its own filter.
        QList<SketchFileKind> kinds;
        for (const SketchFileFormat& format : sketchFileFormats()) {
            QVERIFY2(!kinds.contains(format.kind), qPrintable(format.filter));
            kinds << format.kind;
            QCOMPARE(sketchFileKind("sketch." + format.extension), format.kind);
            QCOMPARE(sketchFileKind("SKETCH." + format.extension.toUpper()), format.kind);
            QVERIFY2(format.filter.endsWith(" (*." + format.extension + ")"),
                     qPrintable(format.filter));
        }
        // Whatever else is listed, PDF has to be one of the choices.
        QVERIFY(kinds.contains(SketchFileKind::Pdf));
    }

    void errors() {
        const SketchSheet sheet = sheetFor("EskizD5", 1277.5, 654.5, 1220, 597);
        QString error;
        // An extension that names no format is refused before anything is written, and the message
        // says why.
        QVERIFY(!writeSketch(QStringLiteral("/tmp/sketch.doc"), sheet, &error));
        QVERIFY(error.contains(QStringLiteral("неизвестный вид файла")));
        QVERIFY(!writeSketch(QStringLiteral("/nonexistent-dir/sketch.pdf"), sheet, &error));
        QVERIFY(!error.isEmpty());
        // The failed write must not leave even a partial file behind.
        QVERIFY(!QFile::exists(QStringLiteral("/nonexistent-dir/sketch.pdf")));
    }
};

QTEST_MAIN(TestSketchExport)
#include "test_sketchexport.moc"
