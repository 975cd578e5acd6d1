/*
 * Building blocks shared by the per-type calculators. readSizesAndFlow parses and checks A, B and
 * Q. The two message results carry a single text under txtNo. compositeResult turns a filled
 * SectionPanel into a Result holding panel texts, the product, the figures and the section
 * geometry. The formula helpers round their totals, pressure drop and jet throw to Fixed4 through
 * core::F.
 */
#include "pattern.h"

#include "core/limits.h"
#include "core/numbers.h"

#include <cmath>

namespace talir::calculators {

using core::Fixed4;
using core::Outcome;
using core::Result;

std::variant<SizesAndFlow, Result> readSizesAndFlow(const Input& input,
                                                    std::string_view invalidMessage) {
    const auto a = core::readNumber(input.a, input.notation);
    const auto b = core::readNumber(input.b, input.notation);
    const auto q = core::readNumber(input.q, input.notation);
    // The negated comparisons also reject NaN. A = 99.9 is invalid, while Q = 0 passes and later
    // hides the flow rows.
    if (!a || !b || !q || !(*a >= 100) || !(*b >= 100) || !(*q >= 0))
        return invalidInput(std::string(invalidMessage));
    // Limits are checked only after validity, so a text that is no number gets the type's own
    // message rather than the limits one.
    if (*a > core::kMaxSizeMm || *b > core::kMaxSizeMm || *q > core::kMaxFlowM3h)
        return invalidInput(core::beyondLimitsMessage());
    return SizesAndFlow{*a, *b, *q};
}

Result invalidInput(std::string message) {
    Result result;
    result.outcome = Outcome::Invalid;
    result.set("txtNo", std::move(message));
    return result;
}

Result notComposite() {
    Result result;
    result.outcome = Outcome::NotComposite;
    result.set("txtNo", "Данная решетка не является составной");
    return result;
}

std::string standardInvalidMessage() {
    return "НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются числом. "
           "Размер A или B<100 мм, либо Q<0";
}

std::string orderLine(std::string_view grille, float a, float b, float n) {
    // The grille name is joined straight to the width with no space between them.
    return "Решетка ТАЛИР " + std::string(grille) + core::S(a) + 'x' + core::S(b) + " -" +
           core::S(n) + " шт.";
}

Result compositeResult(const SectionPanel& panel, double flow, std::string_view sketch) {
    using core::figureText;
    using core::S;
    Result result;
    result.outcome = Outcome::Composite;
    // readPanel reads flowShown to hide the pressure and throw rows for zero flow.
    result.flowShown = flow != 0.0;
    result.sketch = sketch;
    // Twelve covers every set below: txtD5, txt2, txt3, Label6–Label9, txtSo, txtFcc, txtm, txtP
    // and txtL02.
    result.texts.reserve(12); // the panel's texts, written once each
    result.set("txtD5", panel.orderLine);
    result.set("txt2", "Горизонтальный размер (A1) : А1=" + S(panel.overallWidth) + " мм.");
    result.set("txt3", "Вертикальный размер (В1) : В1=" + S(panel.overallHeight) + " мм.");
    // Label6–Label9 hold bare values without caption words; txt2 and txt3 hold the captioned
    // overall sizes.
    result.set("Label6", S(panel.overallWidth));
    result.set("Label7", S(panel.overallHeight));
    result.set("Label8", panel.partWidth);
    result.set("Label9", panel.partHeight);
    result.set("txtSo", figureText("Fc.c.общ= ", panel.totalFreeArea));
    result.set("txtFcc", figureText("Fc.c.= ", panel.freeArea));
    result.set("txtm", figureText("m= ", panel.mass));
    result.set("txtP", figureText("p= ", panel.pressureDrop));
    if (panel.jetThrow)
        result.set("txtL02", figureText("L02=", *panel.jetThrow));

    // The ordered product keeps the section's size and count and takes unit mass and free area
    // from the panel.
    core::Product product = panel.section;
    product.unitMass = panel.mass;
    product.freeArea = panel.freeArea;
    result.products.push_back(product);
    result.figures = {.A1 = panel.overallWidth,
                      .B1 = panel.overallHeight,
                      .Fcc = panel.freeArea,
                      .So = panel.totalFreeArea,
                      .m = panel.mass,
                      .p = panel.pressureDrop,
                      .L02 = panel.jetThrow};
    result.section = panel.geometry;
    return result;
}

Fixed4 totalFreeArea(Fixed4 freeArea, float count) {
    // Multiplies the already rounded Fcc: Fcc = 0.25 with 4 sections gives So = 1.0.
    return core::F(freeArea.toDouble() * count);
}

Fixed4 louvrePressureDrop(double flow, Fixed4 totalFreeArea) {
    // Converts m³/h to m³/s: Q = 7200 gives q = 2, and with So = 1 the drop is 1.2·4/1 = 4.8.
    const double q = flow / 3600;
    const double so = totalFreeArea.toDouble();
    return core::F(1.2 * (q * q) / (so * so));
}

JetFigures jetFigures(double flow, Fixed4 totalFreeArea) {
    const double q = flow / 3600;
    const double so = totalFreeArea.toDouble();
    // v is the mean velocity over the free area. With q = 2 and So = 1, v = 2, p = 0.411·4 = 1.644
    // and L02 = 13.72068·2/1 = 27.44136.
    const double v = q / so;
    return {core::F(0.411 * (v * v)), core::F(13.72068 * q / std::sqrt(so))};
}

std::string sketchForShape(Fixed4 width, Fixed4 height, std::string_view wide,
                           std::string_view tall, std::string_view square) {
    // The square sketch is chosen only when the two Fixed4 sizes are exactly equal.
    if (width > height)
        return std::string(wide);
    if (width < height)
        return std::string(tall);
    return std::string(square);
}

} // namespace talir::calculators
