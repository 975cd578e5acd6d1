#include "orders/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <clocale>
#include <cstdio>

// The start-up of both programs: numbers the C library prints stay in the
// C notation under the user's locale, and Qt's own texts are Russian when
// the user's locale is.

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void cNumbersWhateverTheLocale();
    void qtTextsInRussian();
};

void TestLanguage::cNumbersWhateverTheLocale() {
    // What QCoreApplication did: the user's locale for every category.
    std::setlocale(LC_ALL, "");
    talir::orders::useUserLanguage();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 1277.5);
    QCOMPARE(QByteArray(text), QByteArray("1277.5"));
}

void TestLanguage::qtTextsInRussian() {
    const bool russian = QLocale().language() == QLocale::Russian;
    QCOMPARE(talir::orders::useUserLanguage(), russian);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(cancel, russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:") != u"Look in:", russian);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
