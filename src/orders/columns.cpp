/*
 * Defines the per-opening table once, as a list of Column records that each hold a plain function
 * turning a CellSource into a CellValue. The list is then filtered into a script view and a people
 * view by each column's forScripts and forPeople flags. openingCells runs every chosen column's
 * function on one row. The order table's columns carry no functions: orderCells and totalCells
 * build their rows directly, in the same five-column order. decimalText formats a Fixed4 exactly
 * from its integer ticks.
 */
#include "columns.h"

#include "core/numbers.h"
#include "coretext.h"
#include "orderlisttexts.h"
#include "velocity.h"

#include <cmath>
#include <iterator>

namespace talir::orders {
namespace {

// Checked by the static_assert against the three addProductGroup calls below.
constexpr std::size_t kProductGroups = 3;

using K = CellKind;
using S = CellSource;

// An empty optional becomes an empty cell (monostate).
CellValue optional(const std::optional<core::Fixed4>& value) {
    return value ? CellValue(*value) : CellValue();
}

// The rejected check comes first, so the result is only read on rows that have one.
bool composite(const S& s) {
    return !s.row.rejected() && s.row.result->outcome == core::Outcome::Composite;
}

// For people a typed size or flow is a number where it reads as one.
CellValue typed(const S& s, const QString& text) {
    if (s.audience == Audience::People)
        if (const auto number = core::readNumber(toUtf8(text), notationOf(s.locale)))
            if (const auto value = core::Fixed4::tryFromDouble(*number))
                return *value;
    return text;
}

// Scripts get "error" or the core's outcome name; people get Russian words. An outcome the switch
// does not list gives an empty string.
QString outcomeText(const S& s) {
    if (s.row.rejected())
        return s.audience == Audience::Scripts ? rejectedOutcome() : QStringLiteral("ошибка");
    const core::Outcome outcome = s.row.result->outcome;
    if (s.audience == Audience::Scripts)
        return toQString(core::outcomeName(outcome));
    switch (outcome) {
    case core::Outcome::Composite:
        return QStringLiteral("составная");
    case core::Outcome::NotComposite:
        return QStringLiteral("не составная");
    case core::Outcome::Invalid:
        return QStringLiteral("неверные данные");
    }
    return {};
}

// N past the result's products gives null, so the whole product group stays empty for that row.
template <std::size_t N> const core::Product* product(const S& s) {
    if (s.row.rejected() || N >= s.row.result->products.size())
        return nullptr;
    return &s.row.result->products[N];
}

// Column::cell is a plain function pointer, so its lambdas must not capture; making N a template
// parameter gives each group its own captureless lambdas. Headers and names use N + 1, as in
// product_1.
template <std::size_t N> void addProductGroup(std::vector<Column>& columns) {
    const QString n = QString::number(N + 1);
    columns.push_back(
        {QStringLiteral("product_") + n, QStringLiteral("Изделие ") + n, K::Text, [](const S& s) {
             const auto* p = product<N>(s);
             return p ? CellValue(productName(*p)) : CellValue();
         }});
    columns.push_back({QStringLiteral("width_") + n, QStringLiteral("Ширина %1, мм").arg(n),
                       K::Millimetres, [](const S& s) {
                           const auto* p = product<N>(s);
                           return p ? CellValue(core::Fixed4::fromDouble(p->width)) : CellValue();
                       }});
    columns.push_back({QStringLiteral("height_") + n, QStringLiteral("Высота %1, мм").arg(n),
                       K::Millimetres, [](const S& s) {
                           const auto* p = product<N>(s);
                           return p ? CellValue(core::Fixed4::fromDouble(p->height)) : CellValue();
                       }});
    columns.push_back({QStringLiteral("count_") + n, QStringLiteral("Секций %1, шт.").arg(n),
                       K::Count, [](const S& s) {
                           const auto* p = product<N>(s);
                           return p ? CellValue(p->count) : CellValue();
                       }});
}

// A figure of a calculated row, where the window shows it.
template <auto Member, bool FlowOnly = false> CellValue figure(const S& s) {
    if (s.row.rejected() || (FlowOnly && !s.row.result->flowShown))
        return {};
    return optional(s.row.result->figures.*Member);
}

// The designated entries are the ones whose flags differ from the default: window and sub are for
// scripts only, and the type column, with no name, is for people only.
std::vector<Column> makeOpeningColumns() {
    using F = core::Figures;
    std::vector<Column> columns{
        {"line", "№", K::Count, [](const S& s) { return CellValue(s.row.opening.line); }},
        {"mark", "Марка", K::Text, [](const S& s) { return CellValue(s.row.opening.mark); }},
        {.name = "window",
         .header = {},
         .kind = K::Text,
         .cell = [](const S& s) { return CellValue(s.row.opening.window); },
         .forPeople = false},
        {.name = {},
         .header = listHeader(ListColumn::Type),
         .kind = K::Text,
         .cell = [](const S& s) { return CellValue(typeName(s.row.opening)); },
         .forScripts = false},
        {"A", listHeader(ListColumn::A), K::Text,
         [](const S& s) { return typed(s, s.row.opening.a); }},
        {"B", listHeader(ListColumn::B), K::Text,
         [](const S& s) { return typed(s, s.row.opening.b); }},
        {"Q", listHeader(ListColumn::Q), K::Text,
         [](const S& s) { return typed(s, s.row.opening.q); }},
        {.name = "sub",
         .header = {},
         .kind = K::Text,
         .cell = [](const S& s) { return CellValue(s.row.opening.sub); },
         .forPeople = false},
        {"outcome", "Результат", K::Text, [](const S& s) { return CellValue(outcomeText(s)); }},
        {"message", "Сообщение", K::Text,
         [](const S& s) {
             if (s.row.rejected())
                 return CellValue(s.row.problem);
             // A rejected row shows its problem; any other row shows its message lines joined by
             // newlines.
             return CellValue(messageLines(*s.row.result).join(QLatin1Char('\n')));
         }},
        {"order", listHeader(ListColumn::Order), K::Text,
         [](const S& s) {
             return s.row.rejected() ? CellValue()
                                     : CellValue(orderLines(*s.row.result).join(QLatin1Char('\n')));
         }},
    };
    addProductGroup<0>(columns);
    addProductGroup<1>(columns);
    addProductGroup<2>(columns);
    static_assert(kProductGroups == 3);
    const std::vector<Column> figures{
        {"A1", "A1, мм", K::Millimetres, figure<&F::A1>},
        {"B1", "B1, мм", K::Millimetres, figure<&F::B1>},
        {"Fcc", "Fс.с., м²", K::Figure, figure<&F::Fcc>},
        {"So", "Sо, м²", K::Figure, figure<&F::So>},
        {"m", "m, кг", K::Figure, figure<&F::m>},
        {"m_total", listHeader(ListColumn::Mass), K::Figure,
         [](const S& s) {
             return composite(s) ? CellValue(sectionsMass(*s.row.result)) : CellValue();
         }},
        // The window hides the pressure drop and the jet throw without air flow.
        {"p", listHeader(ListColumn::Pressure), K::Figure, figure<&F::p, true>},
        {"L02", listHeader(ListColumn::Throw), K::Figure, figure<&F::L02, true>},
        {"v", "v, м/с", K::Figure,
         [](const S& s) {
             const std::optional<double> v = freeAreaVelocity(s.row, s.locale);
             // Rounded to two decimals before the conversion: 3.456 becomes round(345.6) / 100 =
             // 3.46.
             return v ? CellValue(core::Fixed4::fromDouble(std::round(*v * 100) / 100))
                      : CellValue();
         }},
    };
    columns.insert(columns.end(), figures.begin(), figures.end());
    return columns;
}

// Keeps the columns' order, so cell lists built from the same view line up with their titles.
std::vector<Column> only(const std::vector<Column>& all, Audience audience) {
    std::vector<Column> chosen;
    for (const Column& column : all)
        if (audience == Audience::Scripts ? column.forScripts : column.forPeople)
            chosen.push_back(column);
    return chosen;
}

} // namespace

QString rejectedOutcome() {
    return QStringLiteral("error");
}

// Built once on the first call. `scripts` and `people` are declared after `all`, so it is always
// built before them.
const std::vector<Column>& openingColumns(Audience audience) {
    static const std::vector<Column> all = makeOpeningColumns();
    static const std::vector<Column> scripts = only(all, Audience::Scripts);
    static const std::vector<Column> people = only(all, Audience::People);
    return audience == Audience::Scripts ? scripts : people;
}

std::vector<CellValue> openingCells(const OpeningRow& row, Audience audience,
                                    const QLocale& locale) {
    const std::vector<Column>& columns = openingColumns(audience);
    // CellSource only holds references, which live as long as this call.
    const CellSource source{row, locale, audience};
    std::vector<CellValue> cells;
    cells.reserve(columns.size());
    for (const Column& column : columns)
        cells.push_back(column.cell(source));
    return cells;
}

// The cells are nullptr because orderCells fills order rows itself; the audience changes nothing
// here.
const std::vector<Column>& orderColumns(Audience audience) {
    static const std::vector<Column> all{
        {"product", orderHeader(OrderColumn::Product), K::Text, nullptr},
        {"count", orderHeader(OrderColumn::Count), K::Count, nullptr},
        {"unit_mass", orderHeader(OrderColumn::UnitMass), K::Figure, nullptr},
        {"mass", orderHeader(OrderColumn::Mass), K::Figure, nullptr},
        {"marks", "Марки проемов", K::Text, nullptr}};
    (void)audience; // the same columns for both
    return all;
}

// index must be below the number of order lines; it is not checked here.
std::vector<CellValue> orderCells(const Order& order, std::size_t index) {
    const OrderLine& line = order.lines()[index];
    return {line.product, line.count, line.unitMass, line.mass,
            order.joinedMarks(index, QStringLiteral(", "))};
}

// Five cells that match orderColumns: the caption in the product column, the sections in count,
// the mass in mass, and the others empty.
std::vector<CellValue> totalCells(const Totals& totals, Audience audience) {
    const QString caption = audience == Audience::Scripts
                                ? QStringLiteral("total")
                                : QStringLiteral("Итого: проемов %1, составных %2")
                                      .arg(totals.openings)
                                      .arg(totals.composite);
    return {caption, totals.sections, CellValue(), totals.mass, CellValue()};
}

// Negating in unsigned arithmetic gives the correct magnitude even for the most negative tick
// count. Examples: 46739 ticks gives "4.6739"; 12775000 gives "1277,5" with a comma point; 0 gives
// "0". The 32-unit buffer holds 20 digits, a point and a sign.
QString decimalText(core::Fixed4 value, QChar decimalPoint) {
    const std::int64_t ticks = value.ticks();
    std::uint64_t magnitude =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    // Digits from the right: four decimals (trailing zeros dropped), the
    // point, the whole part.
    char16_t buffer[32];
    char16_t* end = buffer + std::size(buffer);
    char16_t* p = end;
    bool fraction = false;
    for (int place = 0; place < 4; ++place) {
        const auto digit = static_cast<char16_t>(magnitude % 10);
        magnitude /= 10;
        // Zeros are skipped from the right until the first non-zero digit; after it they are kept,
        // so 10500 ticks gives "1.05".
        if (digit != 0 || fraction) {
            *--p = u'0' + digit;
            fraction = true;
        }
    }
    if (fraction)
        *--p = decimalPoint.unicode();
    // A do-while, so a whole part of zero still writes one "0".
    do {
        *--p = u'0' + static_cast<char16_t>(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (ticks < 0)
        *--p = u'-';
    // Only the filled tail of the buffer, from p to its end, becomes the string.
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

} // namespace talir::orders
