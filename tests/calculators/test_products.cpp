/*
 * Checks the numeric data a result carries beside its texts: the product list, the figures struct
 * of optional fixed-point values, and the section or strip geometry. productsOf and figure turn
 * these into strings so each row compares as plain text, with "-" for an absent figure. products
 * runs table cases, including not composite and invalid ones that must carry no products and only
 * absent figures. sectionMatchesTexts requires the section to agree with the label texts and the
 * single product. strip checks PTLD's strip geometry.
 */
#include "core/numbers.h"
#include "expect.h"

// The figures a composite outcome carries as numbers, for drawings and
// orders: the products to make, the panel's figures and the section the
// sketch draws. They must say what the texts say.

using talir::core::Fixed4;
using talir::core::Result;

namespace {
// "ТАЛИР ПТ-Д5 1223x600 x2 4.6739": name, count, unit mass.
QStringList productsOf(const Result& result) {
    // Each product becomes "name xcount mass". S pads its number with a leading space (compare
    // Label6 " 1277.5"), so trimmed removes it.
    QStringList products;
    for (const auto& product : result.products)
        products << talir::toQString(product.name()) + QStringLiteral(" x") +
                        QString::number(product.count) + QLatin1Char(' ') +
                        talir::toQString(talir::core::S(product.unitMass)).trimmed();
    return products;
}

// An empty optional prints as "-". S writes fractions without a leading zero, so Fcc appears as
// ".3346" where the txtFcc text reads "0.3346".
QString figure(const std::optional<Fixed4>& value) {
    return value ? talir::toQString(talir::core::S(*value)).trimmed() : QStringLiteral("-");
}
} // namespace

class TestProducts : public QObject {
    Q_OBJECT
private slots:
    void products_data();
    void products();
    void sectionMatchesTexts_data();
    void sectionMatchesTexts();
    void strip();
};

void TestProducts::products_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("sub");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("figures"); // A1 B1 Fcc So m p L02
    // Two sections, so m equals the product's unit mass 4.6739, and So is twice Fcc: 2 x .3346 =
    // .6692.
    QTest::newRow("ПТ-Д5") << "PTD5" << false << "2500"
                           << "600"
                           << "200" << QStringList{"ТАЛИР ПТ-Д5 1223x600 x2 4.6739"}
                           << QStringList{"1277.5", "654.5", ".3346", ".6692",
                                          "4.6739", ".0083", "-"};
    QTest::newRow("ПТ-Д6") << "PTD6" << false << "3000"
                           << "1500"
                           << "5000" << QStringList{"ТАЛИР ПТ-Д6 1460x1500 x2 13.8239"}
                           << QStringList{"1539.5",  "1579.5", "1.0539", "2.1078",
                                          "13.8239", ".521",   "-"};
    // The order line of the mesh twin reads "ПТ-Д6"; the product does not.
    QTest::newRow("ПТ-Д6 with mesh")
        << "PTD6set" << false << "3000"
        << "1500"
        << "5000" << QStringList{"ТАЛИР ПТ-Д6 с сеткой 1460x710 x4 9.9794"}
        << QStringList{"1539.5", "789.5", ".3838", "1.5352", "9.9794", ".9822", "-"};
    // Runs with sub set and expects ПТ-Ф1 as the product name and nine 973 x 973 sections. Among
    // the common windows listed here, only this row has an L02 figure.
    QTest::newRow("ПТ-Ф1") << "PTF" << true << "3000"
                           << "3000"
                           << "1000" << QStringList{"ТАЛИР ПТ-Ф1 973x973 x9 3.3039"}
                           << QStringList{"1013.5", "1013.5", ".3",    "2.7",
                                          "3.3039", ".0044",  "2.3195"};
    // PTLD has no A1, B1, Fcc or m figure. Its products list the middle sections first, then the
    // ends. When both ends match, as in the next row, they share one product with count 2.
    QTest::newRow("ПТ-ЛД unequal ends")
        << "PTLD" << false << "2030"
        << "305"
        << "1000"
        << QStringList{"ТАЛИР ПТ-ЛД2 1000x300 x1 3.5165", "ТАЛИР ПТ-ЛД1 500x300 x1 1.8927",
                       "ТАЛИР ПТ-ЛД1 525x300 x1 1.9687"}
        << QStringList{"-", "-", "-", ".474", "-", ".2205", "5.5353"};
    // With Q of 0, p and L02 read 0 rather than being absent.
    QTest::newRow("ПТ-ЛД equal ends")
        << "PTLD" << false << "5555"
        << "405"
        << "0" << QStringList{"ТАЛИР ПТ-ЛД2 1000x400 x5 4.6089", "ТАЛИР ПТ-ЛД1 275x400 x2 1.4397"}
        << QStringList{"-", "-", "-", "1.7576", "-", "0", "0"};
    // Heights need not be whole: a 30.5 opening gives 25.5-high sections, just as 305 gives 300.
    QTest::newRow("ПТ-ЛД fractional height")
        << "PTLD" << false << "2030"
        << "30.5"
        << "0"
        << QStringList{"ТАЛИР ПТ-ЛД2 1000x25.5 x1 .5179", "ТАЛИР ПТ-ЛД1 500x25.5 x1 .2935",
                       "ТАЛИР ПТ-ЛД1 525x25.5 x1 .3043"}
        << QStringList{"-", "-", "-", ".0214", "-", "0", "0"};
    // 1000 x 1000 is not composite for PTD5. The PTLD row below is invalid because 2029 is below
    // its 2030 minimum length.
    QTest::newRow("not composite")
        << "PTD5" << false << "1000"
        << "1000"
        << "0" << QStringList{} << QStringList{"-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("invalid") << "PTLD" << false << "2029"
                             << "305"
                             << "0" << QStringList{}
                             << QStringList{"-", "-", "-", "-", "-", "-", "-"};
}

void TestProducts::products() {
    QFETCH(QString, window);
    QFETCH(bool, sub);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, q);
    QFETCH(QStringList, products);
    QFETCH(QStringList, figures);
    const Result result = runWindow(window, a, b, q, sub);
    QCOMPARE(productsOf(result), products);
    const auto& f = result.figures;
    QCOMPARE((QStringList{figure(f.A1), figure(f.B1), figure(f.Fcc), figure(f.So), figure(f.m),
                          figure(f.p), figure(f.L02)}),
             figures);
}

// Each of the nine common windows gets a mid-size opening in en_US and a 100000 x 150 opening in
// ru_RU.
void TestProducts::sectionMatchesTexts_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("locale");
    for (const char* window :
         {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW", "PTM", "PTMW", "PTF", "PTJ"}) {
        QTest::newRow(window) << window << "4321.5"
                              << "2345"
                              << "en_US";
        QTest::newRow(qPrintable(QString::fromUtf8(window) + QStringLiteral(" flat ru")))
            << window << "100000"
            << "150"
            << "ru_RU";
    }
}

// The sketch draws the numbers the sketch window writes beside it.
void TestProducts::sectionMatchesTexts() {
    QFETCH(QString, window);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, locale);
    // Despite its name, ru holds whichever locale the row gives. Its notation is used both to type
    // the inputs and to format the expected part sizes.
    QLocale ru(locale);
    ru.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with 10 significant digits keeps 4321.5 and 100000 in full decimal form, which ru_RU
    // writes with a comma, as in "4321,5".
    const Result result =
        runWindow(window, ru.toString(a.toDouble(), 'g', 10), ru.toString(b.toDouble(), 'g', 10),
                  QStringLiteral("0"), false, locale);
    QCOMPARE(result.outcome, talir::core::Outcome::Composite);
    QVERIFY(result.section);
    const auto& s = *result.section;
    // Overall sizes pass through Fixed4 and S, as the label texts do. The part sizes are formatted
    // with L under the row's notation.
    QCOMPARE(talir::core::S(Fixed4::fromDouble(s.overallWidth)), result.text("Label6"));
    QCOMPARE(talir::core::S(Fixed4::fromDouble(s.overallHeight)), result.text("Label7"));
    QCOMPARE(talir::core::L(s.partWidth, talir::notationOf(ru)), result.text("Label8"));
    QCOMPARE(talir::core::L(s.partHeight, talir::notationOf(ru)), result.text("Label9"));
    // A common window yields exactly one product. Its count is columns times rows, and its size
    // equals the section's width and height.
    QCOMPARE(result.products.size(), std::size_t(1));
    QCOMPARE(result.products[0].count, s.columns * s.rows);
    QCOMPARE(result.products[0].width, s.width);
    QCOMPARE(result.products[0].height, s.height);
}

// A 3000 x 505 PTLD strip: it sets only strip, never section, with two middles, ends of 475 and
// 500, and sections 500 high, five below the opening.
void TestProducts::strip() {
    const Result result = runWindow(QStringLiteral("PTLD"), "3000", "505", "0");
    QVERIFY(result.strip);
    QVERIFY(!result.section);
    const auto& s = *result.strip;
    QCOMPARE(s.middles, std::int64_t(2));
    QCOMPARE(s.leftEnd, 475.0);
    QCOMPARE(s.rightEnd, 500.0);
    QCOMPARE(s.height, 500.0);
    QCOMPARE(s.length, 3000.0);
}

QTEST_APPLESS_MAIN(TestProducts)
#include "test_products.moc"
