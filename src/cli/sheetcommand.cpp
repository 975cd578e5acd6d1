/*
 * Checks a --sheet file name before anything is calculated, then writes the order sheet of a
 * calculated opening as a PDF, turning each outcome into an Output status with its reason in err.
 */
#include "sheetcommand.h"

#include "drawings/ordersheet.h"

#include <QDate>
#include <QFileInfo>

namespace talir::cli {

QString sheetFileProblem(const QString& fileName) {
    if (QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("--sheet записывает файл .pdf, а не ") + fileName;
}

Output writeOpeningSheet(const QString& fileName, const orders::OpeningRow& row,
                         const QLocale& locale) {
    // Only a composite result has a sheet; a rejected row or any other outcome gives status 1 and
    // no file.
    if (row.rejected() || row.result->outcome != core::Outcome::Composite)
        return {1,
                {},
                QStringLiteral("talir-calc: решетка не составная; бланк заказа в %1 не записан")
                        .arg(fileName) +
                    QLatin1Char('\n')};
    QString error;
    // The sheet carries today's date; a failed write gives status 2 with the reason the drawing
    // code reported.
    if (!drawings::writeOrderSheetPdf(fileName, row, {}, locale, QDate::currentDate(), &error))
        return {
            2, {}, QStringLiteral("talir-calc: не удалось записать %1: %2\n").arg(fileName, error)};
    return {};
}

} // namespace talir::cli
