// The banner carries its lettering as outlines (written by
// talir-logo-outlines from logo-source.svg): it must look as its source
// draws with the tool's fonts, at any scale, and load no font to be drawn.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kSource = QStringLiteral(TALIR_RESOURCES "/logo-source.svg");
const QString kLogo = QStringLiteral(TALIR_RESOURCES "/logo.svg");

// As the picture control draws it.
QImage render(const QString& file, double scale) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QImage image((QSizeF(renderer.defaultSize()) * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

int largestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

class TestLogo : public QObject {
    Q_OBJECT
private slots:
    void looksAsItsSource_data();
    void looksAsItsSource();
    void hasNoText();
};

void TestLogo::looksAsItsSource_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("screen") << 1.0;
    QTest::newRow("1.5 times") << 1.5;
    QTest::newRow("twice") << 2.0;
}

// Outlines and the glyphs of a font differ at most in how the edge pixels
// are shaded; a letter moved, another text or colour differs by far more.
void TestLogo::looksAsItsSource() {
    QFETCH(double, scale);
    const QImage source = render(kSource, scale);
    const QImage logo = render(kLogo, scale);
    QVERIFY(!source.isNull());
    QCOMPARE(logo.size(), source.size());
    int shaded = 0;
    int worst = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const int difference = largestChannelDifference(logo.pixel(x, y), source.pixel(x, y));
            worst = std::max(worst, difference);
            shaded += difference > 0 ? 1 : 0;
        }
    QVERIFY2(worst <= 32, qPrintable(QStringLiteral("a pixel differs by %1").arg(worst)));
    QVERIFY2(shaded * 20 < logo.width() * logo.height(),
             qPrintable(QStringLiteral("%1 pixels differ").arg(shaded)));
}

void TestLogo::hasNoText() {
    QFile file(kLogo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    int paths = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"text")
            QFAIL(qPrintable(QStringLiteral("a text: ") + reader.readElementText()));
        paths += reader.name() == u"path" ? 1 : 0;
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(paths, 3);
}

QTEST_MAIN(TestLogo)
#include "test_logo.moc"
