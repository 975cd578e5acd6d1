/*
 * Checks how openings typed as text become an order. Each opening is calculated and added to an
 * Order, and the order's lines, the marks of each line and its totals are then compared as
 * formatted text. Masses go through their fixed-point text, so that any rounding shows in the
 * comparison. A second test calculates one row in a given number notation and checks the air
 * velocity through the window's free area, which is either a value or absent.
 */
#include "orders/coretext.h"
#include "orders/order.h"
#include "orders/velocity.h"

#include "core/numbers.h"

#include <QTest>

// The order of a list of openings: the right products, counts, masses and
// marks, and totals that are exact sums.

using talir::orders::Opening;
using talir::orders::Order;

namespace {

// "window sub A B Q mark", blank-separated; "-" for an empty sub.
Order orderOf(const QStringList& openings) {
    // Fields are taken by position: 0 window, 1 sub, 2 A, 3 B, 4 Q, 5 mark.
    Order order;
    std::int64_t line = 1;
    for (const QString& text : openings) {
        // The split is on single spaces, so each field must be one word with no blanks inside it.
        const QStringList f = text.split(QLatin1Char(' '));
        const Opening opening{.line = ++line,
                              .mark = f[5],
                              .window = f[0],
                              .a = f[2],
                              .b = f[3],
                              .q = f[4],
                              .sub = f[1] == QLatin1String("-") ? QString() : f[1]};
        // The en_US locale reads A, B and Q with a decimal point. Only the calculated result is
        // added to the order.
        order.add(talir::orders::calculate(opening, QLocale(QStringLiteral("en_US"))));
    }
    return order;
}

// Fixed4 is turned into text through S and toQString. Trimming keeps padding out of the
// comparison, so a mass compares as "18.6956".
QString fixed(talir::core::Fixed4 value) {
    return talir::toQString(talir::core::S(value)).trimmed();
}

} // namespace

class TestOrder : public QObject {
    Q_OBJECT
private slots:
    void aggregation_data();
    void aggregation();
    void velocity_data();
    void velocity();
};

void TestOrder::aggregation_data() {
    QTest::addColumn<QStringList>("openings");
    QTest::addColumn<QStringList>("lines");  // "product xcount unit mass marks"
    QTest::addColumn<QStringList>("totals"); // openings composite sections mass
    // Both PTD5 2500x600 openings fall into one line even though the second has sub "0". They give
    // 2 openings × 2 sections = x4, and 4 × 4.6739 = 18.6956, with the marks in input order.
    QTest::newRow("one type twice")
        << QStringList{"PTD5 - 2500 600 200 101-1", "PTD5 0 2500 600 0 101-2"}
        << QStringList{"ТАЛИР ПТ-Д5 1223x600 x4 4.6739 18.6956 101-1,101-2"}
        << QStringList{"2", "2", "4", "18.6956"};
    // The mesh twin's order line reads ПТ-Д6, its product does not; the
    // sub-type is its own product.
    QTest::newRow("several types and sub-types")
        << QStringList{"PTD6 - 3000 1500 5000 1", "PTD6set - 3000 1500 5000 2",
                       "PTF 1 3000 3000 1000 3", "PTD5 - 2500 600 200 4", "PTD6 - 3000 1500 0 5"}
        << QStringList{"ТАЛИР ПТ-Д6 1460x1500 x4 13.8239 55.2956 1,5",
                       "ТАЛИР ПТ-Д6 с сеткой 1460x710 x4 9.9794 39.9176 2",
                       "ТАЛИР ПТ-Ф1 973x973 x9 3.3039 29.7351 3",
                       "ТАЛИР ПТ-Д5 1223x600 x2 4.6739 9.3478 4"}
        << QStringList{"5", "5", "19", "134.2961"};
    // Each PTLD opening splits into several products. The sections sum to 4+2+2+5+2+2 = 17 and the
    // masses to 14.066+3.7854+3.9374+23.0445+2.8794+2.059 = 49.7717.
    QTest::newRow("ПТ-ЛД equal and unequal ends")
        << QStringList{"PTLD - 2030 305 1000 A", "PTLD - 5555 405 0 B", "PTLD - 2030 305 0 A",
                       "PTLD - 2505 305 0 C"}
        << QStringList{"ТАЛИР ПТ-ЛД2 1000x300 x4 3.5165 14.066 A,C",
                       "ТАЛИР ПТ-ЛД1 500x300 x2 1.8927 3.7854 A",
                       "ТАЛИР ПТ-ЛД1 525x300 x2 1.9687 3.9374 A",
                       "ТАЛИР ПТ-ЛД2 1000x400 x5 4.6089 23.0445 B",
                       "ТАЛИР ПТ-ЛД1 275x400 x2 1.4397 2.8794 B",
                       "ТАЛИР ПТ-ЛД1 250x300 x2 1.0295 2.059 C"}
        << QStringList{"4", "4", "17", "49.7717"};
    // A 425 mm end beside a 400 mm one has one support, two ends of 425 mm
    // have two: one name, two products.
    QTest::newRow("ПТ-ЛД1 with one and two supports")
        << QStringList{"PTLD - 2839 305 0 D", "PTLD - 2869 305 0 E"}
        << QStringList{"ТАЛИР ПТ-ЛД2 1000x300 x4 3.5165 14.066 D,E",
                       "ТАЛИР ПТ-ЛД1 400x300 x1 1.4859 1.4859 D",
                       "ТАЛИР ПТ-ЛД1 425x300 x1 1.5619 1.5619 D",
                       "ТАЛИР ПТ-ЛД1 425x300 x2 1.6645 3.329 E"}
        << QStringList{"2", "2", "8", "20.4428"};
    // None of these five rows yields a line, yet each is still counted among the openings.
    // Composite, sections and mass stay zero.
    QTest::newRow("nothing to order")
        << QStringList{"PTD5 - 1000 1000 0 N", "PTD5 - abc 600 0 I", "PTLD - 2029 305 0 L",
                       "PTX - 1 2 3 X", "PTF 2 3000 3000 0 S"}
        << QStringList{} << QStringList{"5", "0", "0", "0"};
}

// Each order line is rendered as "product xcount unit mass marks" and compared in line order. In
// the several-types row, for example, the sections total 4+4+9+2 = 19 and the mass
// 55.2956+39.9176+29.7351+9.3478 = 134.2961.
void TestOrder::aggregation() {
    QFETCH(QStringList, openings);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, totals);
    const Order order = orderOf(openings);
    QStringList actual;
    // An index is used rather than a range loop because marks are fetched from the order by line
    // number.
    for (std::size_t i = 0; i < order.lines().size(); ++i) {
        const auto& line = order.lines()[i];
        actual << QStringLiteral("%1 x%2 %3 %4 %5")
                      .arg(line.product)
                      .arg(line.count)
                      .arg(fixed(line.unitMass), fixed(line.mass),
                           order.marks(i).join(QLatin1Char(',')));
    }
    QCOMPARE(actual, lines);
    // The totals are compared in a fixed order: openings, composite openings, sections, mass.
    const auto& t = order.totals();
    QCOMPARE((QStringList{QString::number(t.openings), QString::number(t.composite),
                          QString::number(t.sections), fixed(t.mass)}),
             totals);
}

// v = Q / (3600 · Fс.с.общ), read from the row in the notation it was
// typed in; absent where there is no flow or no free area.
void TestOrder::velocity_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("v"); // negative: absent
    // ПТ-Д5 2500 x 600: Fс.с.общ = 0.6692 m².
    QTest::newRow("ПТ-Д5, Q = 200") << "PTD5"
                                    << "200"
                                    << "C" << 200 / (3600 * 0.6692);
    // ru_RU reads "200,5" as 200.5. The velocity is only right if the same notation reaches both
    // calculate and freeAreaVelocity.
    QTest::newRow("Russian notation") << "PTD5"
                                      << "200,5"
                                      << "ru_RU" << 200.5 / (3600 * 0.6692);
    QTest::newRow("no flow") << "PTD5"
                             << "0"
                             << "C" << -1.0;
    QTest::newRow("not a number") << "PTD5"
                                  << "abc"
                                  << "C" << -1.0;
    QTest::newRow("unknown window") << "PTX"
                                    << "200"
                                    << "C" << -1.0;
}

void TestOrder::velocity() {
    QFETCH(QString, window);
    QFETCH(QString, q);
    QFETCH(QString, locale);
    QFETCH(double, v);
    // One locale serves both the row's calculation and the velocity, matching how the row was
    // typed.
    const QLocale notation(locale);
    // A and B are fixed at 2500 x 600, so every row shares the free area 0.6692 m² and only Q and
    // the window vary.
    const auto row = talir::orders::calculate(
        Opening{
            .line = 1, .mark = "1", .window = window, .a = "2500", .b = "600", .q = q, .sub = {}},
        notation);
    const auto actual = talir::orders::freeAreaVelocity(row, notation);
    // A negative expected value marks the cases where no velocity may be returned.
    if (v < 0) {
        QVERIFY(!actual);
    } else {
        QVERIFY(actual);
        // For Q = 200 the velocity is about 200 / 2409.12 ≈ 0.083 m/s. The 1e-12 tolerance only
        // absorbs floating-point noise.
        QVERIFY(qAbs(*actual - v) < 1e-12);
    }
}

// No application object is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestOrder)
#include "test_order.moc"
