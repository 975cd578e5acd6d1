/*
 * Builds the JSON kept for the order list, holding only the texts as typed plus the locale name
 * and format version. It also converts a number text from one locale's notation to another's.
 */
#include "orderlistjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace talir::orders {
namespace {

const QString kFormat = QStringLiteral("talir-order-list");

} // namespace

QByteArray orderListJson(const std::vector<OpeningRow>& rows, const QLocale& locale) {
    QJsonArray openings;
    for (const OpeningRow& row : rows) {
        const Opening& o = row.opening;
        openings.append(QJsonObject{{QStringLiteral("mark"), o.mark},
                                    {QStringLiteral("window"), o.window},
                                    {QStringLiteral("a"), o.a},
                                    {QStringLiteral("b"), o.b},
                                    {QStringLiteral("q"), o.q},
                                    {QStringLiteral("sub"), o.sub}});
    }
    const QJsonObject list{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kOrderListVersion},
                           {QStringLiteral("locale"), locale.name()},
                           {QStringLiteral("openings"), openings}};
    // Indented output keeps the file readable by hand.
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

QString renotated(const QString& text, const QLocale& from, const QLocale& to) {
    bool ok = false;
    // Surrounding spaces are ignored when parsing, but a text that is not a number comes back
    // unchanged, spaces included.
    const double value = from.toDouble(text.trimmed(), &ok);
    if (!ok)
        return text;
    QLocale target = to;
    // Without group separators, "1 500,5" read in a Russian locale becomes "1500.5" in the C
    // locale. The 'g' format with 15 significant digits also drops trailing zeros, so "2000,0"
    // becomes "2000".
    target.setNumberOptions(QLocale::OmitGroupSeparator);
    return target.toString(value, 'g', 15);
}

} // namespace talir::orders
