/*
 * Tests the PTD5 calculation by calling calculatePtd5 directly instead of looking the window up by
 * name. outcomes sorts inputs into invalid, not composite and composite, and checks the single
 * message of the first two. composition compares chosen texts, the sketch name and flowShown for
 * worked cases. workedExampleComplete fixes the order of all texts, and localeNotation checks that
 * ru_RU accepts only the decimal comma.
 */
#include "calculators/ptd5.h"
#include "core/limits.h"
#include "expect.h"

using namespace talir;
using core::Outcome;

namespace {
const char* const kInvalid =
    "НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются числом. Размер A или B<100 мм, либо Q<0";
const char* const kSingle = "Данная решетка не является составной";

// Builds the input in the same field order as runWindow, always with the sub flag cleared. The
// locale only selects the number notation.
core::Result run(const QString& a, const QString& b, const QString& q,
                 const QString& locale = QStringLiteral("en_US")) {
    return calculators::calculatePtd5({talir::toUtf8(a), talir::toUtf8(b), talir::toUtf8(q), false,
                                       talir::notationOf(QLocale(locale))});
}
} // namespace

class TestPtd5 : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data();
    void outcomes();
    void composition_data();
    void composition();
    void workedExampleComplete();
    void localeNotation();
};

// Rows probe the boundaries: a sum of exactly 3000 stays single while 2000 x 2000 composes. Sizes
// below 100 and a negative Q are invalid, -0 counts as zero, and values past the limits get
// beyondLimitsMessage.
void TestPtd5::outcomes_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("q");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("sum exactly 3000") << "2000"
                                      << "1000"
                                      << "0" << Outcome::NotComposite << kSingle;
    QTest::newRow("both 2000 but sum 4000") << "2000"
                                            << "2000"
                                            << "0" << Outcome::Composite << "";
    QTest::newRow("small") << "100"
                           << "100"
                           << "0" << Outcome::NotComposite << kSingle;
    QTest::newRow("A below 100") << "99.9"
                                 << "500"
                                 << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("B below 100") << "500"
                                 << "99"
                                 << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("negative Q") << "2500"
                                << "600"
                                << "-1" << Outcome::Invalid << kInvalid;
    // -0 is not below zero, so it passes the Q<0 check and the grille is composite.
    QTest::newRow("negative zero Q") << "2500"
                                     << "600"
                                     << "-0" << Outcome::Composite << "";
    QTest::newRow("empty B") << "2500"
                             << ""
                             << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("letters") << "abc"
                             << "600"
                             << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("lone sign") << "2500"
                               << "-"
                               << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("inf") << "inf"
                         << "600"
                         << "0" << Outcome::Invalid << kInvalid;
    QTest::newRow("nan") << "2500"
                         << "600"
                         << "nan" << Outcome::Invalid << kInvalid;
    QTest::newRow("1e308") << "1e308"
                           << "600"
                           << "0" << Outcome::Invalid
                           << talir::toQString(core::beyondLimitsMessage());
    // Exactly 100000 is still within the limit. The next row, 100000.1, is not.
    QTest::newRow("A at the limit") << "100000"
                                    << "600"
                                    << "0" << Outcome::Composite << "";
    QTest::newRow("A beyond the limit")
        << "100000.1"
        << "600"
        << "0" << Outcome::Invalid << talir::toQString(core::beyondLimitsMessage());
    QTest::newRow("Q beyond the limit")
        << "2500"
        << "600"
        << "1000001" << Outcome::Invalid << talir::toQString(core::beyondLimitsMessage());
}

// A composite result must have no txtNo and must name a sketch. Any other outcome has txtNo as its
// only text and no sketch.
void TestPtd5::outcomes() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, q);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    const auto result = run(a, b, q);
    QCOMPARE(result.outcome, outcome);
    if (outcome == Outcome::Composite) {
        QVERIFY(!result.has("txtNo"));
        QVERIFY(!result.sketch.empty());
    } else {
        // Non-composite results carry txtNo as their single text.
        QCOMPARE(result.texts.size(), std::size_t(1));
        QCOMPARE(talir::toQString(result.text("txtNo")), message);
        QVERIFY(result.sketch.empty());
    }
}

void TestPtd5::composition_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("q");
    QTest::addColumn<Texts>("expected");
    QTest::addColumn<QString>("sketch");
    QTest::addColumn<bool>("flowShown");
    // Two sections of overall size 1277.5 x 654.5. The ordered size 1223 x 600 is each overall
    // size minus 54.5, and So is 2 x 0.3346 = 0.6692.
    QTest::newRow("worked example")
        << "2500"
        << "600"
        << "200"
        << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт."},
                  {"txt2", "Горизонтальный размер (A1) : А1= 1277.5 мм."},
                  {"txt3", "Вертикальный размер (В1) : В1= 654.5 мм."},
                  {"txtFcc", "Fc.c.= 0.3346"},
                  {"txtSo", "Fc.c.общ= 0.6692"},
                  {"txtm", "m=  4.6739"},
                  {"txtP", "p= 0.0083"},
                  {"Label6", " 1277.5"},
                  {"Label7", " 654.5"},
                  {"Label8", "1220"},
                  {"Label9", "597"}})
        << "EskizD5" << true;
    // n_v grows from 1 to 2 through the sum rule; B1 = 527.75 rounds to b1 = 473.
    QTest::newRow("2000 x 1001") << "2000"
                                 << "1001"
                                 << "0"
                                 << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 2000x 473 - 2 шт."},
                                           {"txt3", "Вертикальный размер (В1) : В1= 527.5 мм."}})
                                 << "EskizD5" << false;
    // First estimate 3 x 3; the sum rule raises only n_v (A is not greater than B).
    QTest::newRow("6000 x 6000") << "6000"
                                 << "6000"
                                 << "0"
                                 << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 1964x 955 - 18 шт."}})
                                 << "EskizD5" << false;
    // Numbers of 1 or more get an extra leading space, as in "Fc.c.общ=  1.0798", while fractions
    // keep one space and a leading zero, as in "Fc.c.общ= 0.6692".
    QTest::newRow("total free area above 1")
        << "1500"
        << "1600"
        << "500" << texts({{"txtSo", "Fc.c.общ=  1.0798"}}) << "EskizD5" << true;
    // A B of 100 gives one row of 100-high sections, and the pressure drop rises above 1.
    QTest::newRow("pressure drop above 1")
        << "3000"
        << "100"
        << "1000"
        << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 1473x 100 - 2 шт."}, {"txtP", "p=  17.1864"}})
        << "EskizD5" << true;
    // When B exceeds A, the result names the EskizD5_1 sketch instead of EskizD5.
    QTest::newRow("taller than wide")
        << "500"
        << "3000"
        << "100" << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 500x 1473 - 2 шт."}}) << "EskizD5_1"
        << true;
    // Two sections of exactly 1554.5 x 1554.5 overall: the sum limit 3109 holds.
    QTest::newRow("square section")
        << "3054.5"
        << "1500"
        << "0" << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 1500x 1500 - 2 шт."}}) << "EskizD5_2"
        << false;
    // A1 - 54.5 = 1222.5 exactly rounds to the even 1222.
    QTest::newRow("half to even section")
        << "2499.5"
        << "600"
        << "0"
        << texts({{"txtD5", "Решетка ТАЛИР ПТ-Д5 1222x 600 - 2 шт."},
                  {"txt2", "Горизонтальный размер (A1) : А1= 1276.5 мм."}})
        << "EskizD5" << false;
}

void TestPtd5::composition() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, q);
    QFETCH(Texts, expected);
    QFETCH(QString, sketch);
    QFETCH(bool, flowShown);
    const auto result = run(a, b, q);
    QCOMPARE(result.outcome, Outcome::Composite);
    compareTexts(result, expected);
    QCOMPARE(talir::toQString(result.sketch), sketch);
    QCOMPARE(result.flowShown, flowShown);
}

void TestPtd5::workedExampleComplete() {
    // Every text of the composite outcome, in the order the window writes them.
    const auto result = run(QStringLiteral("2500"), QStringLiteral("600"), QStringLiteral("200"));
    // The expected list relies on result.texts iterating in the order the texts were written. Note
    // that txtSo comes before txtFcc.
    QStringList controls;
    for (const auto& [control, text] : result.texts)
        controls << talir::toQString(control);
    QCOMPARE(controls, (QStringList{"txtD5", "txt2", "txt3", "Label6", "Label7", "Label8", "Label9",
                                    "txtSo", "txtFcc", "txtm", "txtP"}));
}

void TestPtd5::localeNotation() {
    // Under a Russian locale the decimal comma is the notation; the point is not.
    const auto comma = run(QStringLiteral("2500,5"), QStringLiteral("600"), QStringLiteral("200,5"),
                           QStringLiteral("ru_RU"));
    QCOMPARE(comma.outcome, Outcome::Composite);
    const auto point = run(QStringLiteral("2500.5"), QStringLiteral("600"), QStringLiteral("200"),
                           QStringLiteral("ru_RU"));
    // A point under ru_RU does not parse, so the whole result is invalid rather than rounded or
    // truncated.
    QCOMPARE(point.outcome, Outcome::Invalid);
}

QTEST_APPLESS_MAIN(TestPtd5)
#include "test_ptd5.moc"
