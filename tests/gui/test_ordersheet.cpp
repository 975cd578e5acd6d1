// The order sheet of one opening as a PDF, read back by poppler's
// pdftotext and pdfinfo: one A4 page with the type, the date, the inputs,
// the order lines, the figures, the four sizes of the sketch and its scale,
// or the widths of a ПТ-ЛД strip.
#include "drawings/ordersheet.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using talir::orders::Opening;
using talir::orders::OpeningRow;

namespace {

OpeningRow calculated(const QStringList& f) {
    const Opening opening{.line = 1,
                          .mark = QStringLiteral("101-3"),
                          .window = f[0],
                          .a = f[1],
                          .b = f[2],
                          .q = f[3],
                          .sub = f.value(4)};
    return talir::orders::calculate(opening, QLocale(QStringLiteral("en_US")));
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QDate kDate(2026, 3, 1);

} // namespace

class TestOrderSheet : public QObject {
    Q_OBJECT
private slots:
    void sheet_data();
    void sheet();
    void noSheet_data();
    void noSheet();
    void unwritableFile();
    void anyPage_data();
    void anyPage();
};

void TestOrderSheet::sheet_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QStringList>("expected"); // on the page, blanks simplified
    QTest::addColumn<QStringList>("absent");
    // Texts side by side on one line of the page, as over a drawing.
    QTest::addColumn<QString>("row");
    // The standard scales follow from the page: 1:10 would draw the
    // 1277.5 mm section with its side view wider than the 180 mm text width.
    QTest::newRow("wide ПТ-Д5") << QStringList{"PTD5", "2500", "600", "200"}
                                << QStringList{"ТАЛИР ПТ-Д5 проем 101-3",
                                               "01.03.2026",
                                               "2500",
                                               "600",
                                               "200",
                                               "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.",
                                               "Горизонтальный размер (A1) : А1= 1277.5 мм.",
                                               "Fc.c.= 0.3346",
                                               "Fc.c.общ= 0.6692",
                                               "m= 4.6739",
                                               "Δp= 0.0083",
                                               "*Габаритные размеры решеток являются СПРАВОЧНЫМИ.",
                                               "масштаб 1:20",
                                               "1277.5",
                                               "654.5",
                                               "1220",
                                               "597"}
                                << QStringList{"Дальнобойность"} << QString();
    QTest::newRow("tall ПТ-Д5") << QStringList{"PTD5", "600", "2500", "300"}
                                << QStringList{"Решетка ТАЛИР ПТ-Д5 600x 1223 - 2 шт.",
                                               "масштаб 1:20",
                                               "654.5",
                                               "1277.5",
                                               "597",
                                               "1220"}
                                << QStringList{} << QString();
    QTest::newRow("small ПТ-Ж, jet throw") << QStringList{"PTJ", "1200", "400", "100"}
                                           << QStringList{"Решетка ТАЛИР ПТ-Ж 575x 400 - 2 шт.",
                                                          "L02= 1.0215",
                                                          "Дальнобойность струи, м",
                                                          "масштаб 1:10",
                                                          "625",
                                                          "450",
                                                          "565",
                                                          "390"}
                                           << QStringList{} << QString();
    QTest::newRow("ПТ-Д5, Q = 0") << QStringList{"PTD5", "2500", "600", "0"}
                                  << QStringList{"m= 4.6739", "масштаб 1:20"}
                                  << QStringList{"Падение", "Δp"} << QString();
    QTest::newRow("ПТ-ЛД, unequal ends")
        << QStringList{"PTLD", "2030", "305", "1000"}
        << QStringList{"ТАЛИР ПТ-ЛД проем 101-3",
                       "Решетка ТАЛИР ПТ-ЛД2 1000x 300 - 1 шт.",
                       "Решетка ТАЛИР ПТ-ЛД1 500x 300 - 1 шт.",
                       "Решетка ТАЛИР ПТ-ЛД1 525x 300 - 1 шт.",
                       "Fс.с.= 0.2352",
                       "Fс.с.об.=0.474",
                       "L0,2= 5.5353",
                       "2030"}
        << QStringList{"СПРАВОЧНЫМИ", "масштаб"} << "500 1x1000 мм 525";
    QTest::newRow("long ПТ-ЛД, broken")
        << QStringList{"PTLD", "12000", "505", "3000"}
        << QStringList{"Решетка ТАЛИР ПТ-ЛД2 1000x 500 - 11 шт.", "12000"} << QStringList{}
        << "475 11x1000 мм 500";
}

void TestOrderSheet::sheet() {
    QFETCH(QStringList, opening);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(talir::drawings::writeOrderSheetPdf(path, calculated(opening), kDate, &error),
             qPrintable(error));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
             qPrintable(info));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    for (const QString& piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in ") + text));
    for (const QString& piece : absent)
        QVERIFY2(!text.contains(piece), qPrintable(piece + QStringLiteral(" in ") + text));
    QFETCH(QString, row);
    if (row.isEmpty())
        return;
    const QStringList lines =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(u'\n');
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [&row](const QString& line) { return line.simplified() == row; }),
             qPrintable(row));
}

void TestOrderSheet::noSheet_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::newRow("invalid") << QStringList{"PTD5", "x", "600", "200"};
    QTest::newRow("not composite") << QStringList{"PTD5", "500", "600", "200"};
    QTest::newRow("ПТ-ЛД invalid") << QStringList{"PTLD", "2029", "305", "0"};
    QTest::newRow("unknown window") << QStringList{"PTZ", "2500", "600", "200"};
}

void TestOrderSheet::noSheet() {
    QFETCH(QStringList, opening);
    QTemporaryDir dir;
    // A file already there stays as it was.
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    QString error;
    QVERIFY(!talir::drawings::writeOrderSheetPdf(path, calculated(opening), kDate, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

void TestOrderSheet::unwritableFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no such folder/sheet.pdf"));
    QString error;
    QVERIFY(!talir::drawings::writeOrderSheetPdf(path, calculated({"PTD5", "2500", "600", "200"}),
                                                 kDate, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

// A printer's page of any size, even one too small for the sheet, gets
// what fits; a row without a composite result leaves the page blank.
void TestOrderSheet::anyPage_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("painted");
    const QStringList wide{"PTD5", "2500", "600", "200"};
    const QStringList strip{"PTLD", "2030", "305", "1000"};
    QTest::newRow("A4 at 100 dpi") << wide << QSize(827, 1169) << true;
    QTest::newRow("landscape") << wide << QSize(1169, 827) << true;
    QTest::newRow("short page") << wide << QSize(827, 300) << true;
    QTest::newRow("strip on a short page") << strip << QSize(827, 250) << true;
    QTest::newRow("tiny page") << strip << QSize(8, 8) << true;
    QTest::newRow("not composite")
        << QStringList{"PTD5", "500", "600", "200"} << QSize(827, 1169) << false;
}

void TestOrderSheet::anyPage() {
    QFETCH(QStringList, opening);
    QFETCH(QSize, page);
    QFETCH(bool, painted);
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        talir::drawings::paintOrderSheet(painter, QRectF(image.rect()), calculated(opening), kDate);
    }
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != qRgb(255, 255, 255);
    QCOMPARE(inked, painted);
}

QTEST_MAIN(TestOrderSheet)
#include "test_ordersheet.moc"
