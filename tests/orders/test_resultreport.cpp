/*
 * Checks the report built from one calculated opening, and its text and HTML forms, against what
 * the calculation window shows. Each data row gives a window kind with A, B, Q and a sub flag,
 * runs it through calculate in an en_US locale and passes the row to resultReport. The report test
 * compares every part of the report with literal strings. The html test rebuilds the expected
 * table rows from that same report and reads the HTML with QXmlStreamReader, so the markup must be
 * well-formed XML. The noReport rows give openings for which resultReport yields nothing.
 */
#include "orders/resultreport.h"

#include <QTest>
#include <QXmlStreamReader>

// The report of one calculation: the window's title, inputs, order lines and
// the figures it shows, in its reading order, with the window's captions;
// as text and as an HTML table that a real XML reader takes apart.

using talir::orders::Opening;
using talir::orders::OpeningRow;
using talir::orders::ReportLine;
using talir::orders::ResultReport;

namespace {

OpeningRow calculated(const QString& window, const QString& a, const QString& b, const QString& q,
                      const QString& sub = {}) {
    const Opening opening{.line = 1,
                          .mark = QStringLiteral("101-3"),
                          .window = window,
                          .a = a,
                          .b = b,
                          .q = q,
                          .sub = sub};
    // The en_US locale reads the typed A, B and Q with a decimal point, so "2500" and "200" parse
    // as plain numbers.
    return talir::orders::calculate(opening, QLocale(QStringLiteral("en_US")));
}

// Flattens each report line to "caption|value|unit", so a failing comparison prints the whole
// line; for example kMass, "m=  4.8962" and "кг" become kMass + "|m=  4.8962|кг".
QStringList joined(const std::vector<ReportLine>& lines) {
    QStringList texts;
    for (const ReportLine& line : lines)
        texts << line.caption + u'|' + line.value + u'|' + line.unit;
    return texts;
}

// The rows of an HTML table as the cells' texts.
std::vector<QStringList> tableCells(const QString& html, QString* error) {
    // Each tr opens a new row and each td or th adds its text to the last row, so cells before any
    // tr are dropped. readElementText's default mode raises an error on a child element, so a cell
    // holding unescaped markup fails the read instead of passing silently.
    std::vector<QStringList> rows;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"tr")
            rows.emplace_back();
        else if ((xml.name() == u"td" || xml.name() == u"th") && !rows.empty())
            rows.back() << xml.readElementText();
    }
    // The error is written only on failure; callers start from an empty string and check isEmpty.
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}

// Captions shared by the grille rows; kSizes appears twice in each row, once for A1 and once for
// B1.
const QString kFootnote = QStringLiteral("*Габаритные размеры решеток являются СПРАВОЧНЫМИ.");
const QString kSizes = QStringLiteral("Габаритные размеры*  :");
const QString kFcc = QStringLiteral("Площадь свободного сечения решетки, м.кв.");
const QString kSo = QStringLiteral("Общая площадь свободного сечения, м.кв");
const QString kMass = QStringLiteral("Масса одной решетки, кг :");
const QString kPressure = QStringLiteral("Падение давления, Па :");
const QString kThrow = QStringLiteral("Дальнобойность струи, м");
// These two end in " — ", and each strip row appends the product's name and size to make the
// caption.
const QString kLdArea = QStringLiteral("Площадь свободного сечения одного изделия, м.кв — ");
const QString kLdMass = QStringLiteral("Масса одного изделия, кг — ");

} // namespace

// html_data reuses report_data, so the HTML check runs over every row the text check does.
class TestResultReport : public QObject {
    Q_OBJECT
private slots:
    void report_data();
    void report();
    void html_data() { report_data(); }
    void html();
    void textReadsAsThePanel();
    void htmlEscapes();
    void noReport_data();
    void noReport();
};

void TestResultReport::report_data() {
    // The five entries are read by index 0 to 4 in report and html, in the order window, A, B, Q,
    // sub.
    QTest::addColumn<QStringList>("opening"); // window A B Q sub
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileStem");
    QTest::addColumn<QString>("firstInput"); // its caption
    QTest::addColumn<QString>("orderHeading");
    QTest::addColumn<QStringList>("orderLines");
    // Each entry is one figure, flattened as joined flattens it.
    QTest::addColumn<QStringList>("figures"); // caption|value|unit
    QTest::addColumn<QString>("footnote");

    const QString openingA = QStringLiteral("Размер строительного проема по горизонтали (A), мм");
    const QString mountingA = QStringLiteral("Посадочный размер решетки по горизонтали (A), мм");
    const QString order = QStringLiteral("НЕОБХОДИМО ЗАКАЗАТЬ");
    // ПТ-Л's first input is captioned with the mounting size, not the opening size, and its
    // figures end with pressure and jet throw.
    QTest::newRow("jet throw: ПТ-Л")
        << QStringList{"PTL", "2500", "600", "200", ""} << "ТАЛИР ПТ-Л"
        << "ПТ-Л 1226x600" << mountingA << order
        << QStringList{"Решетка ТАЛИР ПТ-Л 1226x 600 - 2 шт."}
        << QStringList{kSizes + "|Горизонтальный размер (A1) : А1= 1273.5 мм.|мм",
                       kSizes + "|Вертикальный размер (В1) : В1= 657.5 мм.|мм",
                       kFcc + "|Fc.c.= 0.5798|м²",
                       kSo + "|Fc.c.общ=  1.1596|м²",
                       kMass + "|m=  4.8962|кг",
                       kPressure + "|Δp= 0.0009|Па",
                       kThrow + "|L02=0.7079|м"}
        << kFootnote;
    // ПТ-Д5 has no jet-throw row at all.
    QTest::newRow("no jet throw: ПТ-Д5")
        << QStringList{"PTD5", "2500", "600", "200", ""} << "ТАЛИР ПТ-Д5"
        << "ПТ-Д5 1223x600" << openingA << order
        << QStringList{"Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт."}
        << QStringList{kSizes + "|Горизонтальный размер (A1) : А1= 1277.5 мм.|мм",
                       kSizes + "|Вертикальный размер (В1) : В1= 654.5 мм.|мм",
                       kFcc + "|Fc.c.= 0.3346|м²",
                       kSo + "|Fc.c.общ= 0.6692|м²",
                       kMass + "|m=  4.6739|кг",
                       kPressure + "|Δp= 0.0083|Па"}
        << kFootnote;
    // Same opening as the first row with Q at 0: sizes, areas and mass are unchanged, but the
    // pressure and throw lines are gone, so the figures shrink from seven to five.
    QTest::newRow("Q = 0: no pressure, no throw")
        << QStringList{"PTL", "2500", "600", "0", ""} << "ТАЛИР ПТ-Л"
        << "ПТ-Л 1226x600" << mountingA << order
        << QStringList{"Решетка ТАЛИР ПТ-Л 1226x 600 - 2 шт."}
        << QStringList{kSizes + "|Горизонтальный размер (A1) : А1= 1273.5 мм.|мм",
                       kSizes + "|Вертикальный размер (В1) : В1= 657.5 мм.|мм",
                       kFcc + "|Fc.c.= 0.5798|м²", kSo + "|Fc.c.общ=  1.1596|м²",
                       kMass + "|m=  4.8962|кг"}
        << kFootnote;
    // A sub of "1" gives the ПТ-Ф1 title and stem, and this opening orders three grilles instead
    // of two.
    QTest::newRow("sub-type ticked: ПТ-Ф1")
        << QStringList{"PTF", "2500", "600", "200", "1"} << "ТАЛИР ПТ-Ф1"
        << "ПТ-Ф1 806x600" << openingA << order
        << QStringList{"Решетка ТАЛИР ПТ-Ф1 806x 600 - 3 шт."}
        << QStringList{kSizes + "|Горизонтальный размер (A1) : А1= 846.5 мм.|мм",
                       kSizes + "|Вертикальный размер (В1) : В1= 640.5 мм.|мм",
                       kFcc + "|Fc.c.= 0.1507|м²",
                       kSo + "|Fc.c.общ= 0.4521|м²",
                       kMass + "|m=  1.9111|кг",
                       kPressure + "|Δp= 0.0062|Па",
                       kThrow + "|L02= 1.1337|м"}
        << kFootnote;
    // The mesh twin is named as its window names it; its order line reads ПТ-Д6.
    QTest::newRow("ПТ-Д6 с сеткой")
        << QStringList{"PTD6set", "2500", "600", "200", ""} << "ТАЛИР ПТ-Д6 с сеткой"
        << "ПТ-Д6 с сеткой 1210x600" << openingA << order
        << QStringList{"Решетка ТАЛИР ПТ-Д6 1210x 600 - 2 шт."}
        << QStringList{kSizes + "|Горизонтальный размер (A1) : А1= 1289.5 мм.|мм",
                       kSizes + "|Вертикальный размер (В1) : В1= 679.5 мм.|мм",
                       kFcc + "|Fc.c.= 0.2648|м²",
                       kSo + "|Fc.c.общ= 0.5296|м²",
                       kMass + "|m=  7.342|кг",
                       kPressure + "|Δp= 0.0132|Па"}
        << kFootnote;
    // The strip window's own captions, "Fс.с." with Cyrillic с, a row per
    // product, no footnote.
    const QString length = QStringLiteral("Размер строительного проема по горизонтали , мм");
    // The strip window's heading, which differs in case and punctuation from the grille heading.
    const QString stripOrder = QStringLiteral("Необходимо заказать:");
    // Three order lines, then an area line and a mass line per product, then the totals; the total
    // area 0.474 is the sum 0.2352 + 0.1164 + 0.1224.
    QTest::newRow("ПТ-ЛД, unequal ends")
        << QStringList{"PTLD", "2030", "305", "1000", ""} << "ТАЛИР ПТ-ЛД"
        << "ПТ-ЛД 2030x300" << length << stripOrder
        << QStringList{"Решетка ТАЛИР ПТ-ЛД2 1000x 300 -  1 шт.",
                       "Решетка ТАЛИР ПТ-ЛД1 500x 300 -  1 шт.",
                       "Решетка ТАЛИР ПТ-ЛД1 525x 300 -  1 шт."}
        << QStringList{kLdArea + "ПТ-ЛД2 1000x300|Fс.с.= 0.2352|м²",
                       kLdMass + "ПТ-ЛД2 1000x300|m=  3.5165|кг",
                       kLdArea + "ПТ-ЛД1 500x300|Fс.с.= 0.1164|м²",
                       kLdMass + "ПТ-ЛД1 500x300|m=  1.8927|кг",
                       kLdArea + "ПТ-ЛД1 525x300|Fс.с.= 0.1224|м²",
                       kLdMass + "ПТ-ЛД1 525x300|m=  1.9687|кг",
                       "Общая площадь свободного сечения, м.кв|Fс.с.об.=0.474|м²",
                       "Падение давления, Па :|Δp= 0.2205|Па",
                       "Дальнобойность струи, м :|L0,2= 5.5353|м"}
        << QString();
    // The two end pieces match, so they share one order line of 2. Q at 0 leaves only the total
    // area, 5 × 0.317 + 2 × 0.0863 = 1.7576.
    QTest::newRow("ПТ-ЛД, equal ends, Q = 0")
        << QStringList{"PTLD", "5555", "405", "0", ""} << "ТАЛИР ПТ-ЛД"
        << "ПТ-ЛД 5555x400" << length << stripOrder
        << QStringList{"Решетка ТАЛИР ПТ-ЛД2 1000x 400 -  5 шт.",
                       "Решетка ТАЛИР ПТ-ЛД1 275x 400 -  2 шт."}
        << QStringList{kLdArea + "ПТ-ЛД2 1000x400|Fс.с.= 0.317|м²",
                       kLdMass + "ПТ-ЛД2 1000x400|m=  4.6089|кг",
                       kLdArea + "ПТ-ЛД1 275x400|Fс.с.= 0.0863|м²",
                       kLdMass + "ПТ-ЛД1 275x400|m=  1.4397|кг",
                       "Общая площадь свободного сечения, м.кв|Fс.с.об.= 1.7576|м²"}
        << QString();
}

void TestResultReport::report() {
    QFETCH(QStringList, opening);
    const auto report = talir::orders::resultReport(
        calculated(opening[0], opening[1], opening[2], opening[3], opening[4]));
    // QVERIFY ends the row before the report is dereferenced.
    QVERIFY(report);
    QTEST(report->title, "title");
    QTEST(report->fileStem, "fileStem");
    // Exactly A, B and Q; the indexed reads below rely on this count.
    QCOMPARE(report->inputs.size(), std::size_t(3));
    QTEST(report->inputs[0].caption, "firstInput");
    // The caption keeps the window's "м3/ч", while the unit field below carries "м³/ч".
    QCOMPARE(report->inputs[2].caption, QStringLiteral("Расход воздуха (Q), м3/ч"));
    // The inputs as typed, with their units.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(report->inputs[i].value, opening[i + 1]);
    // The values were compared with the typed strings just above, unreformatted, so "0" stays "0".
    QCOMPARE(report->inputs[0].unit, QStringLiteral("мм"));
    QCOMPARE(report->inputs[1].unit, QStringLiteral("мм"));
    QCOMPARE(report->inputs[2].unit, QStringLiteral("м³/ч"));
    QTEST(report->orderHeading, "orderHeading");
    QTEST(report->orderLines, "orderLines");
    QTEST(joined(report->figures), "figures");
    // Strip rows expect an empty footnote.
    QTEST(report->footnote, "footnote");
}

void TestResultReport::html() {
    QFETCH(QStringList, opening);
    const auto report = talir::orders::resultReport(
        calculated(opening[0], opening[1], opening[2], opening[3], opening[4]));
    QVERIFY(report);
    QString error;
    // reportHtml's output goes straight to the XML reader, so any markup error appears in error.
    const std::vector<QStringList> rows = tableCells(talir::orders::reportHtml(*report), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The title, the inputs, the order heading and lines, the figures, the
    // footnote: a row each, three cells where there are caption, value, unit.
    std::vector<QStringList> expected{{report->title}};
    // Expected rows follow the report's own order; inputs and figures become three cells, title,
    // heading and order lines one cell.
    for (const ReportLine& line : report->inputs)
        expected.push_back({line.caption, line.value, line.unit});
    expected.push_back({report->orderHeading});
    for (const QString& line : report->orderLines)
        expected.push_back({line});
    for (const ReportLine& line : report->figures)
        expected.push_back({line.caption, line.value, line.unit});
    // An empty footnote adds no row, so the strip tables end with their totals.
    if (!report->footnote.isEmpty())
        expected.push_back({report->footnote});
    QCOMPARE(rows, expected);
}

// Q at 0 drops the pressure line; caption and value are joined by two spaces, with units left out.
void TestResultReport::textReadsAsThePanel() {
    const auto report =
        talir::orders::resultReport(calculated("PTD5", "2500", "600", "0", QString()));
    QVERIFY(report);
    // The text ends with a newline, so splitting it leaves a last empty string, which the expected
    // list includes.
    const QStringList lines = talir::orders::reportText(*report).split(u'\n');
    QCOMPARE(lines,
             (QStringList{"ТАЛИР ПТ-Д5", "Размер строительного проема по горизонтали (A), мм  2500",
                          "Размер строительного проема по вертикали (B), мм  600",
                          "Расход воздуха (Q), м3/ч  0", "НЕОБХОДИМО ЗАКАЗАТЬ",
                          "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.",
                          kSizes + "  Горизонтальный размер (A1) : А1= 1277.5 мм.",
                          kSizes + "  Вертикальный размер (В1) : В1= 654.5 мм.",
                          kFcc + "  Fc.c.= 0.3346", kSo + "  Fc.c.общ= 0.6692",
                          kMass + "  m=  4.6739", kFootnote, ""}));
}

// A hand-built report whose fields hold XML's special characters: unescaped, "<i>" or "</table>"
// would break the parse or cut the table, and every string must come back unchanged.
void TestResultReport::htmlEscapes() {
    ResultReport report;
    report.title = QStringLiteral("A & B <i>");
    // One input line with caption, value and unit.
    report.inputs = {{QStringLiteral("\"q\" < 1"), QStringLiteral("x > y"), QStringLiteral("'")}};
    report.orderHeading = QStringLiteral("</table>");
    // The two spaces must come back as written, so the cell text cannot be collapsed or carry an
    // entity the XML reader does not know.
    report.orderLines = {QStringLiteral("a  b")};
    QString error;
    const auto rows = tableCells(talir::orders::reportHtml(report), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, (std::vector<QStringList>{
                       {"A & B <i>"}, {"\"q\" < 1", "x > y", "'"}, {"</table>"}, {"a  b"}}));
}

// Four entries each, with sub left to its default; "ПТ-ЛД invalid" fails at A 2029 while the strip
// row above succeeds at 2030.
void TestResultReport::noReport_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::newRow("invalid") << QStringList{"PTD5", "abc", "600", "200"};
    QTest::newRow("negative flow") << QStringList{"PTL", "2500", "600", "-1"};
    QTest::newRow("not composite") << QStringList{"PTD5", "500", "600", "200"};
    QTest::newRow("ПТ-ЛД invalid") << QStringList{"PTLD", "2029", "305", "0"};
    QTest::newRow("unknown window") << QStringList{"PTX", "2500", "600", "200"};
}

void TestResultReport::noReport() {
    QFETCH(QStringList, opening);
    const OpeningRow row = calculated(opening[0], opening[1], opening[2], opening[3]);
    // Only the absence of a report is checked, not why.
    QVERIFY(!talir::orders::resultReport(row));
}

// Runs with a QCoreApplication only; nothing here draws.
QTEST_GUILESS_MAIN(TestResultReport)
#include "test_resultreport.moc"
