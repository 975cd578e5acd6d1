#include "orderlistjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace talir::orders {
namespace {

const QString kFormat = QStringLiteral("talir-order-list");

// The keys of one opening: every one a text, "sub" optional.
const char* const kOpeningKeys[] = {"mark", "window", "a", "b", "q"};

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
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

QString renotated(const QString& text, const QLocale& from, const QLocale& to) {
    bool ok = false;
    const double value = from.toDouble(text.trimmed(), &ok);
    if (!ok)
        return text;
    QLocale target = to;
    target.setNumberOptions(QLocale::OmitGroupSeparator);
    return target.toString(value, 'g', 15);
}

StoredOrderList readOrderListJson(const QByteArray& text, const QLocale& locale) {
    const auto failure = [](const QString& error) { return StoredOrderList{{}, error}; };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(QStringLiteral("не JSON (%1, позиция %2)")
                           .arg(parseError.errorString())
                           .arg(parseError.offset));
    if (!document.isObject())
        return failure(QStringLiteral("не список заказа"));
    const QJsonObject list = document.object();
    if (list.value(QStringLiteral("format")).toString() != kFormat)
        return failure(QStringLiteral("не список заказа"));
    const QJsonValue version = list.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kOrderListVersion)
        return failure(version.isDouble()
                           ? QStringLiteral("неизвестная версия списка %1").arg(version.toDouble())
                           : QStringLiteral("не указана версия списка"));
    const QJsonValue localeName = list.value(QStringLiteral("locale"));
    const QJsonValue openings = list.value(QStringLiteral("openings"));
    if (!localeName.isString() || !openings.isArray())
        return failure(QStringLiteral("нет языка или списка проемов"));
    const QLocale stored(localeName.toString());
    const bool sameNotation = stored.decimalPoint() == locale.decimalPoint() &&
                              stored.groupSeparator() == locale.groupSeparator();

    StoredOrderList result;
    const QJsonArray array = openings.toArray();
    result.rows.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = QStringLiteral("проем %1: ").arg(i + 1);
        if (!array[i].isObject())
            return failure(where + QStringLiteral("не объект"));
        const QJsonObject object = array[i].toObject();
        for (const char* key : kOpeningKeys)
            if (!object.value(QLatin1String(key)).isString())
                return failure(where + QStringLiteral("нет текста \"%1\"").arg(key));
        const QJsonValue sub = object.value(QStringLiteral("sub"));
        if (!sub.isUndefined() && !sub.isString())
            return failure(where + QStringLiteral("нет текста \"sub\""));
        const auto input = [&](const char* key) {
            const QString typed = object.value(QLatin1String(key)).toString();
            return sameNotation ? typed : renotated(typed, stored, locale);
        };
        const Opening opening{.line = i + 1,
                              .mark = object.value(QStringLiteral("mark")).toString(),
                              .window = object.value(QStringLiteral("window")).toString(),
                              .a = input("a"),
                              .b = input("b"),
                              .q = input("q"),
                              .sub = sub.toString()};
        result.rows.push_back(calculate(opening, locale));
    }
    return result;
}

} // namespace talir::orders
