// The program's style: the menu bar's overflow arrows are fetched from the
// platform's style only when drawn, and then look as that style draws them.
#include "app/toolstyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

using talir::app::ToolStyle;

class TestToolStyle : public QObject {
    Q_OBJECT

private slots:
    // Installs the program's style once for the whole run; both tests read it back through
    // QApplication::style() and fail at once if it is not a ToolStyle.
    void initTestCase() { talir::app::useToolStyle(); }
    void menuBarLoadsNoImagePlugin();
    void arrowsAsThePlatformDrawsThem_data();
    void arrowsAsThePlatformDrawsThem();

private:
    // Reads the process's own memory map, so it works only where /proc/self/maps exists. Any
    // mapped path containing "/imageformats/" counts as a loaded image-format plugin, and an
    // unreadable map stops the whole run with qFatal.
    static bool imagePluginLoaded() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            qFatal("cannot read /proc/self/maps");
        return maps.readAll().contains("/imageformats/");
    }
};

void TestToolStyle::menuBarLoadsNoImagePlugin() {
    QVERIFY(qobject_cast<ToolStyle*>(QApplication::style()));
    // A plugin mapped before the bar exists cannot be told apart from one the bar would load, so
    // the check is skipped rather than failed.
    if (imagePluginLoaded())
        QSKIP("an image-format plugin was loaded before the menu bar was made");
    QWidget window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Помощь"))->addAction(QStringLiteral("Справка"));
    window.resize(300, 100);
    window.show();
    // Waiting for exposure makes the bar lay out and paint before the map is read a second time.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!imagePluginLoaded());

    // The hidden overflow button still has its arrow, drawn on demand.
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    // The overflow button is found by its Qt-internal object name. Asking for a 16x16 pixmap makes
    // the arrow be produced, and this comes only after the plugin check has passed.
    QVERIFY(overflow);
    QVERIFY(!overflow->isVisible());
    QVERIFY(!overflow->icon().isNull());
    QVERIFY(!overflow->icon().pixmap(QSize(16, 16)).isNull());
}

void TestToolStyle::arrowsAsThePlatformDrawsThem_data() {
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<int>("extent");
    QTest::addColumn<qreal>("scale");
    const auto horizontal = QStyle::SP_ToolBarHorizontalExtensionButton;
    const auto vertical = QStyle::SP_ToolBarVerticalExtensionButton;
    // The rows cover both arrows, an 8-pixel extent and, for the horizontal arrow, a device pixel
    // ratio of 2.
    QTest::newRow("horizontal") << horizontal << 16 << 1.0;
    QTest::newRow("horizontal, small") << horizontal << 8 << 1.0;
    QTest::newRow("horizontal, doubled pixels") << horizontal << 16 << 2.0;
    QTest::newRow("vertical") << vertical << 16 << 1.0;
    QTest::newRow("vertical, small") << vertical << 8 << 1.0;
}

void TestToolStyle::arrowsAsThePlatformDrawsThem() {
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(int, extent);
    QFETCH(qreal, scale);
    QWidget widget;
    const auto* style = qobject_cast<ToolStyle*>(QApplication::style());
    QVERIFY(style);
    // A fresh instance of the base style, created by name, gives the reference icons;
    // QStyleFactory::create hands ownership to the caller, so unique_ptr deletes it.
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(style->baseStyle()->name()));
    QVERIFY(platform);
    const QIcon expected = platform->standardIcon(which, nullptr, &widget);
    const QIcon deferred = style->standardIcon(which, nullptr, &widget);
    const QSize size(extent, extent);
    // Null state, actual size and available sizes are compared before the pixels, so a mismatch
    // shows which property differs.
    QCOMPARE(deferred.isNull(), expected.isNull());
    QCOMPARE(deferred.actualSize(size), expected.actualSize(size));
    QCOMPARE(deferred.availableSizes(), expected.availableSizes());
    const QImage drawn = deferred.pixmap(size, scale).toImage();
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn, expected.pixmap(size, scale).toImage());
    // The Disabled and Active modes are compared too, so the match is not limited to the normal
    // pixmap.
    for (const auto mode : {QIcon::Disabled, QIcon::Active})
        QCOMPARE(deferred.pixmap(size, scale, mode).toImage(),
                 expected.pixmap(size, scale, mode).toImage());
}

QTEST_MAIN(TestToolStyle)
#include "test_toolstyle.moc"
