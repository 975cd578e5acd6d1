// A sketch written as DXF and read back by ezdxf (Debian's python3-ezdxf,
// through tests/gui/sketch_dxf_facts.py): the views at 1 : 1 in millimetres,
// the layers and what they hold, the window's four texts.
#include "drawings/sketchdxf.h"
#include "drawings/sketchexport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace talir::drawings;

namespace {

constexpr double tolerance = 0.01; // mm

QString number(double x) {
    return QString::number(x, 'f', 1);
}

SketchSheet sheetFor(const QString& name, double a1, double b1, double a, double b) {
    SketchSheet sheet;
    sheet.sketch = findSketch(name);
    sheet.section = {.overallWidth = a1,
                     .overallHeight = b1,
                     .width = a1 - 54.5,
                     .height = b1 - 54.5,
                     .partWidth = a,
                     .partHeight = b,
                     .columns = 1,
                     .rows = 1};
    sheet.texts = {" " + number(a1), " " + number(b1), number(a), number(b)};
    return sheet;
}

QJsonObject readFacts(const QString& file) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SKETCH_DXF_FACTS), file});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

bool near(double a, double b) {
    return std::abs(a - b) <= tolerance;
}

struct Box {
    double left, bottom, right, top;
    explicit Box(const QJsonValue& v)
        : left(v[0].toDouble()), bottom(v[1].toDouble()), right(v[2].toDouble()),
          top(v[3].toDouble()) {}
};

} // namespace

class TestSketchDxf : public QObject {
    Q_OBJECT

private slots:
    void sections_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("A1");
        QTest::addColumn<double>("B1");
        QTest::addColumn<double>("razmA");
        QTest::addColumn<double>("razmB");
        QTest::addColumn<QString>("unit");    // appended to the texts
        QTest::addColumn<bool>("cornerOnly"); // the face shown in the upper left corner
        QTest::newRow("wide, louvres")
            << "EskizD5" << 1277.5 << 654.5 << 1220.0 << 597.0 << "" << false;
        QTest::newRow("very flat") << "EskizD5" << 2054.5 << 154.5 << 1997.0 << 97.0 << "" << false;
        QTest::newRow("tall, blades, lying bar")
            << "EskizL1" << 654.5 << 2054.5 << 597.0 << 1997.0 << "" << false;
        QTest::newRow("square, crossed blades")
            << "EskizLW_2" << 600.0 << 600.0 << 542.5 << 542.5 << "" << false;
        QTest::newRow("wide, upright bar")
            << "EskizM" << 1454.5 << 354.5 << 1397.0 << 297.0 << "" << false;
        QTest::newRow("mesh") << "EskizF" << 854.5 << 454.5 << 797.0 << 397.0 << "" << true;
        QTest::newRow("small perforated")
            << "EskizJ_2" << 300.0 << 300.0 << 242.5 << 242.5 << "" << true;
        // Texts beyond ASCII: Cyrillic in the DXF's code page, ₽ in none.
        QTest::newRow("texts in Cyrillic")
            << "EskizD5_1" << 354.5 << 654.5 << 297.0 << 597.0 << " мм ₽" << false;
    }

    void sections() {
        QFETCH(QString, window);
        QFETCH(double, A1);
        QFETCH(double, B1);
        QFETCH(double, razmA);
        QFETCH(double, razmB);
        QFETCH(QString, unit);
        QFETCH(bool, cornerOnly);
        SketchSheet sheet = sheetFor(window, A1, B1, razmA, razmB);
        QVERIFY(sheet.sketch);
        for (QString& text : sheet.texts)
            text += unit;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("эскиз.dxf"));
        QString error;
        QVERIFY2(writeSketch(file, sheet, &error), qPrintable(error));
        const QJsonObject facts = readFacts(file);
        QVERIFY2(!facts.isEmpty(), "ezdxf could not read the file");

        QCOMPARE(facts["insunits"].toInt(), 4); // millimetres
        QVERIFY(facts["finite"].toBool());
        QCOMPARE(facts["removed_by_audit"].toInt(), 0); // nothing CAD would call broken

        // Every layer is declared; all but the hidden edges hold something
        // in every sketch.
        const QJsonArray table = facts["layer_table"].toArray();
        for (const QString& layer : sketchDxfLayers()) {
            QVERIFY2(table.contains(layer), qPrintable(layer));
            if (layer != u"HIDDEN")
                QVERIFY2(facts["layers"][layer].toInt() > 0, qPrintable(layer + " is empty"));
        }

        // The front view's outline is A1 x B1 at the origin, the largest
        // outline; the body is razmB high in the side view (to the right)
        // and razmA wide in the view from below.
        bool front = false, side = false, below = false;
        for (const QJsonValue& value : facts["rectangles"].toArray()) {
            const Box box(value);
            QVERIFY(box.right - box.left <= A1 + tolerance);
            front = front || (near(box.left, 0) && near(box.bottom, 0) && near(box.right, A1) &&
                              near(box.top, B1));
            side = side || (box.left > A1 && near(box.top - box.bottom, razmB));
            below = below || (box.top < 0 && near(box.right - box.left, razmA));
        }
        QVERIFY2(front, "no front outline of A1 x B1 at the origin");
        QVERIFY2(side, "no body razmB high in the side view");
        QVERIFY2(below, "no body razmA wide in the view from below");

        // The face lies within the front view.
        const Box face(facts["face_extents"]);
        QVERIFY(face.left >= -tolerance && face.bottom >= -tolerance);
        QVERIFY(face.right <= A1 + tolerance && face.top <= B1 + tolerance);
        // A mesh or perforation is cut to its corner, not drawn over the
        // whole panel; blades run from side to side.
        QCOMPARE(face.right < A1 / 2 && face.bottom > B1 / 2, cornerOnly);

        // The window's four texts, exactly, on the dimensions' layer.
        QStringList texts;
        for (const QJsonValue& text : facts["texts"].toArray()) {
            QCOMPARE(text["layer"].toString(), QStringLiteral("DIMENSIONS"));
            texts.append(text["text"].toString());
        }
        QCOMPARE(texts, sheet.texts);
    }

    void files() {
        QCOMPARE(sketchFileKind(QStringLiteral("/tmp/ПТ-Д5 1223x600.DXF")), SketchFileKind::Dxf);
        bool listed = false;
        for (const SketchFileFormat& format : sketchFileFormats()) {
            QCOMPARE(sketchFileKind("a." + format.extension), format.kind);
            QVERIFY(format.filter.contains("(*." + format.extension + ")"));
            listed = listed || format.filter == u"DXF (*.dxf)";
        }
        QVERIFY(listed);

        // A file that cannot be written is refused with a reason.
        const SketchSheet sheet = sheetFor("EskizD5", 1277.5, 654.5, 1220, 597);
        QString error;
        QVERIFY(!writeSketch(QStringLiteral("/nonexistent-dir/sketch.dxf"), sheet, &error));
        QVERIFY(!error.isEmpty());

        // Without room for the library's temporary file (the temporary
        // folder is a plain file, which even root cannot write into)
        // nothing is written.
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("not a folder"));
        QVERIFY(QFile(notAFolder).open(QIODevice::WriteOnly));
        const QString file = dir.filePath(QStringLiteral("sketch.dxf"));
        const QByteArray temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        const bool written = writeSketch(file, sheet, &error);
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
        QVERIFY(!written);
        QVERIFY2(error.contains(QStringLiteral("временного файла")), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"not a folder"});
    }
};

QTEST_MAIN(TestSketchDxf)
#include "test_sketchdxf.moc"
