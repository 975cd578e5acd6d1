// What leaves a sketch window through its context menu and shortcuts: the
// sketch on the clipboard, as a file read back by a reader of its format
// (pdftotext, an XML parser, Qt's image reader) and on a printer; and the
// section a calculation hands to its sketch.
#include "guitest.h"
#include "orders/coretext.h"
#include "toolreaders.h"

#include "calculators/calculator.h"
#include "calcwin/documentdialogs.h"
#include "calcwin/sketchwindow.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace guitest;
using talir::calcwin::DocumentDialogs;
using talir::calcwin::documentDialogs;
using talir::calcwin::SketchWindow;

namespace {

// The object names of the three menu actions. Each one gives two rows in the shortcut test.
const QStringList kItems = {QStringLiteral("mnuCopy"), QStringLiteral("mnuSave"),
                            QStringLiteral("mnuPrint")};

// Fills in A, B and Q of a calculation window and presses btn1, the way a user would.
void calculate(const QString& window, const QString& a, const QString& b, const QString& q) {
    registry().show(window);
    control<QLineEdit>(window, QStringLiteral("txtA"))->setText(a);
    control<QLineEdit>(window, QStringLiteral("txtB"))->setText(b);
    control<QLineEdit>(window, QStringLiteral("txtQ"))->setText(q);
    click(window, QStringLiteral("btn1"));
}

// A calculation and "ПОКАЗАТЬ ЭСКИЗ": the sketch window it opens.
SketchWindow* sketchOf(const QString& window, const QString& a, const QString& b) {
    // The quantity is always 500. btn2 must then leave exactly one window on screen, the sketch;
    // any other count aborts the whole run and lists what is shown, since the wrong window would
    // otherwise be tested.
    calculate(window, a, b, QStringLiteral("500"));
    click(window, QStringLiteral("btn2"));
    const QStringList shown = visibleWindows();
    if (shown.size() != 1)
        qFatal("not one sketch on screen: %s", qPrintable(shown.join(QLatin1Char(' '))));
    return registry().windowAs<SketchWindow>(shown.front());
}

// The context menu is found by its object name; this is null if the window has none.
QMenu* menuOf(SketchWindow* window) {
    return window->findChild<QMenu*>(QStringLiteral("mnuSketch"));
}

// A right click at `pos` of `widget`, as the mouse gives it: through the
// window system, which turns it into a context menu request.
void rightClick(QWidget* widget, const QPoint& pos) {
    // The click goes to the top-level window's handle at the mapped position. It therefore passes
    // through the window system and the context-menu request is made there, rather than an event
    // being sent straight to the widget.
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, pos));
}

// The texts of an SVG's <text> elements, as an XML parser reads them; an
// error names what went wrong.
QStringList svgTexts(const QByteArray& svg, QString* error) {
    // The parser reads the whole byte array, whatever it holds. A document without a single svg
    // element counts as an error even when it is well-formed.
    QXmlStreamReader xml(svg);
    QStringList texts;
    bool sawSvg = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"svg")
            sawSvg = true;
        if (xml.isStartElement() && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    // A parse error is reported ahead of a missing svg element. On success `error` is left
    // untouched, so callers pass in an empty string.
    if (xml.hasError())
        *error = xml.errorString();
    else if (!sawSvg)
        *error = QStringLiteral("no <svg> element");
    return texts;
}

// Any pixel darker than 64 of 255 in greyscale counts as ink. A blank white or merely light-grey
// image therefore gives false.
bool hasInk(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 64)
                return true;
    }
    return false;
}

// What the user sees of a window: every visible control with its place and
// text, the caption and the size.
QStringList appearance(QWidget* window) {
    // The caption and the window size come first, then one line for each visible descendant, in
    // findChildren order. Two snapshots compare equal only if that order is the same.
    QStringList seen{window->windowTitle(),
                     QStringLiteral("%1x%2").arg(window->width()).arg(window->height())};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Hidden widgets are skipped, so a closed menu or message box does not change the
        // snapshot.
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        // The geometry is relative to each widget's parent, so moving the whole window does not
        // alter the snapshot.
        const QRect at = widget->geometry();
        seen << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                    .arg(widget->metaObject()->className(), widget->objectName())
                    .arg(at.x())
                    .arg(at.y())
                    .arg(at.width())
                    .arg(at.height())
                    .arg(text);
    }
    return seen;
}

// What the fake dialogs saw. init resets it before every test function.
struct Calls {
    int saveDialogs = 0;
    int printDialogs = 0;
    QString proposed;
    QStringList filters;
    QString documentName;
};

} // namespace

class TestSketchMenu : public QObject {
    Q_OBJECT
private slots:
    // Done once for the whole run, not before every test function.
    void initTestCase() { registerOnce(); }
    void init();
    void cleanup();

    void menuOnRightClick_data();
    void menuOnRightClick();
    void itemsAndShortcuts_data();
    void itemsAndShortcuts();
    void savedFileReadBack_data();
    void savedFileReadBack();
    void proposedNameIsTheOrderedSection_data();
    void proposedNameIsTheOrderedSection();
    void beforeAnyCalculation();
    void cancelledOrFailedSaveWritesNothing_data();
    void cancelledOrFailedSaveWritesNothing();
    void copyGivesPictureAndSvg_data();
    void copyGivesPictureAndSvg();
    void printPaintsThePdfPage_data();
    void printPaintsThePdfPage();
    void windowLooksTheSameAfterAll();
    void calculationHandsItsSection_data();
    void calculationHandsItsSection();

private:
    // Dialogs that record their calls: the save dialog answers `answer`
    // with `filter` chosen, the print dialog prints to `printed` on paper
    // of `paper`.
    void fakeDialogs(const QString& answer, const QString& filter = {},
                     QPageSize::PageSizeId paper = QPageSize::A4);

    // One temporary folder lives as long as the test object. init empties it of files before each
    // test.
    QTemporaryDir folder_;
    Calls calls_;
    // Where the fake print dialog writes its PDF, inside folder_.
    QString printed_;
};

// Starts each test with no windows open and the en_US locale set as the default. The calculation,
// through notationOf(QLocale()), and the expected texts then see the same number format on any
// machine.
void TestSketchMenu::init() {
    closeEverything();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    calls_ = {};
    printed_ = folder_.filePath(QStringLiteral("printed.pdf"));
    // Only files are removed, not folders. The test that creates the folder taken.svg therefore
    // removes it itself.
    for (const QString& file : QDir(folder_.path()).entryList(QDir::Files))
        QFile::remove(folder_.filePath(file));
    // The clipboard is emptied, so the copy check sees only what the current test put there.
    QGuiApplication::clipboard()->clear();
}

void TestSketchMenu::cleanup() {
    // Puts the standard dialogs back. The fakes capture `this` and must not answer for later code.
    documentDialogs() = talir::calcwin::standardDocumentDialogs();
}

void TestSketchMenu::fakeDialogs(const QString& answer, const QString& filter,
                                 QPageSize::PageSizeId paper) {
    // The fake save dialog records each call and returns `answer` as the chosen path; an empty
    // answer stands for a cancelled dialog. The selected filter is overwritten only when `filter`
    // is non-empty, and otherwise stays as the caller passed it.
    documentDialogs().saveFileName = [this, answer,
                                      filter](QWidget*, const QString&, const QString& proposed,
                                              const QStringList& filters, QString* selected) {
        ++calls_.saveDialogs;
        calls_.proposed = proposed;
        calls_.filters = filters;
        if (!filter.isEmpty())
            *selected = filter;
        return answer;
    };
    // The fake print dialog prints to a PDF at printed_ on the given paper, by handing its own
    // QPrinter to the window's paint callback.
    documentDialogs().print = [this, paper](QWidget*, const QString& name,
                                            const DocumentDialogs::Paint& paint) {
        ++calls_.printDialogs;
        calls_.documentName = name;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed_);
        printer.setPageSize(QPageSize(paper));
        paint(printer);
    };
}

// The right click lands on the drawing, on a size label, on the note, or on the bare client area.
void TestSketchMenu::menuOnRightClick_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("where"); // a control, or empty for the background
    QTest::newRow("on the drawing") << "EskizD5"
                                    << "Image1";
    QTest::newRow("on a size") << "EskizL"
                               << "razmA1";
    QTest::newRow("on the note") << "EskizF_2"
                                 << "Label1";
    QTest::newRow("on the white background") << "EskizD6_1"
                                             << "";
}

void TestSketchMenu::menuOnRightClick() {
    QFETCH(QString, window);
    QFETCH(QString, where);
    // Before any calculation: the representative drawing is there, and so
    // is the menu.
    registry().show(window);
    auto* sketch = registry().windowAs<SketchWindow>(window);
    // For the background, the point (2, 2) near the corner of the client area; otherwise the
    // centre of the control.
    QWidget* target = where.isEmpty() ? sketch->client() : control(window, where);
    const QPoint pos = where.isEmpty() ? QPoint(2, 2) : target->rect().center();
    // The point must not lie on a child widget, so the click reaches the intended target; only the
    // drawing is exempt from this.
    QVERIFY(!target->childAt(pos) || where == u"Image1");
    rightClick(target, pos);
    QMenu* menu = menuOf(sketch);
    QVERIFY(menu);
    // The menu pops up through the event loop, so its visibility is polled instead of being
    // checked at once.
    QTRY_VERIFY(menu->isVisible());

    // Each entry is written as "objectName text shortcut", so the check covers the order, the
    // wording and the keys together.
    QStringList shown;
    for (QAction* action : menu->actions())
        shown << action->objectName() + QLatin1Char(' ') + action->text() + QLatin1Char(' ') +
                     action->shortcut().toString();
    QCOMPARE(shown, (QStringList{"mnuCopy Копировать Ctrl+C", "mnuSave Сохранить эскиз… Ctrl+S",
                                 "mnuPrint Печать… Ctrl+P"}));
    for (QAction* action : menu->actions()) {
        // All three entries are enabled and show their shortcut even before any calculation.
        QVERIFY(action->isEnabled());
        QVERIFY(action->isShortcutVisibleInContextMenu());
    }
    menu->close();
}

void TestSketchMenu::itemsAndShortcuts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("byKey");
    for (const QString& item : kItems) {
        QTest::newRow(qPrintable(item + QStringLiteral(" from the menu"))) << item << false;
        QTest::newRow(qPrintable(item + QStringLiteral(" by its shortcut"))) << item << true;
    }
}

void TestSketchMenu::itemsAndShortcuts() {
    QFETCH(QString, item);
    QFETCH(bool, byKey);
    SketchWindow* sketch =
        sketchOf(QStringLiteral("PTD5"), QStringLiteral("2500"), QStringLiteral("600"));
    // No filter is passed, so only the typed name decides the format, here PDF.
    fakeDialogs(folder_.filePath(QStringLiteral("saved.pdf")));
    QMenu* menu = menuOf(sketch);
    auto* action = sketch->findChild<QAction*>(item);
    QVERIFY(action);
    if (byKey) {
        // The window is made active and waited for before the keys are sent, because Qt matches
        // window shortcuts only in the active window.
        sketch->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sketch));
        QTest::keySequence(sketch, action->shortcut());
    } else {
        rightClick(control(sketch->objectName(), QStringLiteral("Image1")), QPoint(200, 200));
        QTRY_VERIFY(menu->isVisible());
        // The click lands in the middle of the item's own rectangle within the open menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }
    // Each does its own thing and nothing else.
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // The SVG format on the clipboard is taken as the mark that a copy happened.
    const bool copied = clip && clip->hasFormat(QStringLiteral("image/svg+xml"));
    QCOMPARE(copied, item == u"mnuCopy");
    // Only Save opens the save dialog, only Save writes saved.pdf, and only Print prints. Any
    // crossover fails one of these checks.
    QCOMPARE(calls_.saveDialogs, item == u"mnuSave" ? 1 : 0);
    QCOMPARE(QFile::exists(folder_.filePath(QStringLiteral("saved.pdf"))), item == u"mnuSave");
    QCOMPARE(calls_.printDialogs, item == u"mnuPrint" ? 1 : 0);
    QCOMPARE(QFile::exists(printed_), item == u"mnuPrint");
}

// The typed name and the chosen filter against the file that ends up on disk. A known extension in
// the name wins; otherwise the filter's extension is appended, even after an unknown one such as
// ".v2".
void TestSketchMenu::savedFileReadBack_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("pdf as proposed") << "PDF (*.pdf)"
                                     << "ПТ-Д5 1223x600.pdf"
                                     << "ПТ-Д5 1223x600.pdf";
    QTest::newRow("svg typed without extension") << "SVG (*.svg)"
                                                 << "эскиз"
                                                 << "эскиз.svg";
    QTest::newRow("png typed without extension") << "PNG (*.png)"
                                                 << "эскиз"
                                                 << "эскиз.png";
    QTest::newRow("typed extension wins over the filter") << "PDF (*.pdf)"
                                                          << "picture.png"
                                                          << "picture.png";
    QTest::newRow("unknown extension gets the filter's") << "SVG (*.svg)"
                                                         << "sketch.v2"
                                                         << "sketch.v2.svg";
}

void TestSketchMenu::savedFileReadBack() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    SketchWindow* sketch =
        sketchOf(QStringLiteral("PTD5"), QStringLiteral("2500"), QStringLiteral("600"));
    fakeDialogs(folder_.filePath(typed), filter);
    // The slot is called directly, so no menu or key is involved.
    sketch->mnuSave_Click();
    // The proposal is the grille's type and the ordered size 1223x600, as a PDF.
    QCOMPARE(calls_.proposed, QStringLiteral("ПТ-Д5 1223x600.pdf"));
    // PDF, SVG and PNG come first and in this order, whatever may follow them.
    QCOMPARE(calls_.filters.mid(0, 3), (QStringList{"PDF (*.pdf)", "SVG (*.svg)", "PNG (*.png)"}));
    // Exactly one file is written, under the expected name.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{written});
    const QString path = folder_.filePath(written);
    // The overall sizes carry a leading space as on the sketch, and the checks trim it.
    const QStringList sizes = {" 1277.5", " 654.5", "1220", "597"};

    if (written.endsWith(u".pdf")) {
        const QString text = pdfText(path);
        for (const QString& expected :
             {QStringLiteral("ТАЛИР ПТ-Д5 1223x600"), QStringLiteral("Масштаб 1:10"),
              QStringLiteral("1277.5"), QStringLiteral("654.5"), QStringLiteral("1220"),
              QStringLiteral("597"), QStringLiteral("Количество и расположение")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    } else if (written.endsWith(u".svg")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        const QStringList texts = svgTexts(file.readAll(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString& size : sizes)
            QVERIFY2(texts.contains(size.trimmed()), qPrintable(texts.join(QLatin1Char('|'))));
    } else {
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // The window's drawing at 300 dpi.
        QCOMPARE(image.dotsPerMeterX(), 11811);
        QVERIFY(image.width() > 2400);
        // The picture keeps the window drawing's 824 : 494 proportions to within 0.01.
        QVERIFY(qAbs(double(image.width()) / image.height() - 824.0 / 494) < 0.01);
        QVERIFY(hasInk(image));
    }
}

void TestSketchMenu::proposedNameIsTheOrderedSection_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("grille");
    QTest::newRow("ПТ-Д5 wide") << "PTD5"
                                << "2500"
                                << "600"
                                << "ПТ-Д5";
    QTest::newRow("ПТ-Д5 tall") << "PTD5"
                                << "500"
                                << "3000"
                                << "ПТ-Д5";
    QTest::newRow("ПТ-Д6") << "PTD6"
                           << "3000"
                           << "1500"
                           << "ПТ-Д6";
    QTest::newRow("ПТ-Д6 with mesh") << "PTD6set"
                                     << "3000"
                                     << "1500"
                                     << "ПТ-Д6";
    QTest::newRow("ПТ-Ф") << "PTF"
                          << "2500"
                          << "1100"
                          << "ПТ-Ф";
    QTest::newRow("ПТ-ЛШ square") << "PTLW"
                                  << "2500"
                                  << "2500"
                                  << "ПТ-ЛШ";
}

void TestSketchMenu::proposedNameIsTheOrderedSection() {
    QFETCH(QString, window);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, grille);
    SketchWindow* sketch = sketchOf(window, a, b);
    // The order line as the calculation window shows it: "… 1223x 600 - 2 шт."
    const QRegularExpressionMatch ordered =
        QRegularExpression(QStringLiteral("(\\d+)x\\s*(\\d+) -"))
            .match(text(window, QStringLiteral("txtD5")));
    QVERIFY2(ordered.hasMatch(), qPrintable(text(window, QStringLiteral("txtD5"))));
    // An empty answer cancels the dialog, so only the proposed name is recorded and nothing is
    // written.
    fakeDialogs({});
    sketch->mnuSave_Click();
    QCOMPARE(calls_.proposed,
             QStringLiteral("%1 %2x%3.pdf").arg(grille, ordered.captured(1), ordered.captured(2)));
}

// Saves and prints a sketch window that no calculation has filled in.
void TestSketchMenu::beforeAnyCalculation() {
    // The representative drawing without sizes: named by its type alone.
    registry().show(QStringLiteral("EskizM_1"));
    auto* sketch = registry().windowAs<SketchWindow>(QStringLiteral("EskizM_1"));
    const QString saved = folder_.filePath(QStringLiteral("saved.pdf"));
    fakeDialogs(saved);
    sketch->mnuSave_Click();
    sketch->mnuPrint_Click();
    QCOMPARE(calls_.proposed, QStringLiteral("ПТ-М.pdf"));
    QCOMPARE(calls_.documentName, QStringLiteral("Эскиз ПТ-М"));
    const QString text = pdfText(saved);
    QVERIFY2(text.contains(QStringLiteral("ТАЛИР ПТ-М Масштаб 1:")), qPrintable(text));
    // Zero sizes must not appear in the title in place of the missing ones.
    QVERIFY2(!text.contains(QStringLiteral("0x0")), qPrintable(text));
    // The printed page has to read exactly like the saved PDF.
    QCOMPARE(pdfText(printed_), text);
}

void TestSketchMenu::cancelledOrFailedSaveWritesNothing_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("failure");
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("no such folder") << "missing/sketch.pdf" << true;
    QTest::newRow("a folder by the name") << "taken.svg" << true;
}

void TestSketchMenu::cancelledOrFailedSaveWritesNothing() {
    QFETCH(QString, answer);
    QFETCH(bool, failure);
    // A folder named taken.svg makes saving under that name fail.
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("taken.svg")));
    SketchWindow* sketch =
        sketchOf(QStringLiteral("PTD5"), QStringLiteral("2500"), QStringLiteral("600"));
    // A cancelled answer stays empty instead of turning into the folder's own path.
    const QString path = answer.isEmpty() ? answer : folder_.filePath(answer);
    fakeDialogs(path, QStringLiteral("PDF (*.pdf)"));
    sketch->mnuSave_Click();
    QCOMPARE(calls_.saveDialogs, 1);
    // No file may appear in any row. The folder taken.svg is not listed, because only files are.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{});
    // The failure message is looked up by name among the sketch window's children; it exists only
    // when the save failed.
    auto* message = sketch->findChild<QMessageBox*>(QStringLiteral("msgSketchSave"));
    QCOMPARE(message != nullptr, failure);
    if (message) {
        QVERIFY(message->isVisible());
        // The message names the path with the platform's separators.
        QVERIFY2(message->text().contains(QDir::toNativeSeparators(path)),
                 qPrintable(message->text()));
        QVERIFY(message->text().startsWith(u"Эскиз не сохранен"));
        QVERIFY(!message->informativeText().isEmpty());
        message->close();
    }
    // Removes the folder so the next test function starts from an empty folder.
    QDir(folder_.filePath(QStringLiteral("taken.svg"))).removeRecursively();
}

void TestSketchMenu::copyGivesPictureAndSvg_data() {
    QTest::addColumn<bool>("calculated");
    QTest::newRow("after a calculation") << true;
    QTest::newRow("before any calculation") << false;
}

void TestSketchMenu::copyGivesPictureAndSvg() {
    QFETCH(bool, calculated);
    SketchWindow* sketch =
        calculated ? sketchOf(QStringLiteral("PTD5"), QStringLiteral("2500"), QStringLiteral("600"))
                   : registry().windowAs<SketchWindow>(QStringLiteral("EskizD5"));
    sketch->mnuCopy_Click();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(clip);
    QVERIFY(clip->hasImage());
    const QImage image = qvariant_cast<QImage>(clip->imageData());
    // The drawing as the window shows it, finer.
    auto* drawing = control(QStringLiteral("EskizD5"), QStringLiteral("Image1"));
    QVERIFY(image.width() >= 2 * drawing->width());
    QVERIFY(qAbs(double(image.width()) / image.height() -
                 double(drawing->width()) / drawing->height()) < 0.01);
    QVERIFY(hasInk(image));

    QString error;
    const QStringList texts = svgTexts(clip->data(QStringLiteral("image/svg+xml")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList sizes = {"1277.5", "654.5", "1220", "597"};
    for (const QString& size : sizes)
        QCOMPARE(texts.contains(size), calculated);
}

void TestSketchMenu::printPaintsThePdfPage_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter, smaller across") << int(QPageSize::Letter);
    QTest::newRow("A3") << int(QPageSize::A3);
}

void TestSketchMenu::printPaintsThePdfPage() {
    QFETCH(int, paper);
    SketchWindow* sketch =
        sketchOf(QStringLiteral("PTD5"), QStringLiteral("500"), QStringLiteral("3000"));
    const QString saved = folder_.filePath(QStringLiteral("saved.pdf"));
    fakeDialogs(saved, {}, QPageSize::PageSizeId(paper));
    sketch->mnuSave_Click();
    sketch->mnuPrint_Click();
    // The document is named after the type and the ordered size, here 500x1473.
    QCOMPARE(calls_.documentName, QStringLiteral("Эскиз ПТ-Д5 500x1473"));
    const QString printedText = pdfText(printed_);
    QVERIFY2(printedText.contains(u"ТАЛИР ПТ-Д5 500x1473"), qPrintable(printedText));
    // The same page as the PDF: every text of it, in the same order.
    QCOMPARE(printedText, pdfText(saved));
    // Turned across for the page.
    const QString info = runTool(QStringLiteral("pdfinfo"), {printed_});
    // pdfinfo gives the page size in points as width x height.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // The page has to be wider than it is high, so the printed sheet is turned across.
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
}

void TestSketchMenu::windowLooksTheSameAfterAll() {
    SketchWindow* sketch =
        sketchOf(QStringLiteral("PTL"), QStringLiteral("3000"), QStringLiteral("800"));
    const QStringList before = appearance(sketch);
    fakeDialogs(folder_.filePath(QStringLiteral("saved.svg")));
    rightClick(control(sketch->objectName(), QStringLiteral("Image1")), QPoint(100, 100));
    QTRY_VERIFY(menuOf(sketch)->isVisible());
    menuOf(sketch)->close();
    sketch->mnuCopy_Click();
    sketch->mnuSave_Click();
    sketch->mnuPrint_Click();
    // Copy opens no dialog; Save and Print open one each.
    QCOMPARE(calls_.saveDialogs + calls_.printDialogs, 2);
    QCOMPARE(appearance(sketch), before);
    // No menu bar may be added to the window by any of this.
    QVERIFY(!sketch->findChild<QMenuBar*>());
    // Afterwards the sketch is still the only window on screen; no dialog or message stays open.
    QCOMPARE(visibleWindows(), QStringList{sketch->objectName()});
}

void TestSketchMenu::calculationHandsItsSection_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("ПТ-Д5 wide") << "PTD5"
                                << "2500"
                                << "600";
    QTest::newRow("ПТ-Д5 square") << "PTD5"
                                  << "3054.5"
                                  << "1500";
    QTest::newRow("ПТ-Д6 with mesh") << "PTD6set"
                                     << "3000"
                                     << "1500";
    QTest::newRow("ПТ-Ж tall") << "PTJ"
                               << "900"
                               << "2500";
}

void TestSketchMenu::calculationHandsItsSection() {
    QFETCH(QString, window);
    QFETCH(QString, a);
    QFETCH(QString, b);
    SketchWindow* sketch = sketchOf(window, a, b);
    // Runs the same calculator directly, with the same A and B, a quantity of 500, false and the
    // notation of the current locale. Each field is then compared exactly, since both sides come
    // from the same calculation.
    const talir::core::Result result = talir::calculators::calculatorFor(talir::toUtf8(window))(
        {talir::toUtf8(a), talir::toUtf8(b), "500", false, talir::notationOf(QLocale())});
    QVERIFY(result.section);
    QVERIFY(sketch->section());
    const talir::core::SectionGeometry& want = *result.section;
    const talir::core::SectionGeometry& got = *sketch->section();
    QCOMPARE(got.overallWidth, want.overallWidth);
    QCOMPARE(got.overallHeight, want.overallHeight);
    QCOMPARE(got.width, want.width);
    QCOMPARE(got.height, want.height);
    QCOMPARE(got.partWidth, want.partWidth);
    QCOMPARE(got.partHeight, want.partHeight);
    QCOMPARE(got.columns, want.columns);
    QCOMPARE(got.rows, want.rows);
}

QTEST_MAIN(TestSketchMenu)
#include "test_sketchmenu.moc"
