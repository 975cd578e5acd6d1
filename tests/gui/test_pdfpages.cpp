// The documents' own PDF writer, read back by poppler: the text as
// pdftotext finds it (every character, brackets and backslashes, more
// distinct characters than one font's 256 codes, a character the font
// lacks), the fonts embedded, the pages counted, and what is painted where
// it was painted, clipped where it was clipped (pdftoppm's pixels). Every
// file passes qpdf's check, and the engine says nothing of what it cannot
// draw (pdfwarnings.h).
#include "drawings/pdfforms_p.h"
#include "drawings/pdfpages.h"
#include "drawings/pdfsubset_p.h"
#include "pdfwarnings.h"
#include "toolreaders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using talir::drawings::PdfPages;

namespace {

const QSizeF kA4(595.28, 841.89);

QFont font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Pages painted by `paint`, given the device and the page's number; a new
// page before each after the first.
bool writePages(const QString& path, int pages,
                const std::function<void(PdfPages&, QPainter&, int)>& paint) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PdfPages pdf(&file, kA4);
    pdf.setTitle(QStringLiteral("Проверка (1)"));
    QPainter painter(&pdf);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1 && !pdf.newPage())
            return false;
        paint(pdf, painter, page);
    }
    painter.end();
    file.close();
    if (pdf.failed())
        return false;
    const QString problems = guitest::qpdfProblems(path);
    if (!problems.isEmpty())
        qWarning("%s", qPrintable(problems));
    return problems.isEmpty();
}

QString pageText(const QString& path, int page) {
    return guitest::runTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), path, QStringLiteral("-")})
        .simplified();
}

// A page as poppler paints it, one pixel a point.
QImage rendered(const QString& path, int page = 1) {
    const QString stem = path + QStringLiteral("-page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-singlefile"), QStringLiteral("-png"), path, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 100;
}

} // namespace

class TestPdfPages : public QObject {
    Q_OBJECT

private slots:
    void init() { pdfwarnings::clear(); }
    void cleanup() { QVERIFY2(pdfwarnings::none(), qPrintable(pdfwarnings::all())); }
    void textReadsBack_data();
    void textReadsBack();
    void missingCharacterDrawnAsOutline();
    void pagesAndFonts();
    void paintedWhereDrawnAndClipped();
    void formStoredOnceAndPlaced();
    void formsForgottenBeyondTheLastPlaced();
    void failedWriteIsReported();
};

void TestPdfPages::textReadsBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("direct"); // PdfPages::drawText, or QPainter's
    QTest::newRow("Cyrillic and Latin") << QStringLiteral("Ширина проема A 2500 мм, Ёж ёж") << true;
    QTest::newRow("through QPainter")
        << QStringLiteral("Масса секции m = 4,6739 кг; Fс.с.общ") << false;
    QTest::newRow("units and signs")
        << QStringLiteral("м²/ч м³/ч Δp · v = Q / (3600 · F) № 5 «кавычки» – —") << true;
    QTest::newRow("brackets and backslash")
        << QStringLiteral(R"(F2-(12) \ а) [b] {c} 100%)") << true;
    // More distinct characters than one encoding's 256 codes.
    QString many;
    for (char16_t c = u'!'; c <= u'~'; ++c)
        many += QChar(c);
    for (char16_t c = u'А'; c <= u'я'; ++c)
        many += QChar(c);
    for (char16_t c = u'À'; c <= u'ÿ'; ++c)
        many += QChar(c);
    for (char16_t c = u'Α'; c <= u'Ω'; ++c)
        if (c != 0x3A2)
            many += QChar(c);
    for (char16_t c = u'α'; c <= u'ω'; ++c)
        many += QChar(c);
    QTest::newRow("over 256 characters") << many << true;
}

void TestPdfPages::textReadsBack() {
    QFETCH(QString, text);
    QFETCH(bool, direct);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    // Long texts in lines of 40 characters, so that the page holds them.
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += 40)
        lines << text.mid(at, 40);
    QVERIFY(writePages(path, 1, [&](PdfPages& pdf, QPainter& painter, int) {
        painter.setPen(Qt::black);
        painter.setFont(font(12));
        for (int i = 0; i < lines.size(); ++i) {
            const QPointF at(40, 60 + 20 * i);
            if (direct)
                pdf.drawLine(at, lines[i], font(12, i % 2 == 1));
            else
                painter.drawText(at, lines[i]);
        }
    }));
    QCOMPARE(pageText(path, 1), lines.join(QLatin1Char(' ')).simplified());
}

void TestPdfPages::missingCharacterDrawnAsOutline() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.pdf"));
    // A sign no document font has: the run goes as outlines (in a font the
    // system finds for it), the rest as text.
    const QString sign = QStringLiteral("☃☃");
    const QPointF at(40, 100);
    QVERIFY(writePages(path, 1, [&](PdfPages& pdf, QPainter& painter, int) {
        painter.setPen(Qt::black);
        pdf.drawLine(QPointF(40, 40), QStringLiteral("Марка"), font(12));
        pdf.drawLine(at, sign, font(40));
        pdf.drawLine(QPointF(40, 140), QStringLiteral("конец"), font(12));
    }));
    QCOMPARE(pageText(path, 1), QStringLiteral("Марка конец"));
    // The outline where it was drawn: as dark as the same outline painted
    // into an image (the system must have a font with the sign).
    QPainterPath outline;
    outline.addText(at, font(40), sign);
    const QRect box = outline.boundingRect().toAlignedRect();
    QVERIFY2(box.width() > 20 && box.height() > 20, "no font of the system has the sign");
    QImage expected(kA4.toSize(), QImage::Format_Grayscale8);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.fillPath(outline, Qt::black);
    }
    const QImage page = rendered(path);
    QVERIFY(!page.isNull());
    const auto darkIn = [&box](const QImage& image) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                count += dark(image, x, y) ? 1 : 0;
        return count;
    };
    const int wanted = darkIn(expected);
    const int found = darkIn(page);
    QVERIFY2(wanted > 100 && std::abs(found - wanted) < wanted / 5,
             qPrintable(QStringLiteral("dark pixels %1, expected %2").arg(found).arg(wanted)));
}

void TestPdfPages::pagesAndFonts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QVERIFY(writePages(path, 3, [&](PdfPages& pdf, QPainter& painter, int page) {
        painter.setPen(Qt::black);
        pdf.drawLine(QPointF(40, 60), QStringLiteral("Лист %1 из 3").arg(page),
                     font(12, page == 2));
        painter.drawLine(QPointF(40, 70), QPointF(300, 70));
    }));
    for (int page = 1; page <= 3; ++page)
        QCOMPARE(pageText(path, page), QStringLiteral("Лист %1 из 3").arg(page));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(QString::fromUtf8(info.readAllStandardError()).isEmpty(), qPrintable(facts));
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
             qPrintable(facts));
    QVERIFY2(facts.contains(QStringLiteral("Проверка (1)")), qPrintable(facts));
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Page size:\\s+595.28 x 841.89"))),
             qPrintable(facts));
    // Both fonts embedded (cut down to the glyphs used where the build
    // subsets fonts), each once however many pages use it, with the
    // characters for copying.
    const QString fonts = guitest::runTool(QStringLiteral("pdffonts"), {path});
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 2);
    const QString embedded = talir::drawings::pdf::subsettingFonts()
                                 ? QStringLiteral("\\byes\\s+yes\\s+yes\\b")
                                 : QStringLiteral("\\byes\\s+no\\s+yes\\b");
    for (const QString& row : rows)
        QVERIFY2(row.contains(QRegularExpression(embedded)), qPrintable(fonts));
}

void TestPdfPages::paintedWhereDrawnAndClipped() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawn.pdf"));
    QVERIFY(writePages(path, 1, [&](PdfPages&, QPainter& painter, int) {
        // A filled square at the top left, in units of half a point.
        painter.save();
        painter.scale(0.5, 0.5);
        painter.fillRect(QRectF(100, 100, 100, 100), Qt::black);
        painter.restore();
        // A thick line across, lower down.
        painter.setPen(QPen(Qt::black, 6));
        painter.drawLine(QPointF(100, 300), QPointF(400, 300));
        // A large disc clipped to a small box.
        painter.save();
        painter.setClipRect(QRectF(300, 500, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(320, 520), 150, 150);
        painter.restore();
        // And after the clip, drawn whole again.
        painter.fillRect(QRectF(100, 700, 20, 20), Qt::black);
    }));
    const QImage page = rendered(path);
    QVERIFY(!page.isNull());
    // A4 at a pixel a point, the part pixel rounded up.
    QVERIFY2(qAbs(page.width() - 595.5) <= 1 && qAbs(page.height() - 842) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
    QVERIFY(dark(page, 75, 75));    // inside the square (50..100)
    QVERIFY(!dark(page, 120, 75));  // right of it
    QVERIFY(!dark(page, 75, 130));  // below it
    QVERIFY(dark(page, 250, 300));  // on the line
    QVERIFY(!dark(page, 250, 310)); // beside it
    QVERIFY(dark(page, 320, 520));  // the disc, inside the clip
    QVERIFY(!dark(page, 360, 520)); // the disc, outside the clip
    QVERIFY(!dark(page, 320, 600)); // the disc, outside the clip
    QVERIFY(dark(page, 110, 710));  // after the clip is gone
}

void TestPdfPages::formStoredOnceAndPlaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forms.pdf"));
    const auto placeForm = [](PdfPages& pdf, QPainter& painter, const QPointF& at,
                              const QString& text) {
        pdf.beginForm(at);
        painter.fillRect(QRectF(at, QSizeF(20, 20)), Qt::black);
        painter.setPen(Qt::black);
        pdf.drawLine(at + QPointF(30, 15), text, font(12));
        pdf.endForm();
    };
    QVERIFY(writePages(path, 2, [&](PdfPages& pdf, QPainter& painter, int page) {
        placeForm(pdf, painter, QPointF(100, 100 + 300 * (page - 1)), QStringLiteral("Шапка"));
        placeForm(pdf, painter, QPointF(100, 700), QStringLiteral("Подвал"));
        pdf.drawLine(QPointF(300, 50), QStringLiteral("Лист %1").arg(page), font(12));
    }));
    for (int page = 1; page <= 2; ++page) {
        const QString text = pageText(path, page);
        QVERIFY2(text.contains(QStringLiteral("Шапка")) &&
                     text.contains(QStringLiteral("Подвал")) &&
                     text.contains(QStringLiteral("Лист %1").arg(page)),
                 qPrintable(text));
        const QImage image = rendered(path, page);
        QVERIFY(!image.isNull());
        const int top = 100 + 300 * (page - 1);
        QVERIFY(dark(image, 110, top + 10));
        QVERIFY(!dark(image, 110, (page == 1 ? 400 : 100) + 10));
        QVERIFY(dark(image, 110, 710));
    }
    // Two pieces, each stored once however often it is placed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("/Subtype /Form"), 2);
}

void TestPdfPages::formsForgottenBeyondTheLastPlaced() {
    // A table's grid that differs on every page (rows of other heights)
    // beside a frame the same on every page: the forms the engine keeps
    // stay bounded however many pages, the frame is stored once, and a grid
    // that comes back after it was forgotten is written again and drawn.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grids.pdf"));
    constexpr qsizetype kKept = talir::drawings::pdf::Forms::kFormsKept;
    constexpr int kPages = int(kKept) + 40;
    const auto spacing = [](int page) { return page == kPages ? 11 : 10 + page; };
    qsizetype mostKept = 0;
    QVERIFY(writePages(path, kPages, [&](PdfPages& pdf, QPainter& painter, int page) {
        painter.setPen(QPen(Qt::black, 3));
        pdf.beginForm(QPointF(0, 0));
        painter.drawRect(QRectF(20, 20, 555, 800));
        pdf.endForm();
        pdf.beginForm(QPointF(40, 100));
        for (int row = 0; row < 10; ++row) {
            const double y = 100 + row * spacing(page) / 4.0;
            painter.drawLine(QPointF(40, y), QPointF(500, y));
        }
        pdf.endForm();
        mostKept = std::max(mostKept, pdf.formsKept());
    }));
    QVERIFY2(mostKept <= kKept + 2, qPrintable(QString::number(mostKept)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The frame, a grid per page, the first page's grid once more.
    QCOMPARE(file.readAll().count("/Subtype /Form"), 1 + kPages);
    const QImage last = rendered(path, kPages);
    QVERIFY(dark(last, 20, 400));                            // the frame
    QVERIFY(dark(last, 300, 100 + 3 * spacing(kPages) / 4)); // the grid
}

void TestPdfPages::failedWriteIsReported() {
    // A file that refuses the bytes: the writer says so.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    PdfPages pdf(&readOnly, kA4);
    QPainter painter(&pdf);
    pdf.drawLine(QPointF(40, 60), QStringLiteral("Марка"), font(12));
    painter.end();
    QVERIFY(pdf.failed());
    QVERIFY(!pdf.newPage());
    // Ended, the file takes no more pages.
    QPainter again;
    QVERIFY(!again.begin(&pdf));
}

QTEST_MAIN(TestPdfPages)
#include "test_pdfpages.moc"
