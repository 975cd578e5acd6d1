/*
 * Splits an opening too large for one grille into a grid of equal sections and fills the panel
 * that the calculators show. compose reads the sizes and the flow. It returns notComposite when
 * isSingleGrille accepts the opening; otherwise composeSections picks start counts from the
 * StartCounts rules, grows them through adjust when the rules carry an Adjustment, and rounds each
 * section to whole millimetres. A calculator passes the resulting Sections to sectionPanel, then
 * passes its own free area and mass to addFigures, which fills further fields of the same panel.
 */
#include "sections.h"

#include "core/numbers.h"

#include <algorithm>

namespace talir::calculators {
namespace {

using core::F;
using core::Fixed4;
using core::single;

// R(q + 0.5): the next whole number above q, but q itself for an even whole q.
float startCount(double size, double allowance, double divisor) {
    // Example: size 3000, allowance 48 and divisor 1548 give 3048 / 1548 ≈ 1.97; adding 0.5 gives
    // about 2.47, which rounds to 2 sections.
    return single(core::R((size + allowance) / divisor + 0.5));
}

// The counts only grow, and each step lowers a section size that is above
// its limit, so the loop ends. Within the input limits the start counts are
// close to the final ones: no more than a few hundred steps in the worst
// case (a 100 m opening cut into rows about 1 m high by the sum rule).
void adjust(double a, double b, const SectionRules& rules, const Adjustment& limits, float& columns,
            float& rows, Fixed4& overallWidth, Fixed4& overallHeight) {
    const Fixed4 largestWidth = F(limits.largestWidth);
    const Fixed4 largestHeight = F(limits.largestHeight);
    for (;;) {
        // Both sizes are recomputed on each pass from the current counts, so every check sees the
        // count that was just raised.
        overallWidth = F((a + rules.widthAllowance) / columns);
        overallHeight = F((b + rules.heightAllowance) / rows);
        // Width is tested before height, so a section over both limits gains a column first and a
        // row on the next pass.
        if (overallWidth > largestWidth) {
            columns += 1;
        } else if (overallHeight > largestHeight) {
            rows += 1;
        } else if (limits.largestSum && overallWidth + overallHeight > F(*limits.largestSum)) {
            // When the sum is too large, a wide opening that needs more than one column gains a
            // column; any other opening gains a row.
            if (a > rules.start.oneColumnUpTo && a > b)
                columns += 1;
            else
                rows += 1;
        } else if (limits.shortSide && overallWidth > F(*limits.shortSide) &&
                   overallHeight > F(*limits.shortSide)) {
            // Adding rows brings the height down toward the short-side limit, leaving the width
            // along the long side.
            rows += 1;
        } else {
            return;
        }
    }
}

} // namespace

// Compares nominal sizes. The sum is rounded to float before it is compared, and the sum and
// short-side rules apply only when the rules set them.
bool isSingleGrille(double a, double b, const SingleGrille& single) {
    if (a > single.width || b > single.height)
        return false;
    if (single.sum && core::single(a + b) > *single.sum)
        return false;
    if (single.shortSide && std::min(a, b) > *single.shortSide)
        return false;
    return true;
}

Sections composeSections(double a, double b, const SectionRules& rules) {
    const StartCounts& start = rules.start;
    float columns = 1;
    float rows = 1;
    // One column when the width fits, otherwise one row when the height fits, otherwise a grid; in
    // the grid the max keeps each count at 1 or more.
    if (a <= start.oneColumnUpTo) {
        rows = startCount(b, rules.heightAllowance, start.rowHeight);
    } else if (b <= start.oneRowUpTo) {
        columns = startCount(a, rules.widthAllowance, start.columnWidth);
    } else {
        columns = std::max(1.0f, startCount(a, rules.widthAllowance, start.gridWidth));
        rows = std::max(1.0f, startCount(b, rules.heightAllowance, start.gridHeight));
    }

    Fixed4 overallWidth;
    Fixed4 overallHeight;
    // Without an Adjustment, the start counts alone must keep sections within limits, and nothing
    // checks them.
    if (rules.adjustment) {
        adjust(a, b, rules, *rules.adjustment, columns, rows, overallWidth, overallHeight);
    } else {
        overallWidth = F((a + rules.widthAllowance) / columns);
        overallHeight = F((b + rules.heightAllowance) / rows);
    }

    Sections sections;
    sections.columns = columns;
    sections.rows = rows;
    sections.count = columns * rows;
    // The section rounded to whole millimetres, halves to even (1222.5 -> 1222).
    const Fixed4 widthAllowance = F(rules.widthAllowance);
    const Fixed4 heightAllowance = F(rules.heightAllowance);
    // The overall size is rebuilt from the whole-millimetre nominal size, so overall and nominal
    // always differ by exactly the allowance. Example for ПТ-М, 2000 × 2000: 2 × 2 sections, each
    // 1024 overall and 976 nominal.
    const std::int64_t width = (overallWidth - widthAllowance).roundToWhole();
    const std::int64_t height = (overallHeight - heightAllowance).roundToWhole();
    sections.width = single(static_cast<double>(width));
    sections.height = single(static_cast<double>(height));
    sections.overallWidth = Fixed4::fromWhole(width) + widthAllowance;
    sections.overallHeight = Fixed4::fromWhole(height) + heightAllowance;
    return sections;
}

std::variant<Composition, core::Result> compose(const Input& input, const SectionRules& rules,
                                                std::string_view invalidMessage) {
    const auto read = readSizesAndFlow(input, invalidMessage);
    if (const auto* rejected = std::get_if<core::Result>(&read))
        return *rejected;
    const SizesAndFlow& opening = std::get<SizesAndFlow>(read);
    if (isSingleGrille(opening.a, opening.b, rules.single))
        return notComposite();
    return Composition{composeSections(opening.a, opening.b, rules), opening.q};
}

// Counts the thresholds that size reaches or passes; with 547.5, 1147.5 and 1547.5, an overall
// size of 1200 gives 2.
short sizeClass(Fixed4 size, const std::array<double, 3>& thresholds) {
    short result = 0;
    for (const double threshold : thresholds)
        if (size >= F(threshold))
            ++result;
    return result;
}

SectionPanel sectionPanel(std::string_view grille, const Sections& sections, double widthMargin,
                          double heightMargin, const core::Notation& notation) {
    SectionPanel panel;
    panel.orderLine = orderLine(grille, sections.width, sections.height, sections.count);
    panel.overallWidth = sections.overallWidth;
    panel.overallHeight = sections.overallHeight;
    // The part sizes are the nominal section sizes less the type's body margins; they are shown
    // through core::L and stored unrounded in the geometry.
    const double partWidth = double(sections.width) - widthMargin;
    const double partHeight = double(sections.height) - heightMargin;
    panel.partWidth = core::L(partWidth, notation);
    panel.partHeight = core::L(partHeight, notation);
    panel.geometry = {.overallWidth = sections.overallWidth.toDouble(),
                      .overallHeight = sections.overallHeight.toDouble(),
                      .width = sections.width,
                      .height = sections.height,
                      .partWidth = partWidth,
                      .partHeight = partHeight,
                      .columns = static_cast<std::int64_t>(sections.columns),
                      .rows = static_cast<std::int64_t>(sections.rows)};
    panel.section = {.grille = std::string(grille),
                     .width = sections.width,
                     .height = sections.height,
                     .count = static_cast<std::int64_t>(sections.count),
                     .unitMass = {},
                     .freeArea = std::nullopt};
    return panel;
}

void addFigures(SectionPanel& panel, core::Fixed4 freeArea, core::Fixed4 mass,
                const Composition& composition, Aerodynamics aerodynamics) {
    panel.freeArea = freeArea;
    // The free area of a section is scaled by the section count to give the total used by the
    // aerodynamic figures.
    panel.totalFreeArea = totalFreeArea(freeArea, composition.sections.count);
    panel.mass = mass;
    // The louvre case sets only the pressure drop and leaves jetThrow untouched.
    if (aerodynamics == Aerodynamics::Louvre) {
        panel.pressureDrop = louvrePressureDrop(composition.flow, panel.totalFreeArea);
        return;
    }
    const JetFigures jet = jetFigures(composition.flow, panel.totalFreeArea);
    panel.pressureDrop = jet.pressureDrop;
    panel.jetThrow = jet.jetThrow;
}

} // namespace talir::calculators
