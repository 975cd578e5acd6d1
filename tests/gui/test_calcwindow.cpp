/*
 * Drives the PTD5 calculation window and the windows built from the pattern descriptors through
 * the guitest helpers, as a Qt Test suite. Each test starts from init(): every window is closed,
 * the default locale is reset to en_US, and PTD5 is shown and exposed. The helpers type(),
 * calculate() and shownPanel() fill txtA, txtB and txtQ, press btn1 and read back which result
 * controls are visible, in a fixed order. The tests compare that list and the result texts against
 * literal expected strings. The last pair of tests checks on its own that talir::calcwin::fitText
 * wraps a label or leaves it on one line.
 */
#include "guitest.h"
#include "orders/coretext.h"

#include "calculators/calculator.h"
#include "calcwin/controls.h"
#include "calcwin/sketchwindow.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>

using namespace guitest;

namespace {

// The window that every test except the layout and label tests works on.
const QString kWin = QStringLiteral("PTD5");
// The result controls in the order shownPanel() reports them, so every expected list built from
// kPanel must keep this order for QCOMPARE on lists to pass.
const QStringList kPanel = {"Label5", "txtD5", "txt1", "txt2", "txt3", "txt4", "txt5", "txtFcc",
                            "txt6",   "txtm",  "txt7", "txt8", "txtP", "txt9", "txtSo"};

// Fills the three inputs without calculating, so a later key press or click alone decides whether
// a result appears.
void type(const QString& a, const QString& b, const QString& q) {
    control<QLineEdit>(kWin, QStringLiteral("txtA"))->setText(a);
    control<QLineEdit>(kWin, QStringLiteral("txtB"))->setText(b);
    control<QLineEdit>(kWin, QStringLiteral("txtQ"))->setText(q);
}

// Equivalent to typing the values and pressing btn1, the calculate button.
void calculate(const QString& a, const QString& b, const QString& q) {
    type(a, b, q);
    click(kWin, QStringLiteral("btn1"));
}

// Checks kPanel, then btn2, then txtNo, and keeps the ones shown() reports. A fresh window gives
// an empty list, and a rejected input gives just txtNo.
QStringList shownPanel() {
    QStringList names;
    for (const QString& name : kPanel + QStringList{"btn2", "txtNo"})
        if (shown(kWin, name))
            names << name;
    return names;
}

} // namespace

class TestCalcWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; init() then runs before each one.
    void initTestCase() { registerOnce(); }
    // The locale is reset here because russianLocale() changes the process-wide default, and later
    // tests parse "1500.5"-style numbers. Waiting for exposure makes focus and geometry checks see
    // a laid-out window.
    void init() {
        closeEverything();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        registry().show(kWin);
        QVERIFY(QTest::qWaitForWindowExposed(window(kWin)));
    }

    void freshWindow();
    void outcomes_data();
    void outcomes();
    void compositeThenNotComposite();
    void zeroFlowHidesPressureRow();
    void resetAndReturn();
    void enterCalculates();
    void escapeLeavesWindowOpen();
    void selectAllOnFocus();
    void sketchPerShape_data();
    void sketchPerShape();
    void sketchAndBackKeepsEverything();
    void russianLocale();
    void windowsOfTheLayout_data();
    void windowsOfTheLayout();
    void labelLinesWhateverTheLineSpacing_data();
    void labelLinesWhateverTheLineSpacing();
};

void TestCalcWindow::freshWindow() {
    for (const char* box : {"txtA", "txtB", "txtQ"})
        QCOMPARE(control<QLineEdit>(kWin, box)->text(), QStringLiteral("0"));
    QVERIFY(shownPanel().isEmpty());
    QCOMPARE(window(kWin)->focusWidget()->objectName(), QStringLiteral("txtA"));
    // The client area has a fixed size, which pins the window's layout.
    QCOMPARE(window(kWin)->client()->size(), QSize(761, 524));
}

void TestCalcWindow::outcomes_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("message"); // empty: composite
    // The message for input that is not a number or is below the lower limits: empty, letters, a
    // lone "-", "inf" and "nan" all get it. "1e308" parses but exceeds the upper limit, so its row
    // expects the other message.
    const QString invalid = QStringLiteral("НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются "
                                           "числом. Размер A или B<100 мм, либо Q<0");
    QTest::newRow("composite") << "2500"
                               << "600"
                               << "200"
                               << "";
    QTest::newRow("not composite") << "2000"
                                   << "1000"
                                   << "0"
                                   << "Данная решетка не является составной";
    QTest::newRow("empty") << ""
                           << "600"
                           << "0" << invalid;
    QTest::newRow("letters") << "2500"
                             << "abc"
                             << "0" << invalid;
    QTest::newRow("lone sign") << "-"
                               << "600"
                               << "0" << invalid;
    QTest::newRow("inf") << "2500"
                         << "600"
                         << "inf" << invalid;
    QTest::newRow("nan") << "nan"
                         << "600"
                         << "0" << invalid;
    QTest::newRow("1e308")
        << "1e308"
        << "600"
        << "0"
        << "НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. Размер A или B>100000 мм, либо Q>1000000 м3/ч";
}

// An empty message means a composite result is expected: the whole panel plus btn2 with the
// 2500x600 values. Otherwise only txtNo is shown, holding the message.
void TestCalcWindow::outcomes() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, q);
    QFETCH(QString, message);
    calculate(a, b, q);
    if (message.isEmpty()) {
        QCOMPARE(shownPanel(), kPanel + QStringList{"btn2"});
        QCOMPARE(text(kWin, QStringLiteral("txtD5")),
                 QStringLiteral("Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт."));
        // The expected texts keep the padding spaces of the formatted numbers, so a change to
        // number formatting fails here.
        QCOMPARE(text(kWin, QStringLiteral("txtm")), QStringLiteral("m=  4.6739"));
        QCOMPARE(text(kWin, QStringLiteral("txtP")), QStringLiteral("p= 0.0083"));
        QCOMPARE(text(kWin, QStringLiteral("txt8")), QStringLiteral("Δ"));
        QCOMPARE(text(kWin, QStringLiteral("Label8")), QStringLiteral("1220"));
        QVERIFY(!shown(kWin, QStringLiteral("Label6")));
    } else {
        QCOMPARE(shownPanel(), QStringList{"txtNo"});
        QCOMPARE(text(kWin, QStringLiteral("txtNo")), message);
    }
}

// A rejected input after a success must hide the old panel, and a later success must hide txtNo
// again, so no state is left over from the previous calculation.
void TestCalcWindow::compositeThenNotComposite() {
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    calculate(QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("200"));
    QCOMPARE(shownPanel(), QStringList{"txtNo"});
    QCOMPARE(text(kWin, QStringLiteral("txtNo")),
             QStringLiteral("Данная решетка не является составной"));
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    QVERIFY(!shown(kWin, QStringLiteral("txtNo")));
}

void TestCalcWindow::zeroFlowHidesPressureRow() {
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("0"));
    // With Q = 0 the pressure rows txt7, txt8 and txtP are hidden. Removing them from the full
    // list keeps the order shownPanel() uses; recalculating with 200 brings them back.
    QStringList withoutFlow = kPanel + QStringList{"btn2"};
    for (const char* name : {"txt7", "txt8", "txtP"})
        withoutFlow.removeOne(QString::fromLatin1(name));
    QCOMPARE(shownPanel(), withoutFlow);
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    QCOMPARE(shownPanel(), kPanel + QStringList{"btn2"});
}

// btn3 leaves for the Start window. Showing PTD5 again must give the fresh state: inputs at "0"
// and no panel.
void TestCalcWindow::resetAndReturn() {
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    click(kWin, QStringLiteral("btn3"));
    QCOMPARE(visibleWindows(), QStringList{"Start"});
    registry().show(kWin);
    for (const char* box : {"txtA", "txtB", "txtQ"})
        QCOMPARE(control<QLineEdit>(kWin, box)->text(), QStringLiteral("0"));
    QVERIFY(shownPanel().isEmpty());
}

// Each pass first calculates 1000x1000, which is not composite and so hides txtD5, then types a
// composite input. Only the Return key pressed in that box can make txtD5 visible again.
void TestCalcWindow::enterCalculates() {
    QVERIFY(QTest::qWaitForWindowActive(window(kWin)));
    for (const char* box : {"txtA", "txtB", "txtQ"}) {
        calculate(QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("0"));
        type(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
        auto* edit = control<QLineEdit>(kWin, box);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(shown(kWin, QStringLiteral("txtD5")), box);
    }
    // The keypad's Enter too.
    calculate(QStringLiteral("1000"), QStringLiteral("1000"), QStringLiteral("0"));
    type(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    // The keypad's Enter is Qt::Key_Enter with KeypadModifier, a different key from
    // Qt::Key_Return.
    QTest::keyClick(control<QLineEdit>(kWin, QStringLiteral("txtB")), Qt::Key_Enter,
                    Qt::KeypadModifier);
    QVERIFY(shown(kWin, QStringLiteral("txtD5")));
}

// Escape in a text box must not close the calculation window, so it stays the only visible window.
void TestCalcWindow::escapeLeavesWindowOpen() {
    QVERIFY(QTest::qWaitForWindowActive(window(kWin)));
    QTest::keyClick(control<QLineEdit>(kWin, QStringLiteral("txtA")), Qt::Key_Escape);
    QCOMPARE(visibleWindows(), QStringList{kWin});
}

void TestCalcWindow::selectAllOnFocus() {
    // Deselecting first means any selection seen after Tab comes from focus handling. QTRY_COMPARE
    // retries because the selection may only be applied after queued events run.
    QVERIFY(QTest::qWaitForWindowActive(window(kWin)));
    type(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200,5"));
    auto* a = control<QLineEdit>(kWin, QStringLiteral("txtA"));
    auto* b = control<QLineEdit>(kWin, QStringLiteral("txtB"));
    auto* q = control<QLineEdit>(kWin, QStringLiteral("txtQ"));
    a->setFocus();
    a->deselect();
    QTest::keyClick(a, Qt::Key_Tab); // by keyboard
    QTRY_COMPARE(b->selectedText(), QStringLiteral("600"));
    QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(4, 5)); // by mouse
    QTRY_COMPARE(q->selectedText(), QStringLiteral("200,5"));
    QCOMPARE(q->selectionStart(), 0);
    // Typing replaces the old value.
    QTest::keyClicks(q, QStringLiteral("7"));
    QCOMPARE(q->text(), QStringLiteral("7"));
}

// The A:B shape picks the sketch window. The four dimensions go to razmA1, razmB1, razmA and razmB
// in that order, e.g. 2500x600 opens EskizD5 with " 1277.5", " 654.5", "1220", "597", leading
// spaces included.
void TestCalcWindow::sketchPerShape_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("sketch");
    QTest::addColumn<QStringList>("dimensions");
    QTest::newRow("wider") << "2500"
                           << "600"
                           << "EskizD5" << QStringList{" 1277.5", " 654.5", "1220", "597"};
    QTest::newRow("taller") << "500"
                            << "3000"
                            << "EskizD5_1" << QStringList{" 554.5", " 1527.5", "497", "1470"};
    QTest::newRow("square") << "3054.5"
                            << "1500"
                            << "EskizD5_2" << QStringList{" 1554.5", " 1554.5", "1497", "1497"};
}

void TestCalcWindow::sketchPerShape() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, sketch);
    QFETCH(QStringList, dimensions);
    // btn2 opens the sketch, and the calculation window is hidden while the sketch alone is
    // visible.
    calculate(a, b, QStringLiteral("100"));
    click(kWin, QStringLiteral("btn2"));
    QCOMPARE(visibleWindows(), QStringList{sketch});
    const QStringList labels = {"razmA1", "razmB1", "razmA", "razmB"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(text(sketch, labels[i]), dimensions[i]);
}

// Going to the sketch and back with its btn3 must keep the inputs, the panel and the result texts.
// A second open must repeat the same dimensions, and a taller input must open EskizD5_1 instead.
void TestCalcWindow::sketchAndBackKeepsEverything() {
    calculate(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    const QStringList before = shownPanel();
    click(kWin, QStringLiteral("btn2"));
    click(QStringLiteral("EskizD5"), QStringLiteral("btn3"));
    QCOMPARE(visibleWindows(), QStringList{kWin});
    QCOMPARE(shownPanel(), before);
    QCOMPARE(control<QLineEdit>(kWin, QStringLiteral("txtA"))->text(), QStringLiteral("2500"));
    QCOMPARE(text(kWin, QStringLiteral("txtP")), QStringLiteral("p= 0.0083"));
    // Opening it twice shows the same texts; a new shape opens the other sketch.
    click(kWin, QStringLiteral("btn2"));
    QCOMPARE(text(QStringLiteral("EskizD5"), QStringLiteral("razmA1")), QStringLiteral(" 1277.5"));
    click(QStringLiteral("EskizD5"), QStringLiteral("btn3"));
    calculate(QStringLiteral("500"), QStringLiteral("3000"), QStringLiteral("0"));
    click(kWin, QStringLiteral("btn2"));
    QCOMPARE(visibleWindows(), QStringList{"EskizD5_1"});
}

// Under ru_RU the comma is the decimal separator: "1500,5" calculates, while "1500.5" is rejected
// and shows only txtNo.
void TestCalcWindow::russianLocale() {
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    calculate(QStringLiteral("1500,5"), QStringLiteral("1600"), QStringLiteral("500"));
    QVERIFY(shown(kWin, QStringLiteral("txtD5")));
    calculate(QStringLiteral("1500.5"), QStringLiteral("1600"), QStringLiteral("500"));
    QCOMPARE(shownPanel(), QStringList{"txtNo"});
}

// One data row per pattern window descriptor, named after the descriptor.
void TestCalcWindow::windowsOfTheLayout_data() {
    QTest::addColumn<QString>("name");
    for (const auto& descriptor : talir::calculators::patternWindows())
        QTest::newRow(descriptor.name.c_str()) << talir::toQString(descriptor.name);
}

void TestCalcWindow::windowsOfTheLayout() {
    QFETCH(QString, name);
    // The name comes from patternWindows(), so the lookup finds the descriptor the row was made
    // from.
    const auto* descriptor = talir::calculators::findPatternWindow(talir::toUtf8(name));
    auto* calc = window(name);
    QCOMPARE(calc->windowTitle(), talir::toQString(descriptor->caption));
    QCOMPARE(text(name, QStringLiteral("Label1")), talir::toQString(descriptor->label1));
    QCOMPARE(text(name, QStringLiteral("Label2")), talir::toQString(descriptor->label2));
    QCOMPARE(text(name, QStringLiteral("Label3")), QStringLiteral("Расход воздуха (Q), м3/ч"));
    // txtL02 exists exactly when the descriptor has jetThrow, and the icon is set exactly when it
    // has emblemIcon.
    QCOMPARE(calc->findChild<QObject*>(QStringLiteral("txtL02")) != nullptr, descriptor->jetThrow);
    QCOMPARE(calc->windowIcon().isNull(), !descriptor->emblemIcon);
    auto* menu = calc->findChild<QMenu*>(talir::toQString(descriptor->menu));
    QVERIFY(menu);
    // The menu holds exactly two actions, help first and about second.
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->objectName(), talir::toQString(descriptor->menuHelp));
    QCOMPARE(menu->actions()[1]->objectName(), talir::toQString(descriptor->menuAbout));
    // Each extra button must exist with the descriptor's text and initial checked state.
    for (const auto& extra : descriptor->extras) {
        auto* button = calc->findChild<QAbstractButton*>(talir::toQString(extra.name));
        QVERIFY(button);
        QCOMPARE(button->text(), talir::toQString(extra.text));
        QCOMPARE(button->isChecked(), extra.checked);
    }
}

// A label laid out for two lines wraps, one laid out for one line does not,
// whatever line spacing the system's font tables give the face: Windows'
// tables of Nimbus Sans space the lines a fifth wider than Linux's, as the
// Type 1 cut of the same face does here.
void TestCalcWindow::labelLinesWhateverTheLineSpacing_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    const QString area = QStringLiteral("Площадь свободного сечения решетки, м.кв.");
    const QString mass = QStringLiteral("Масса одной решетки, кг :");
    for (const QString face : {"Nimbus Sans", "Nimbus Sans [UKWN]"}) {
        QTest::newRow(qPrintable(face + ", txt5: two lines")) << face << 25 << area << true;
        QTest::newRow(qPrintable(face + ", txt6: two lines")) << face << 25 << mass << true;
        QTest::newRow(qPrintable(face + ", txt7: one line")) << face << 17 << mass << false;
        QTest::newRow(qPrintable(face + ", one line, too narrow")) << face << 17 << area << false;
    }
}

void TestCalcWindow::labelLinesWhateverTheLineSpacing() {
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    QFont font(face);
    font.setPointSizeF(8.25);
    // QFontInfo gives the family actually resolved, so a missing face falls back to another family
    // and the row is skipped.
    if (!QFontInfo(font).family().startsWith(QStringLiteral("Nimbus Sans")))
        QSKIP("this face is not installed");
    const QFontMetrics metrics(font);
    // The bracketed cut only runs where three lines need more than the 25-pixel box. With a line
    // spacing of 16, 50 >= 48 and the row is skipped; with 17, 50 < 51 and it runs.
    if (face.contains(QLatin1Char('[')) && 2 * 25 >= 3 * metrics.lineSpacing())
        QSKIP("this cut of the face has no wider line spacing here");
    QLabel label(text);
    label.setFont(font);
    // The label is 121 wide, and the row's height (25 for two lines, 17 for one) is what fitText
    // uses to decide wrapping.
    label.setGeometry(424, 376, 121, height);
    talir::calcwin::fitText(&label);
    QCOMPARE(label.wordWrap(), wraps);
    // A wrapped label keeps its width and gets enough height for the wrapped text. An unwrapped
    // one, even the "too narrow" row, must be at least one full line wide and high.
    if (wraps) {
        QCOMPARE(label.width(), 121);
        QVERIFY(label.height() >= label.heightForWidth(121));
    } else {
        QVERIFY(label.width() >= metrics.horizontalAdvance(text));
        QVERIFY(label.height() >= metrics.height());
    }
}

QTEST_MAIN(TestCalcWindow)
#include "test_calcwindow.moc"
