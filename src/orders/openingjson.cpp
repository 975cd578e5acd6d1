/*
 * Turns one opening row into a JSON object. A rejected row gets a fixed outcome, its problem as
 * the message, and empty products and figures. A calculated row gets its window, outcome name,
 * control texts, flow flag, sketch, products and figures. Both kinds then receive the opening's
 * line, mark and its A, B, Q and sub texts, so each object carries the input it came from.
 */
#include "openingjson.h"

#include "columns.h"
#include "coretext.h"

namespace talir::orders {

QJsonArray productsJson(const core::Result& result) {
    QJsonArray products;
    for (const core::Product& product : result.products)
        products.append(QJsonObject{{QStringLiteral("product"), toQString(product.name())},
                                    {QStringLiteral("count"), qint64(product.count)}});
    return products;
}

// A figure the result lacks is left out of the object rather than written as null; present ones
// are written as doubles.
QJsonObject figuresJson(const core::Result& result) {
    const core::Figures& f = result.figures;
    QJsonObject figures;
    const auto put = [&](const char* name, const std::optional<core::Fixed4>& value) {
        if (value)
            figures.insert(QLatin1String(name), value->toDouble());
    };
    put("A1", f.A1);
    put("B1", f.B1);
    put("Fcc", f.Fcc);
    put("So", f.So);
    put("m", f.m);
    // p and L02 are written only when the result shows flow, even if the figures hold values for
    // them.
    if (result.flowShown) {
        put("p", f.p);
        put("L02", f.L02);
    }
    return figures;
}

QJsonObject resultJson(const QString& window, const core::Result& result) {
    QJsonObject texts;
    for (const auto& [control, text] : result.texts)
        texts.insert(toQString(control), toQString(text));
    // An empty sketch becomes JSON null, not an empty string.
    return {{QStringLiteral("window"), window},
            {QStringLiteral("outcome"), toQString(core::outcomeName(result.outcome))},
            {QStringLiteral("texts"), texts},
            {QStringLiteral("flow_shown"), result.flowShown},
            {QStringLiteral("sketch"),
             result.sketch.empty() ? QJsonValue() : QJsonValue(toQString(result.sketch))},
            {QStringLiteral("products"), productsJson(result)},
            {QStringLiteral("figures"), figuresJson(result)}};
}

QJsonObject openingJson(const OpeningRow& row) {
    const Opening& o = row.opening;
    QJsonObject object;
    if (row.rejected()) {
        object = {{QStringLiteral("window"), o.window},
                  {QStringLiteral("outcome"), rejectedOutcome()},
                  {QStringLiteral("message"), row.problem},
                  {QStringLiteral("products"), QJsonArray()},
                  {QStringLiteral("figures"), QJsonObject()}};
    } else {
        // The window name is trimmed here, while the rejected branch keeps it as it was typed.
        object = resultJson(o.window.trimmed(), *row.result);
    }
    // These keys are inserted after the branch, so rejected and calculated objects both carry
    // them.
    object.insert(QStringLiteral("line"), qint64(o.line));
    object.insert(QStringLiteral("mark"), o.mark);
    object.insert(QStringLiteral("A"), o.a);
    object.insert(QStringLiteral("B"), o.b);
    object.insert(QStringLiteral("Q"), o.q);
    object.insert(QStringLiteral("sub"), o.sub);
    return object;
}

} // namespace talir::orders
