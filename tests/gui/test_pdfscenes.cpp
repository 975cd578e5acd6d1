// Scenes painted twice, into an image by Qt's raster engine and into the
// documents' PDF engine, the PDF rasterised by poppler (pdftoppm) and the
// two compared as whole images: what the engine writes differently from
// what the screen shows (a spike at a sharp join, a form under a clip that
// was lifted, transparency painted opaque, a gradient in one colour, an
// image's transparent parts painted black) shows as a patch of pixels.
// Edges may differ by the two rasterisers' anti-aliasing; a failure keeps
// the three images (raster, PDF, difference) and says where.
#include "drawings/pdfpages.h"
#include "pdfwarnings.h"
#include "toolreaders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using talir::drawings::PdfPages;

namespace {

// A small page, compared at two pixels a point.
const QSizeF kPage(200, 150);
constexpr int kScale = 2;

// Paints a scene; `beginForm` and `endForm` are PdfPages' on the PDF and do
// nothing on the image.
struct Forms {
    std::function<void(const QPointF&)> begin;
    std::function<void()> end;
};
using Scene = std::function<void(QPainter&, const Forms&)>;

QFont textFont(int pixels) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage raster(const Scene& scene) {
    QImage image((kPage * kScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    scene(painter, Forms{[](const QPointF&) {}, [] {}});
    return image;
}

QImage throughPdf(const Scene& scene, const QString& path, QString& problems) {
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        PdfPages pdf(&file, kPage);
        QPainter painter(&pdf);
        painter.setRenderHint(QPainter::Antialiasing);
        scene(painter,
              Forms{[&pdf](const QPointF& at) { pdf.beginForm(at); }, [&pdf] { pdf.endForm(); }});
        painter.end();
        if (pdf.failed())
            return {};
    }
    problems = guitest::qpdfProblems(path);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(72 * kScale), QStringLiteral("-aa"),
                   QStringLiteral("yes"), QStringLiteral("-aaVector"), QStringLiteral("yes"),
                   QStringLiteral("-singlefile"), QStringLiteral("-png"), path, path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(path + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// How far two pixels are apart: the largest difference of a channel.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Points where the two differ by more than an edge's anti-aliasing does:
// counted on the images shrunk to a pixel a point (which averages the
// edges), and only where the points round differ too, so that an edge a
// pixel apart (the two rasterisers' rounding) is no difference but a patch
// of other paint is. The difference image is at full size.
int differing(const QImage& a, const QImage& b, QImage* difference) {
    *difference = QImage(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = distance(a.pixel(x, y), b.pixel(x, y));
            difference->setPixel(x, y, qRgb(255 - d, 255 - d, 255 - d));
        }
    const QImage small = a.scaled(kPage.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage other = b.scaled(kPage.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto differs = [&](int x, int y) {
        return distance(small.pixel(x, y), other.pixel(x, y)) > 64;
    };
    int count = 0;
    for (int y = 1; y + 1 < small.height(); ++y)
        for (int x = 1; x + 1 < small.width(); ++x) {
            bool patch = true;
            for (int dy = -1; dy <= 1 && patch; ++dy)
                for (int dx = -1; dx <= 1 && patch; ++dx)
                    patch = differs(x + dx, y + dy);
            count += patch ? 1 : 0;
        }
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestPdfScenes : public QObject {
    Q_OBJECT

private slots:
    void init() { pdfwarnings::clear(); }
    void cleanup() { QVERIFY2(pdfwarnings::none(), qPrintable(pdfwarnings::all())); }
    void sceneLooksTheSame_data();
    void sceneLooksTheSame();
};

void TestPdfScenes::sceneLooksTheSame_data() {
    QTest::addColumn<Scene>("scene");
    QTest::newRow("lines with joins") << Scene([](QPainter& p, const Forms&) {
        // A corner sharper than the miter limit allows (a miter eight
        // widths long, PDF's default limit ten) is cut off, a wide one
        // mitred; round and bevel joins, dashes, caps.
        QPen pen(Qt::black, 16, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(37.4, 145), QPointF(45, 85), QPointF(52.6, 145)}));
        pen.setWidth(12);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(90, 60), QPointF(120, 30), QPointF(150, 60)}));
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setColor(QColor(200, 0, 0));
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(90, 110), QPointF(110, 80), QPointF(130, 110)}));
        pen.setJoinStyle(Qt::BevelJoin);
        pen.setWidth(4);
        pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(140, 140), QPointF(170, 90), QPointF(190, 140)}));
    });
    QTest::newRow("clip lifted before a form") << Scene([](QPainter& p, const Forms& forms) {
        p.save();
        p.setClipRect(QRectF(10, 10, 30, 30));
        p.fillRect(QRectF(0, 0, 200, 150), QColor(0, 0, 160));
        p.restore();
        forms.begin(QPointF(50, 50));
        p.fillRect(QRectF(50, 50, 120, 80), Qt::black);
        forms.end();
    });
    QTest::newRow("clip set before a form") << Scene([](QPainter& p, const Forms& forms) {
        p.fillRect(QRectF(10, 10, 20, 20), Qt::black);
        p.setClipRect(QRectF(60, 40, 60, 60));
        forms.begin(QPointF(40, 20));
        p.fillRect(QRectF(40, 20, 120, 110), QColor(0, 120, 0));
        forms.end();
    });
    QTest::newRow("text and lines after a form") << Scene([](QPainter& p, const Forms& forms) {
        // What a form sets (a font's size, a line's width) is the form's
        // own: the page's text and lines after it keep theirs.
        p.setPen(QPen(Qt::black, 1));
        p.setFont(textFont(12));
        p.drawText(QPointF(10, 20), QStringLiteral("Лист 1"));
        p.drawLine(QPointF(10, 30), QPointF(190, 30));
        forms.begin(QPointF(10, 40));
        p.setPen(QPen(Qt::black, 6));
        p.setFont(textFont(30));
        p.drawText(QPointF(10, 70), QStringLiteral("F12"));
        p.drawLine(QPointF(10, 80), QPointF(190, 80));
        forms.end();
        p.drawText(QPointF(10, 120), QStringLiteral("F12"));
        p.drawLine(QPointF(10, 135), QPointF(190, 135));
    });
    QTest::newRow("alpha") << Scene([](QPainter& p, const Forms&) {
        p.fillRect(QRectF(20, 20, 100, 80), QColor(220, 0, 0));
        p.fillRect(QRectF(70, 50, 100, 80), QColor(0, 0, 255, 110));
        p.setPen(QPen(QColor(0, 0, 0, 90), 10));
        p.drawLine(QPointF(10, 140), QPointF(190, 10));
        p.setOpacity(0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        p.drawEllipse(QPointF(50, 110), 30, 30);
    });
    QTest::newRow("gradient") << Scene([](QPainter& p, const Forms&) {
        QLinearGradient across(QPointF(10, 0), QPointF(190, 0));
        across.setColorAt(0, Qt::black);
        across.setColorAt(1, QColor(255, 220, 0));
        p.fillRect(QRectF(10, 10, 180, 50), across);
        QRadialGradient round(QPointF(100, 105), 40);
        round.setColorAt(0, QColor(0, 0, 200));
        round.setColorAt(1, QColor(0, 0, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(round);
        p.drawEllipse(QPointF(100, 105), 40, 40);
    });
    QTest::newRow("image with alpha") << Scene([](QPainter& p, const Forms&) {
        p.fillRect(QRectF(0, 60, 200, 30), Qt::black);
        QImage image(120, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter onto(&image);
            onto.setRenderHint(QPainter::Antialiasing);
            onto.setPen(Qt::NoPen);
            onto.setBrush(QColor(255, 140, 0));
            onto.drawEllipse(QRectF(10, 10, 100, 80));
            onto.setBrush(QColor(0, 0, 255, 128));
            onto.drawRect(QRectF(0, 40, 120, 20));
        }
        p.drawImage(QRectF(40, 25, 120, 100), image);
    });
    QTest::newRow("rotated text") << Scene([](QPainter& p, const Forms&) {
        p.setPen(Qt::black);
        p.setFont(textFont(26));
        p.translate(30, 120);
        p.rotate(-30);
        p.drawText(QPointF(0, 0), QStringLiteral("Шапка 12"));
    });
}

void TestPdfScenes::sceneLooksTheSame() {
    QFETCH(Scene, scene);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.pdf"));
    const QImage expected = raster(scene);
    QString problems;
    const QImage painted = throughPdf(scene, path, problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QVERIFY(!painted.isNull());
    QCOMPARE(painted.size(), expected.size());
    QImage difference;
    const int count = differing(expected, painted, &difference);
    // A patch of other paint is tens or hundreds of points.
    if (count > 3) {
        const QString kept = QDir::temp().filePath(QStringLiteral("talir-pdfscenes"));
        QDir().mkpath(kept);
        const QString stem =
            kept + QLatin1Char('/') +
            QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        expected.save(stem + QStringLiteral("-raster.png"));
        painted.save(stem + QStringLiteral("-pdf.png"));
        difference.save(stem + QStringLiteral("-difference.png"));
        QFile::copy(path, stem + QStringLiteral(".pdf"));
        QFAIL(
            qPrintable(QStringLiteral("%1 points differ; kept as %2-*.png").arg(count).arg(stem)));
    }
}

QTEST_MAIN(TestPdfScenes)
#include "test_pdfscenes.moc"
