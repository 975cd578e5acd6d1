// The documents' own PDF writer, read back by poppler: the text as
// pdftotext finds it (every character, brackets and backslashes, more
// distinct characters than one font's 256 codes, a character the face
// lacks), the faces embedded, the pages counted, and what is painted where
// it was painted, clipped where it was clipped (pdftoppm's pixels).
#include "drawings/pdfpages.h"
#include "toolreaders.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using talir::drawings::PdfPages;

namespace {

const QSizeF kA4(595.28, 841.89);

QFont face(int pixels, bool bold = false) {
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
    return !pdf.failed();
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
    void textReadsBack_data();
    void textReadsBack();
    void missingCharacterDrawnAsOutline();
    void pagesAndFaces();
    void paintedWhereDrawnAndClipped();
    void stampStoredOnceAndPlaced();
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
        painter.setFont(face(12));
        for (int i = 0; i < lines.size(); ++i) {
            const QPointF at(40, 60 + 20 * i);
            if (direct)
                pdf.drawText(at, lines[i], face(12, i % 2 == 1));
            else
                painter.drawText(at, lines[i]);
        }
    }));
    QCOMPARE(pageText(path, 1), lines.join(QLatin1Char(' ')).simplified());
}

void TestPdfPages::missingCharacterDrawnAsOutline() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.pdf"));
    // A sign no document face has: the run goes as outlines, the rest as
    // text.
    QVERIFY(writePages(path, 1, [&](PdfPages& pdf, QPainter& painter, int) {
        painter.setPen(Qt::black);
        pdf.drawText(QPointF(40, 60), QStringLiteral("Марка"), face(12));
        pdf.drawText(QPointF(40, 90), QStringLiteral("☃ 漢"), face(40));
        pdf.drawText(QPointF(40, 120), QStringLiteral("конец"), face(12));
    }));
    QCOMPARE(pageText(path, 1), QStringLiteral("Марка конец"));
    QVERIFY(!rendered(path).isNull());
}

void TestPdfPages::pagesAndFaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QVERIFY(writePages(path, 3, [&](PdfPages& pdf, QPainter& painter, int page) {
        painter.setPen(Qt::black);
        pdf.drawText(QPointF(40, 60), QStringLiteral("Лист %1 из 3").arg(page),
                     face(12, page == 2));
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
    // Both faces embedded, each once however many pages use it.
    const QString fonts = guitest::runTool(QStringLiteral("pdffonts"), {path});
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QCOMPARE(rows.size(), 2);
    for (const QString& row : rows)
        QVERIFY2(row.contains(QRegularExpression(QStringLiteral("\\byes\\s+no\\s+yes\\b"))),
                 qPrintable(fonts));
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

void TestPdfPages::stampStoredOnceAndPlaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stamps.pdf"));
    const auto stamp = [](PdfPages& pdf, QPainter& painter, const QPointF& at,
                          const QString& text) {
        pdf.beginStamp(at);
        painter.fillRect(QRectF(at, QSizeF(20, 20)), Qt::black);
        painter.setPen(Qt::black);
        pdf.drawText(at + QPointF(30, 15), text, face(12));
        pdf.endStamp();
    };
    QVERIFY(writePages(path, 2, [&](PdfPages& pdf, QPainter& painter, int page) {
        stamp(pdf, painter, QPointF(100, 100 + 300 * (page - 1)), QStringLiteral("Шапка"));
        stamp(pdf, painter, QPointF(100, 700), QStringLiteral("Подвал"));
        pdf.drawText(QPointF(300, 50), QStringLiteral("Лист %1").arg(page), face(12));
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

void TestPdfPages::failedWriteIsReported() {
    // A file that refuses the bytes: the writer says so.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    PdfPages pdf(&readOnly, kA4);
    QPainter painter(&pdf);
    pdf.drawText(QPointF(40, 60), QStringLiteral("Марка"), face(12));
    painter.end();
    QVERIFY(pdf.failed());
    QVERIFY(!pdf.newPage());
    // Ended, the file takes no more pages.
    QPainter again;
    QVERIFY(!again.begin(&pdf));
}

QTEST_MAIN(TestPdfPages)
#include "test_pdfpages.moc"
