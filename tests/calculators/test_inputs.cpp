/*
 * Drives every window of the common layout through runWindow with table-driven Qt tests, one set
 * of rows per entry of kTypes, to check how bad, extreme and locale-dependent input is handled.
 * invalid feeds malformed or out-of-range text and expects txtNo as the only text, with no sketch
 * and hidden flow rows. flowRows varies only Q on a fixed 3000 x 3000 opening. atTheLimits parses
 * the order line and the overall-size labels back into numbers and checks them against that
 * entry's limits. sketchLabelsInEveryLocale compares sketch labels typed in four locales with a
 * run in the C locale.
 */
#include "core/limits.h"
#include "expect.h"

// What the nine windows of the common layout share: how they take bad and
// extreme input, and the rows shown for the air flow.

using talir::core::Outcome;

namespace {

// Each type's section limits (overall sizes, mm); 0 where a type has none.
struct TypeLimits {
    // Name handed to calculatorFor through runWindow, and the first word of every row name built
    // from this entry.
    const char* window;
    // Grille name expected right after "Решетка ТАЛИР " in the txtD5 order line that atTheLimits
    // parses.
    const char* grille;
    // Added to the opening before dividing by the overall section size to recover the column count
    // in atTheLimits. For PTD5 at 2500 x 600 with A1 1277.5, round((2500 + 54.5) / 1277.5) =
    // round(1.9996) = 2.
    double allowanceWidth;
    double allowanceHeight;
    // Upper bound for the overall section width read from Label6. largestHeight bounds Label7 in
    // the same way.
    double largestWidth;
    double largestHeight;
    // Bound on A1 + B1. A value of 0 skips the check, as for PTM, PTF and PTJ.
    double largestSum;
    double shortSide; // one side at most this
};

// The position of an entry in this array is the "type" column of atTheLimits, which indexes back
// into it to get the limits.
const TypeLimits kTypes[] = {
    {"PTD5", "ПТ-Д5", 54.5, 54.5, 2054.5, 2054.5, 3109, 0},
    {"PTD6", "ПТ-Д6", 79.5, 79.5, 2079.5, 2079.5, 3159, 0},
    {"PTD6set", "ПТ-Д6", 79.5, 79.5, 2079.5, 2079.5, 3159, 1079.5},
    {"PTL", "ПТ-Л", 47.5, 57.5, 2047.5, 2057.5, 3105, 0},
    {"PTLW", "ПТ-ЛШ", 47.5, 47.5, 2047.5, 2047.5, 2595, 547.5},
    {"PTM", "ПТ-М", 48, 48, 1548, 1548, 0, 0},
    {"PTMW", "ПТ-МШ", 47.5, 47.5, 2047.5, 2047.5, 2595, 547.5},
    {"PTF", "ПТ-Ф", 50, 50, 1050, 1050, 0, 0},
    {"PTJ", "ПТ-Ж", 50, 50, 1050, 650, 0, 0},
};

// PTD6set expects its own invalid-input text, which lacks the Q<0 clause. Every other window in
// kTypes expects the shared kInvalidMessage.
QString invalidMessageOf(const QString& window) {
    if (window == QLatin1String("PTD6set"))
        return QStringLiteral("НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются числом. "
                              "Либо размер A или B<100 мм");
    return kInvalidMessage;
}

// The number at the end of a figure text ("p=  17.1864" -> 17.1864).
double figure(const QString& text) {
    // lastIndexOf returns -1 when the text has no '=', so mid(0) takes the whole text. Text that
    // does not parse yields NaN, which then fails the value > 0 check in atTheLimits.
    const qsizetype equals = text.lastIndexOf(QLatin1Char('='));
    bool ok = false;
    const double value = text.mid(equals + 1).trimmed().toDouble(&ok);
    return ok ? value : qQNaN();
}

} // namespace

// Qt Test runs each private slot in turn. A slot named x_data fills the table that the slot x then
// reads row by row with QFETCH.
class TestInputs : public QObject {
    Q_OBJECT
private slots:
    void invalid_data();
    void invalid();
    void flowRows_data();
    void flowRows();
    void atTheLimits_data();
    void atTheLimits();
    void sketchLabelsInEveryLocale_data();
    void sketchLabelsInEveryLocale();
};

// Adds eleven rows per window. The first seven are unparsable or below the minimum and expect the
// window's invalid text. The last four parse but exceed the limits, so they expect
// beyondLimitsMessage.
void TestInputs::invalid_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("message");
    // Fetched once before the loop, because the same text is expected for every type.
    const QString beyond = talir::toQString(talir::core::beyondLimitsMessage());
    for (const TypeLimits& type : kTypes) {
        const QString window = QString::fromUtf8(type.window);
        const QString invalid = invalidMessageOf(window);
        // The lambda captures type and window by reference, so it is only called within the
        // current loop iteration. Row names come out as window plus case, e.g. "PTD5 empty A".
        const auto row = [&](const char* name, const char* a, const char* b, const char* q,
                             const QString& message) {
            QTest::addRow("%s %s", type.window, name) << window << a << b << q << message;
        };
        row("empty A", "", "3000", "0", invalid);
        row("letters", "3000", "abc", "0", invalid);
        row("lone sign", "-", "3000", "0", invalid);
        row("inf", "inf", "3000", "0", invalid);
        row("nan flow", "3000", "3000", "nan", invalid);
        row("A below 100", "99.9", "3000", "0", invalid);
        row("negative Q", "3000", "3000", "-1", invalid);
        // 1e308 parses as a finite double and so takes the beyond-limits path. "inf" above is
        // instead rejected as not a number.
        row("1e308", "1e308", "3000", "0", beyond);
        // These values sit just past 100000 for A and B and 1000000 for Q. test_ptd5 checks that
        // exactly 100000 is still composite.
        row("A beyond the limit", "100000.1", "3000", "0", beyond);
        row("B beyond the limit", "3000", "100001", "0", beyond);
        row("Q beyond the limit", "3000", "3000", "1000000.5", beyond);
    }
}

void TestInputs::invalid() {
    QFETCH(QString, window);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, q);
    QFETCH(QString, message);
    const auto result = runWindow(window, a, b, q);
    QCOMPARE(result.outcome, Outcome::Invalid);
    // Exactly one text must be present, and it is txtNo.
    QCOMPARE(result.texts.size(), std::size_t(1));
    QCOMPARE(talir::toQString(result.text("txtNo")), message);
    QVERIFY(result.sketch.empty());
    QVERIFY(!result.flowShown);
}

// Four Q values per window: 0 and -0 must hide the flow rows, while 0.001 and the largest allowed
// Q must show them.
void TestInputs::flowRows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("q");
    QTest::addColumn<bool>("shown");
    for (const TypeLimits& type : kTypes) {
        const QString window = QString::fromUtf8(type.window);
        QTest::addRow("%s Q = 0", type.window) << window << "0" << false;
        QTest::addRow("%s Q = -0", type.window) << window << "-0" << false;
        QTest::addRow("%s small Q", type.window) << window << "0.001" << true;
        QTest::addRow("%s largest Q", type.window) << window << "1000000" << true;
    }
}

void TestInputs::flowRows() {
    QFETCH(QString, window);
    QFETCH(QString, q);
    QFETCH(bool, shown);
    // A 3000 x 3000 opening is required to be composite for every window, so Q alone decides
    // flowShown.
    const auto result = runWindow(window, QStringLiteral("3000"), QStringLiteral("3000"), q);
    QCOMPARE(result.outcome, Outcome::Composite);
    QCOMPARE(result.flowShown, shown);
    // The figures are written whether or not their rows are shown; the jet
    // throw only in the windows that have its row.
    QVERIFY(result.has("txtP"));
    // Whether txtL02 is present must match the descriptor's jetThrow flag both ways: it is present
    // with the flag set and absent without it.
    const auto* descriptor = talir::calculators::findPatternWindow(talir::toUtf8(window));
    QVERIFY(descriptor);
    QCOMPARE(result.has("txtL02"), descriptor->jetThrow);
    // txtSo must be filled in even when Q is 0 and the flow rows are hidden.
    QVERIFY(!talir::toQString(result.text("txtSo")).isEmpty());
}

void TestInputs::atTheLimits_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // Each window gets the 100000 maximum paired with the 100 minimum and with sizes near the
    // largest sections, in both orientations.
    const std::pair<double, double> sizes[] = {{100000, 100000}, {100000, 100},  {100, 100000},
                                               {2000, 100000},   {100000, 2000}, {99999.9, 1999.9},
                                               {1000, 100000},   {100000, 600}};
    for (int i = 0; i < int(std::size(kTypes)); ++i)
        for (const auto& [a, b] : sizes)
            QTest::addRow("%s %g x %g", kTypes[i].window, a, b) << i << a << b;
}

// The largest inputs end quickly in a composite result whose sections keep
// every limit of the type, whose count is exact and whose figures are far
// inside the range of the fixed-point values.
void TestInputs::atTheLimits() {
    QFETCH(int, type);
    QFETCH(double, a);
    QFETCH(double, b);
    const TypeLimits& limits = kTypes[type];
    // The C locale writes '.' and no group separators; en_US by default would turn 100000 into
    // "100,000". Writing with 'g' and 10 significant digits keeps every size here in plain decimal
    // form.
    const QLocale c(QLocale::C);
    const auto result = runWindow(QString::fromUtf8(limits.window), c.toString(a, 'g', 10),
                                  c.toString(b, 'g', 10), QStringLiteral("1000000"));
    QCOMPARE(result.outcome, Outcome::Composite);
    QVERIFY(result.flowShown);

    // "Решетка ТАЛИР <grille> <a>x <b> - <count> шт."
    const QString order = talir::toQString(result.text("txtD5"));
    const QString prefix =
        QStringLiteral("Решетка ТАЛИР ") + QString::fromUtf8(limits.grille) + ' ';
    QVERIFY2(order.startsWith(prefix), qPrintable(order));
    // After the prefix, the line reads "<a>x <b> - <count> шт.". Splitting on spaces gives five
    // parts with the count at index 3, e.g. "1223x 600 - 2 шт." becomes {"1223x", "600", "-", "2",
    // "шт."}.
    const QStringList parts = order.mid(prefix.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(parts.size(), 5);
    const double count = parts[3].toDouble();

    const double A1 = talir::toQString(result.text("Label6")).toDouble();
    const double B1 = talir::toQString(result.text("Label7")).toDouble();
    QVERIFY(A1 <= limits.largestWidth);
    QVERIFY(B1 <= limits.largestHeight);
    if (limits.largestSum > 0)
        QVERIFY(A1 + B1 <= limits.largestSum);
    if (limits.shortSide > 0)
        QVERIFY(std::min(A1, B1) <= limits.shortSide);
    // The count must equal columns times rows. For PTD5 at 2500 x 600 with A1 1277.5 and B1 654.5:
    // round(2554.5 / 1277.5) = 2 and round(654.5 / 654.5) = 1, giving 2.
    const double columns = std::round((a + limits.allowanceWidth) / A1);
    const double rows = std::round((b + limits.allowanceHeight) / B1);
    QCOMPARE(count, columns * rows);

    // Each figure must parse to a positive number below 1e12. Only an empty txtL02, in a window
    // without a jet-throw row, is skipped.
    for (const char* control : {"txtFcc", "txtSo", "txtm", "txtP", "txtL02"}) {
        const QString text = talir::toQString(result.text(control));
        if (text.isEmpty() && QByteArray(control) == "txtL02")
            continue;
        const double value = figure(text);
        QVERIFY2(value > 0 && value < 1e12, qPrintable(text));
    }
}

// PTLD is not in kTypes, so the window list is spelled out here to include it.
void TestInputs::sketchLabelsInEveryLocale_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("locale");
    const char* const windows[] = {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW",
                                   "PTM",  "PTMW", "PTF",     "PTJ", "PTLD"};
    for (const char* window : windows)
        for (const char* locale : {"ru_RU", "en_US", "de_DE", "ar_EG"})
            QTest::addRow("%s %s", window, locale)
                << QString::fromLatin1(window) << QString::fromLatin1(locale);
}

// The whole-millimetre sizes written for the sketch (and on the ПТ-ЛД
// drawing) are ASCII digits whatever the locale the user types in, the
// user's own digits under an Arabic locale included.
void TestInputs::sketchLabelsInEveryLocale() {
    QFETCH(QString, window);
    QFETCH(QString, locale);
    // PTLD writes its sizes to txtE1 and txtE2 and needs a length of at least 2030 and a height of
    // at most 500, so it gets 2030 x 305. The other windows get 2500 x 600.
    const bool strip = window == QLatin1String("PTLD");
    const double a = strip ? 2030 : 2500;
    const double b = strip ? 305 : 600;
    QLocale typing(locale);
    // Without this option, en_US would type "2,500" and de_DE "2.500" for 2500.
    typing.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto result = runWindow(window, typing.toString(a), typing.toString(b),
                                  typing.toString(200), false, locale);
    QCOMPARE(result.outcome, Outcome::Composite);
    // The reference run uses plain QString::number text in the C locale. Equal labels therefore
    // show that the locale changed only how input was parsed, not what was written.
    const auto reference = runWindow(window, QString::number(a), QString::number(b),
                                     QStringLiteral("200"), false, QStringLiteral("C"));
    const QStringList labels =
        strip ? QStringList{"txtE1", "txtE2"} : QStringList{"Label8", "Label9"};
    for (const QString& label : labels) {
        const QString text = talir::toQString(result.text(talir::toUtf8(label)));
        QVERIFY2(!text.isEmpty(), qPrintable(label));
        for (const QChar c : text)
            QVERIFY2(c >= QLatin1Char('0') && c <= QLatin1Char('9'),
                     qPrintable(label + ": " + text));
        QCOMPARE(text, talir::toQString(reference.text(talir::toUtf8(label))));
    }
}

// No QApplication is created; the calculations need no GUI objects.
QTEST_APPLESS_MAIN(TestInputs)
#include "test_inputs.moc"
