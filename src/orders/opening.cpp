/*
 * Turns an opening from a list into a calculated row, and reads what the calculators return.
 * calculate() checks the type and subtype before handing the opening's texts to its window's
 * calculator. calculatedRow() builds a row from a calculator's own input, and rejected() carries a
 * problem instead of a result. The rest pick shown texts, counts and masses out of a core::Result.
 */
#include "opening.h"

#include "calculators/calculator.h"
#include "coretext.h"

#include <QHash>

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace talir::orders {
namespace {

// Controls whose text is empty or only blanks are left out; the others keep the order given.
QStringList shownTexts(const core::Result& result,
                       std::initializer_list<std::string_view> controls) {
    QStringList lines;
    for (const std::string_view control : controls) {
        const QString text = toQString(result.text(control));
        if (!text.trimmed().isEmpty())
            lines << text;
    }
    return lines;
}

} // namespace

// Names are cached per thread by grille, width and height, so a repeated product skips building
// its name. The cache is emptied whole once it holds more than 65536 entries.
QString productName(const core::Product& product) {
    using Key = std::tuple<std::string, double, double>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return qHashMulti(0, QByteArrayView(std::get<0>(key)), std::get<1>(key),
                              std::get<2>(key));
        }
    };
    thread_local std::unordered_map<Key, QString, KeyHash> names;
    const Key key{product.grille, product.width, product.height};
    auto it = names.find(key);
    if (it == names.end()) {
        if (names.size() > 65536)
            names.clear();
        it = names.emplace(key, toQString(product.name())).first;
    }
    return it->second;
}

OpeningRow calculatedRow(const QString& window, const calculators::Input& input,
                         core::Result result) {
    Opening opening;
    opening.window = window;
    opening.a = toQString(input.a);
    opening.b = toQString(input.b);
    opening.q = toQString(input.q);
    // The subtype is written as "1" or "0" only for a window whose descriptor has one; otherwise
    // it stays empty.
    if (const auto* descriptor = calculators::findPatternWindow(toUtf8(window));
        descriptor && descriptor->hasSubType())
        opening.sub = input.sub ? QStringLiteral("1") : QStringLiteral("0");
    return {std::move(opening), {}, std::move(result)};
}

OpeningRow rejected(const Opening& opening, const QString& problem) {
    return {opening, problem, std::nullopt};
}

OpeningRow calculate(const Opening& opening, const QLocale& locale) {
    const QString window = opening.window.trimmed();
    const auto& names = calculators::calculationWindowNames();
    // The first failing check names the problem, in this order: no type, a type not among the
    // calculation windows, a subtype other than empty, "0" or "1", and no calculator for the type.
    if (window.isEmpty())
        return rejected(opening, QStringLiteral("тип не указан"));
    if (std::find(names.begin(), names.end(), toUtf8(window)) == names.end())
        return rejected(opening, QStringLiteral("неизвестный тип «%1»").arg(window));
    const QString sub = opening.sub.trimmed();
    if (!sub.isEmpty() && sub != QLatin1String("0") && sub != QLatin1String("1"))
        return rejected(opening, QStringLiteral("подтип «%1»: ожидается 0, 1 или пусто").arg(sub));
    const calculators::Calculate calculate = calculators::calculatorFor(toUtf8(window));
    if (!calculate)
        return rejected(opening, QStringLiteral("для типа %1 нет расчета").arg(window));
    // Only a subtype of "1" turns the flag on; empty and "0" both leave it off. The texts reach
    // the calculator as UTF-8, with the locale's notation.
    return {opening,
            {},
            calculate({toUtf8(opening.a), toUtf8(opening.b), toUtf8(opening.q),
                       sub == QLatin1String("1"), notationOf(locale)})};
}

QStringList orderLines(const core::Result& result) {
    // Order lines exist only for a composite outcome, and messageLines returns nothing for one, so
    // at least one of the two lists is empty.
    if (result.outcome != core::Outcome::Composite)
        return {};
    // The common window's order line, then ПТ-ЛД's three rows.
    return shownTexts(result, {"txtD5", "txtG", "txtG1", "txtG2"});
}

QStringList messageLines(const core::Result& result) {
    if (result.outcome == core::Outcome::Composite)
        return {};
    // When a txtNo text is present, it replaces the other messages.
    if (result.has("txtNo"))
        return shownTexts(result, {"txtNo"});
    return shownTexts(result, {"txtG", "txtG1", "txtG2"});
}

std::int64_t sectionCount(const core::Result& result) {
    std::int64_t count = 0;
    // Adds each product's count, not the number of product entries.
    for (const auto& product : result.products)
        count += product.count;
    return count;
}

core::Fixed4 sectionsMass(const core::Result& result) {
    core::Fixed4 mass;
    for (const auto& product : result.products)
        mass = mass + product.mass();
    return mass;
}

} // namespace talir::orders
