// The order sheet of one opening as a PDF, read back by poppler's
// pdftotext and pdfinfo: an A4 page with the title block (the project, the
// date, "Лист N из M"), the inputs, the products, each figure once with its
// caption, its value in the locale's notation and its unit, the four sizes
// of the sketch and its scale, or the widths of a ПТ-ЛД strip.
#include "drawings/ordersheet.h"
#include "pdfwarnings.h"
#include "toolreaders.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using talir::orders::Opening;
using talir::orders::OpeningRow;

namespace {

// Builds an Opening from a field list: window, A, B, Q and an optional fifth field (f.value(4)
// gives an empty string when the list has only four). The mark 101-3 is fixed, and the expected
// lines "проем 101-3" depend on it.
OpeningRow calculated(const QStringList& f,
                      const QLocale& locale = QLocale(QStringLiteral("en_US"))) {
    const Opening opening{.line = 1,
                          .mark = QStringLiteral("101-3"),
                          .window = f[0],
                          .a = f[1],
                          .b = f[2],
                          .q = f[3],
                          .sub = f.value(4)};
    return talir::orders::calculate(opening, locale);
}

// The date that the title block prints and that sheet() looks for.
const QDate kDate(2026, 3, 1);
const QLocale kEnglish(QStringLiteral("en_US"));

// Succeeds only if the writer succeeds and qpdfProblems then reports nothing; on a writer failure
// the writer's message stays in error, and otherwise error is replaced by qpdf's report.
bool writeSheet(const QString& path, const OpeningRow& row, QString* error,
                const talir::orders::ProjectHeader& project = {},
                const QLocale& locale = kEnglish) {
    if (!talir::drawings::writeOrderSheetPdf(path, row, project, locale, kDate, error))
        return false;
    *error = guitest::qpdfProblems(path);
    return error->isEmpty();
}

} // namespace

class TestOrderSheet : public QObject {
    Q_OBJECT
private slots:
    // The PDF engine draws all a sheet paints.
    void init() { pdfwarnings::clear(); }
    // Fails the test if the PDF engine recorded any warning while it ran, and prints every
    // recorded warning.
    void cleanup() { QVERIFY2(pdfwarnings::none(), qPrintable(pdfwarnings::all())); }
    void sheet_data();
    void sheet();
    void noSheet_data();
    void noSheet();
    void unwritableFile();
    void drawnToScale_data();
    void drawnToScale();
    void anyPage_data();
    void anyPage();
    void longMark_data();
    void longMark();
};

void TestOrderSheet::sheet_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QString>("locale");
    // Lines of the page as pdftotext -layout reads them, blanks simplified.
    QTest::addColumn<QStringList>("lines");
    // Strings that must not appear anywhere in the page's plain text.
    QTest::addColumn<QStringList>("absent");
    // Written once above the drawing (the drawing writes its sizes again).
    QTest::addColumn<QString>("once");
    // The window's own texts and doubled units never reach the document.
    const QStringList windowTexts{"Горизонтальный размер (A1)", "Fc.c.=",     "m=", "мм.", "мм мм",
                                  "Габаритные размеры* :",      "СПРАВОЧНЫМИ"};
    // The standard scales follow from the page: 1:10 would draw the
    // 1277.5 mm section with its side view wider than the text width.
    QTest::newRow("wide ПТ-Д5")
        << QStringList{"PTD5", "2500", "600", "200"} << "en_US"
        << QStringList{"ТАЛИР ПТ-Д5, проем 101-3",
                       "Ширина строительного проема A 2500 мм",
                       "Высота строительного проема B 600 мм",
                       "Расход воздуха Q 200 м³/ч",
                       "ТАЛИР ПТ-Д5 1223x600 2 0.3346 4.6739 9.3478",
                       "Габаритный размер секции по горизонтали A1* 1277.5 мм",
                       "Габаритный размер секции по вертикали B1* 654.5 мм",
                       "Площадь живого сечения секции Fс.с. 0.3346 м²",
                       "Площадь живого сечения всех секций Fс.с.общ 0.6692 м²",
                       "Масса секции m 4.6739 кг",
                       "Масса всех секций 9.3478 кг",
                       "Потери давления Δp 0.0083 Па",
                       "Скорость воздуха в живом сечении v = Q / (3600 · "
                       "Fс.с.общ) 0.08 м/с",
                       "* Габаритные размеры секций справочные.",
                       "Эскиз секции ПТ-Д5 1223x600, масштаб 1:20"}
        << windowTexts + QStringList{"Дальнобойность"} << "1277.5";
    // In the Russian locale numbers use a decimal comma; the dotted forms are listed as absent, so
    // no figure is written in C notation.
    QTest::newRow("wide ПТ-Д5, Russian")
        << QStringList{"PTD5", "2500", "600", "200"} << "ru_RU"
        << QStringList{"ТАЛИР ПТ-Д5 1223x600 2 0,3346 4,6739 9,3478",
                       "Габаритный размер секции по горизонтали A1* 1277,5 мм",
                       "Потери давления Δp 0,0083 Па",
                       "Скорость воздуха в живом сечении v = Q / (3600 · "
                       "Fс.с.общ) 0,08 м/с"}
        << windowTexts + QStringList{"1277.5", "0.3346"} << "1277,5";
    // A small section is drawn at 1:10, and ПТ-Ж adds the jet throw line.
    QTest::newRow("small ПТ-Ж, jet throw")
        << QStringList{"PTJ", "1200", "400", "100"} << "en_US"
        << QStringList{"ТАЛИР ПТ-Ж 575x400 2 0.0696 1.3201 2.6402",
                       "Дальнобойность струи L0,2 (до скорости 0,2 м/с) 1.0215 м",
                       "Эскиз секции ПТ-Ж 575x400, масштаб 1:10"}
        << windowTexts << "625";
    // With Q = 0, the mass is still given but the pressure loss and velocity lines are left out.
    QTest::newRow("ПТ-Д5, Q = 0") << QStringList{"PTD5", "2500", "600", "0"} << "en_US"
                                  << QStringList{"Масса секции m 4.6739 кг",
                                                 "Расход воздуха Q 0 м³/ч"}
                                  << QStringList{"Потери", "Δp", "Скорость"} << "654.5";
    // The strip carries no reference note and no scale, and instead shows the widths line "500
    // 1x1000 мм 525".
    QTest::newRow("ПТ-ЛД, unequal ends")
        << QStringList{"PTLD", "2030", "305", "1000"} << "en_US"
        << QStringList{"ТАЛИР ПТ-ЛД, проем 101-3",
                       "Длина проема L 2030 мм",
                       "Высота решетки B 305 мм",
                       "ТАЛИР ПТ-ЛД2 1000x300 1 0.2352 3.5165 3.5165",
                       "Площадь живого сечения всех секций Fс.с.общ 0.4740 м²",
                       "Дальнобойность струи L0,2 (до скорости 0,2 м/с) 5.5353 м",
                       "500 1x1000 мм 525"}
        << QStringList{"справочные", "масштаб", "Fс.с.об.="} << "0.4740";
}

void TestOrderSheet::sheet() {
    QFETCH(QStringList, opening);
    QFETCH(QString, locale);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    QFETCH(QString, once);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    talir::orders::ProjectHeader project;
    project.object = QStringLiteral("Школа № 5");
    project.customer = QStringLiteral("ООО «Вент»");
    project.number = QStringLiteral("17-042");
    project.engineer = QStringLiteral("Петров П. П.");
    // The row is calculated and written in the same locale, so inputs and figures share one
    // notation.
    QVERIFY2(
        writeSheet(path, calculated(opening, QLocale(locale)), &error, project, QLocale(locale)),
        qPrintable(error));
    const QString info = guitest::runTool(QStringLiteral("pdfinfo"), {path});
    // The trailing \n makes the pattern match exactly one page, so counts such as 10 or 11 are
    // rejected.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
             qPrintable(info));
    const QString text =
        guitest::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    for (const QString& piece :
         {QStringLiteral("ЛИСТ ЗАКАЗА"), QStringLiteral("01.03.2026"),
          QStringLiteral("Лист 1 из 1"), QStringLiteral("Объект: Школа № 5"),
          QStringLiteral("Заказчик: ООО «Вент»"), QStringLiteral("Номер: 17-042"),
          QStringLiteral("Исполнитель: Петров П. П.")})
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" not in ") + text));
    for (const QString& piece : absent)
        QVERIFY2(!text.contains(piece), qPrintable(piece + QStringLiteral(" in ") + text));
    // section() returns the whole text when "Эскиз секции" does not occur, as for the ПТ-ЛД row,
    // so there the whole page must hold the value once.
    const QString aboveDrawing = text.section(QStringLiteral("Эскиз секции"), 0, 0);
    QCOMPARE(aboveDrawing.count(once), 1);
    // The layout lines are simplified in the same way as the expected lines, and each expected
    // line must equal one of them exactly.
    QStringList laidOut;
    for (const QString& line :
         guitest::runTool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), path, QStringLiteral("-")})
             .split(u'\n'))
        laidOut << line.simplified();
    for (const QString& line : lines)
        QVERIFY2(laidOut.contains(line),
                 qPrintable(line + QStringLiteral("\n not among\n") + laidOut.join(u'\n')));
}

void TestOrderSheet::noSheet_data() {
    QTest::addColumn<QStringList>("opening");
    // A non-numeric A, a composite-free size, a ПТ-ЛД invalid size, and a window the calculation
    // does not know.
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
    // writeSheet must refuse and give a reason, and the existing file is checked byte for byte
    // afterwards.
    QVERIFY(!writeSheet(path, calculated(opening), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

void TestOrderSheet::unwritableFile() {
    QTemporaryDir dir;
    // The parent folder does not exist, so the writer cannot create the file.
    const QString path = dir.filePath(QStringLiteral("no such folder/sheet.pdf"));
    QString error;
    QVERIFY(!writeSheet(path, calculated({"PTD5", "2500", "600", "200"}), &error));
    // The system's reason in Russian; the caller names the file.
    QVERIFY2(error.contains(QStringLiteral("нет такого файла")) && !error.contains(path),
             qPrintable(error));
    // The failure leaves nothing behind at the path.
    QVERIFY(!QFile::exists(path));
}

// The sketch is drawn at the scale the sheet states: on the page rendered
// by poppler at 10 pixels a millimetre, the longest horizontal line below
// the caption (the dimension line of A1, over the front view) is A1 / n.
void TestOrderSheet::drawnToScale_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<double>("A1");
    QTest::addColumn<int>("scale");
    QTest::newRow("wide ПТ-Д5") << QStringList{"PTD5", "2500", "600", "200"} << 1277.5 << 20;
    QTest::newRow("very wide ПТ-Д5") << QStringList{"PTD5", "4000", "600", "0"} << 2027.5 << 20;
    QTest::newRow("small ПТ-Ж") << QStringList{"PTJ", "1200", "400", "100"} << 625.0 << 10;
}

void TestOrderSheet::drawnToScale() {
    QFETCH(QStringList, opening);
    QFETCH(double, A1);
    QFETCH(int, scale);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(writeSheet(path, calculated(opening), &error), qPrintable(error));
    // Where the caption that states the scale ends, in points.
    QXmlStreamReader words(guitest::runTool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    double captionBottom = -1;
    QString stated;
    while (!words.atEnd()) {
        words.readNext();
        if (!words.isStartElement() || words.name() != u"word")
            continue;
        const double bottom = words.attributes().value(QStringLiteral("yMax")).toDouble();
        const QString word = words.readElementText();
        // The word that follows "масштаб" is the stated scale, for example "1:20"; the isEmpty
        // check keeps that first word and ignores every later one.
        if (word == u"масштаб")
            captionBottom = bottom;
        else if (captionBottom >= 0 && stated.isEmpty())
            stated = word;
    }
    QVERIFY2(!words.hasError(), qPrintable(words.errorString()));
    QCOMPARE(stated, QStringLiteral("1:%1").arg(scale));

    // At 254 dpi there are 254 / 25.4 = 10 pixels in a millimetre, which ties this value to the -r
    // argument below.
    constexpr double pixelsPerMm = 10;
    const QString image = dir.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm writes exactly image + ".png", which is the name read back on the
    // next line.
    guitest::runTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                      QStringLiteral("-png"), QStringLiteral("-singlefile"), path, image});
    const QImage page(image + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The first long line under the caption, over its thickness.
    const auto longestRun = [&page](int y) {
        int longest = 0;
        int length = 0;
        for (int x = 0; x < page.width(); ++x) {
            length = qGray(page.pixel(x, y)) < 128 ? length + 1 : 0;
            longest = std::max(longest, length);
        }
        return longest;
    };
    // Converts points to pixels and adds 5 pixels (0.5 mm) to clear the caption; for example, a
    // caption bottom at 300 pt gives 300 / 72 × 254 ≈ 1058, then 1063.
    int y = int(captionBottom / 72 * 25.4 * pixelsPerMm) + 5;
    // Moves down to the first row whose dark run is at least 200 pixels (20 mm), which skips text
    // and short strokes.
    while (y < page.height() && longestRun(y) < 20 * pixelsPerMm)
        ++y;
    int longest = 0;
    // Takes the maximum over the next 10 rows (1 mm), so the thickness of the line cannot make it
    // miss its full length.
    for (const int end = y + int(pixelsPerMm); y < std::min(end, page.height()); ++y)
        longest = std::max(longest, longestRun(y));
    const double drawnMm = longest / pixelsPerMm;
    // For the wide ПТ-Д5, 1277.5 / 20 = 63.875 mm, so the drawn line must be between 63.275 and
    // 64.475 mm, about 633 to 644 pixels.
    QVERIFY2(qAbs(drawnMm - A1 / scale) < 0.6,
             qPrintable(QStringLiteral("drawn %1 mm, A1 / %2 = %3 mm")
                            .arg(drawnMm)
                            .arg(scale)
                            .arg(A1 / scale)));
}

// A printer's page of any size gets the A4 sheet fitted into it, the same
// page; a row without a composite result gets none.
void TestOrderSheet::anyPage_data() {
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QPageSize>("size");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<int>("pages");
    const QStringList wide{"PTD5", "2500", "600", "200"};
    const QStringList strip{"PTLD", "2030", "305", "1000"};
    QTest::newRow("A4") << wide << QPageSize(QPageSize::A4) << QPageLayout::Portrait << 1;
    QTest::newRow("A4 landscape") << wide << QPageSize(QPageSize::A4) << QPageLayout::Landscape
                                  << 1;
    QTest::newRow("Letter") << strip << QPageSize(QPageSize::Letter) << QPageLayout::Portrait << 1;
    QTest::newRow("A6") << strip << QPageSize(QPageSize::A6) << QPageLayout::Portrait << 1;
    // Without a composite result, paintOrderSheet paints no page and returns 0.
    QTest::newRow("not composite") << QStringList{"PTD5", "500", "600", "200"}
                                   << QPageSize(QPageSize::A4) << QPageLayout::Portrait << 0;
}

void TestOrderSheet::anyPage() {
    QFETCH(QStringList, opening);
    QFETCH(QPageSize, size);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    int painted = 0;
    {
        // The writer is kept in its own scope, so it is destroyed and the PDF is finished before
        // pdftotext reads it.
        QPdfWriter writer(path);
        // Margins of 10 in QPageLayout's default unit, points, on a page whose size and
        // orientation come from the row.
        writer.setPageLayout(QPageLayout(size, orientation, QMarginsF(10, 10, 10, 10)));
        painted =
            talir::drawings::paintOrderSheet(writer, calculated(opening), {}, kEnglish, kDate);
    }
    QCOMPARE(painted, pages);
    // With no page painted, the file has no text to check.
    if (pages == 0)
        return;
    const QString text =
        guitest::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    QVERIFY2(text.contains(QStringLiteral("Лист 1 из 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Площадь живого сечения всех секций")), qPrintable(text));
}

// A mark of thousands of characters, with or without blanks, is broken
// over lines and pages inside the margins, above the foot of every page.
void TestOrderSheet::longMark_data() {
    QTest::addColumn<QString>("mark");
    QTest::newRow("one word") << QString(5000, QChar(u'Ж'));
    QStringList words;
    // Each word, "секция000" through "секция499", is 9 characters, so 500 words and 499 blanks
    // make 4999 characters and left(5000) cuts nothing.
    for (int i = 0; i < 500; ++i)
        words << QStringLiteral("секция%1").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("words") << words.join(u' ').left(5000);
}

void TestOrderSheet::longMark() {
    QFETCH(QString, mark);
    OpeningRow row = calculated({"PTD5", "2500", "600", "200"});
    row.opening.mark = mark;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(writeSheet(path, row, &error), qPrintable(error));
    QSizeF page;
    const std::vector<guitest::Word> words = guitest::pdfWords(path, &page);
    // A4 in points, rounded: 595 × 842.
    QCOMPARE(page.toSize(), QSize(595, 842));
    const double point = 72 / 25.4;
    int pages = 0;
    qsizetype markCharacters = 0;
    for (const guitest::Word& word : words) {
        pages = std::max(pages, word.page);
        // A 20 mm left margin and a 10 mm right margin, with 1 point of slack for rounding in the
        // reported boxes.
        QVERIFY2(word.box.left() >= 20 * point - 1 &&
                     word.box.right() <= page.width() - 10 * point + 1,
                 qPrintable(QStringLiteral("%1 on page %2 at x %3..%4")
                                .arg(word.text.left(20))
                                .arg(word.page)
                                .arg(word.box.left())
                                .arg(word.box.right())));
        QVERIFY2(word.box.bottom() <= page.height() - 10 * point + 1, qPrintable(word.text));
        // Words longer than 3 characters that occur in the mark are counted as parts of it;
        // shorter ones could also match title block text such as numbers.
        if (mark.contains(word.text) && word.text.size() > 3) {
            markCharacters += word.text.size();
            // Above the foot's rule.
            QVERIFY2(word.box.bottom() <= page.height() - 15 * point, qPrintable(word.text));
        }
    }
    // The words mark has 4500 non-blank characters and the single word has 5000, so 4500 is the
    // least that both must reach.
    QVERIFY2(markCharacters >= 4500, qPrintable(QString::number(markCharacters)));
    QVERIFY(pages >= 2);
    const QString text =
        guitest::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
    // Every page, from 1 to the last word's page, carries its own "Лист n из N".
    for (int n = 1; n <= pages; ++n)
        QVERIFY2(text.contains(QStringLiteral("Лист %1 из %2").arg(n).arg(pages)),
                 qPrintable(text));
    // The drawing is there, whole, on a page of its own if need be.
    QVERIFY(text.contains(QStringLiteral("масштаб 1:20")));
}

QTEST_MAIN(TestOrderSheet)
#include "test_ordersheet.moc"
