/*
 * Names outcomes for machine output, builds a product's order name, keeps a result's control texts
 * as an ordered list of pairs, and derives the free-area velocity from the flow.
 */
#include "result.h"

#include "numbers.h"

#include <algorithm>

namespace talir::core {

std::string outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Invalid:
        return "invalid";
    case Outcome::NotComposite:
        return "not_composite";
    case Outcome::Composite:
        return "composite";
    }
    // Reached only for a value outside the enumeration, which gets an empty name.
    return {};
}

std::string Product::name() const {
    // The digits as the order line writes them, without its blanks.
    const auto digits = [](double size) {
        // S puts a blank before a number that is not negative, and that blank is dropped here. A
        // width of 600 and a height of 400 read as "600x400".
        std::string text = S(size);
        return text[0] == ' ' ? text.substr(1) : text;
    };
    return "ТАЛИР " + grille + ' ' + digits(width) + 'x' + digits(height);
}

// Setting a control again replaces its text in place, so each control appears once and keeps the
// position where it was first set.
void Result::set(std::string_view control, std::string text) {
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [&](const auto& entry) { return entry.first == control; });
    if (it != texts.end())
        it->second = std::move(text);
    else
        texts.emplace_back(control, std::move(text));
}

std::string Result::text(std::string_view control) const {
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [&](const auto& entry) { return entry.first == control; });
    return it != texts.end() ? it->second : std::string();
}

bool Result::has(std::string_view control) const {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const auto& entry) { return entry.first == control; });
}

std::optional<double> freeAreaVelocity(double q, const Result& result) {
    const auto& so = result.figures.So;
    // There is no velocity for a zero, negative or NaN flow, or for a missing or non-positive So.
    if (!(q > 0) || !so || so->toDouble() <= 0)
        return std::nullopt;
    // With q 1800 and So 0.25, this gives 1800 / 900 = 2.
    return q / (3600.0 * so->toDouble());
}

} // namespace talir::core
