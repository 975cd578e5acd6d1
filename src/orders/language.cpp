/*
 * LC_NUMERIC is reset first, whatever the locale. Qt's Russian translation is installed only when
 * the default QLocale is Russian and one of the two folders holds it.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace talir::orders {

bool useUserLanguage() {
    std::setlocale(LC_NUMERIC, "C");
    if (QLocale().language() != QLocale::Russian)
        return false;
    // Owned by the application, which keeps it for its whole life.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_ru");
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, QStringLiteral(":/translations"))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    // A translator that loaded nothing is not installed, so it is freed here.
    delete translator;
    return false;
}

} // namespace talir::orders
