// The core's number reader answers as QLocale did, in the C and the Russian
// notation: every character of the Basic Multilingual Plane alone and around
// digits, signs, separators and exponents, and every short text over the
// characters that matter to a number. Same acceptance, same value, down to
// the sign of a zero.

#include "core/numbers.h"
#include "orders/coretext.h"
#include "qlocalenumber.h"

#include <QTest>

#include <cstring>
#include <vector>

class TestNumberReader : public QObject {
    Q_OBJECT
private slots:
    void agreesWithQLocale_data();
    void agreesWithQLocale();
};

namespace {

struct Disagreement {
    QString text;
    std::optional<double> expected;
    std::optional<double> read;
};

bool same(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

QString describe(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 17) : QStringLiteral("none");
}

} // namespace

void TestNumberReader::agreesWithQLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << QStringLiteral("C");
    QTest::newRow("ru_RU") << QStringLiteral("ru_RU");
}

void TestNumberReader::agreesWithQLocale() {
    QFETCH(QString, locale);
    const QLocale qlocale(locale);
    const talir::core::Notation notation = talir::notationOf(qlocale);
    std::vector<Disagreement> disagreements;
    long compared = 0;
    const auto check = [&](const QString& text) {
        const auto expected = talir::reference::readNumberWithQLocale(text, qlocale);
        const auto read = talir::core::readNumber(talir::toUtf8(text), notation);
        ++compared;
        if (!same(expected, read) && disagreements.size() < 10)
            disagreements.push_back({text, expected, read});
    };

    // Every character alone and in the places a number has.
    const char* const contexts[] = {"%",    "1%", "%1",  "1%5",  "1e%5", "%1.5",
                                    "%1,5", "5%", "%-5", "1%e5", "%%1",  " %1 "};
    for (char32_t u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString c(QChar(static_cast<char16_t>(u)));
        for (const char* context : contexts) {
            QString text = QString::fromLatin1(context);
            text.replace(QLatin1Char('%'), c);
            check(text);
        }
    }
    // Every text of up to five characters over those that make a number.
    const QStringList alphabet = {"0", "1", "9", "+",      "-",      ".",      ",",
                                  "e", "E", " ", "\u00A0", "\u2212", "\u2009", "x"};
    for (int length = 1; length <= 5; ++length) {
        std::vector<int> digits(length, 0);
        for (;;) {
            QString text;
            for (const int d : digits)
                text += alphabet[d];
            check(text);
            int i = 0;
            while (i < length && ++digits[i] == alphabet.size())
                digits[i++] = 0;
            if (i == length)
                break;
        }
    }
    // The edges of a double: overflow, underflow to zero, the subnormals.
    for (const char* edge :
         {"1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "4.9e-324",
          "2.4e-324", "2.5e-324", "1e-310", "1e-400", "0e-400", "0.000001e-320",
          "1e99999999999999999999", "0e99999999999999999999", "-0", "00000000000000000001.5"}) {
        QString text = QString::fromLatin1(edge);
        text.replace(QLatin1Char('.'), qlocale.decimalPoint());
        check(text);
    }

    for (const Disagreement& d : disagreements)
        qWarning("[%s]: QLocale %s, core %s", qPrintable(d.text), qPrintable(describe(d.expected)),
                 qPrintable(describe(d.read)));
    QVERIFY2(disagreements.empty(), qPrintable(QStringLiteral("%1 texts compared").arg(compared)));
}

QTEST_APPLESS_MAIN(TestNumberReader)
#include "test_numberreader.moc"
