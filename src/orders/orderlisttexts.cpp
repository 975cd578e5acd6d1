/*
 * Turns openings, order lines and totals into display texts for each table column. listCell shows
 * the typed inputs for every row. Calculated columns are filled only for rows that were not
 * rejected, and only for composite results where they apply. Numbers pass through decimalText with
 * the caller's decimal point.
 */
#include "orderlisttexts.h"

#include "columns.h"

#include <array>
#include <utility>

namespace talir::orders {
namespace {

// An absent figure gives an empty cell rather than a zero.
QString figure(const std::optional<core::Fixed4>& value, QChar decimalPoint) {
    return value ? decimalText(*value, decimalPoint) : QString();
}

} // namespace

// Matches the trimmed window name exactly and case-sensitively, so "PTD6set" never falls to
// "PTD6". An unknown name is returned trimmed. For example, " PTF " with sub "1" gives "ПТ-Ф1".
QString typeName(const Opening& opening) {
    static const std::array<std::pair<const char*, const char*>, 10> kTypes{{
        {"PTL", "ПТ-Л"},
        {"PTLW", "ПТ-ЛШ"},
        {"PTM", "ПТ-М"},
        {"PTMW", "ПТ-МШ"},
        {"PTD5", "ПТ-Д5"},
        {"PTD6", "ПТ-Д6"},
        {"PTD6set", "ПТ-Д6 с сеткой"},
        {"PTLD", "ПТ-ЛД"},
        {"PTF", "ПТ-Ф"},
        {"PTJ", "ПТ-Ж"},
    }};
    const QString window = opening.window.trimmed();
    for (const auto& [name, type] : kTypes) {
        if (window != QLatin1String(name))
            continue;
        QString text = QString::fromUtf8(type);
        // The sub-types of the panels are their own products.
        if ((window == QLatin1String("PTF") || window == QLatin1String("PTJ")) &&
            opening.sub.trimmed() == QLatin1String("1"))
            text += QLatin1Char('1');
        return text;
    }
    return window;
}

// Values outside the enum fall through the switch and get an empty header.
QString listHeader(ListColumn column) {
    switch (column) {
    case ListColumn::Mark:
        return QStringLiteral("Марка");
    case ListColumn::Type:
        return QStringLiteral("Тип");
    case ListColumn::A:
        return QStringLiteral("A (L), мм");
    case ListColumn::B:
        return QStringLiteral("B, мм");
    case ListColumn::Q:
        return QStringLiteral("Q, м3/ч");
    case ListColumn::Order:
        return QStringLiteral("Заказ");
    case ListColumn::Count:
        return QStringLiteral("Секций, шт.");
    case ListColumn::Mass:
        return QStringLiteral("Масса проема, кг");
    case ListColumn::Pressure:
        return QStringLiteral("Потери давления, Па");
    case ListColumn::Throw:
        return QStringLiteral("Дальнобойность, м");
    }
    return {};
}

// Mark, type and the three sizes are the user's input. They are shown even for a rejected row.
QString listCell(const OpeningRow& row, ListColumn column, QChar decimalPoint) {
    const Opening& o = row.opening;
    switch (column) {
    case ListColumn::Mark:
        return o.mark;
    case ListColumn::Type:
        return typeName(o);
    case ListColumn::A:
        return o.a;
    case ListColumn::B:
        return o.b;
    case ListColumn::Q:
        return o.q;
    default:
        break;
    }
    // A rejected row has no result. Its problem goes in the Order column and every other
    // calculated column stays empty.
    if (row.rejected())
        return column == ListColumn::Order ? row.problem : QString();
    // A row that was not rejected is taken to carry a result.
    const core::Result& result = *row.result;
    // Only a composite result has sections to order. Any other outcome shows the window's message
    // lines in Order and leaves count and mass empty.
    const bool composite = result.outcome == core::Outcome::Composite;
    switch (column) {
    case ListColumn::Order:
        return (composite ? orderLines(result) : messageLines(result)).join(QLatin1Char('\n'));
    case ListColumn::Count:
        return composite ? QString::number(sectionCount(result)) : QString();
    case ListColumn::Mass:
        return composite ? decimalText(sectionsMass(result), decimalPoint) : QString();
    // The window hides both without air flow.
    case ListColumn::Pressure:
        return composite && result.flowShown ? figure(result.figures.p, decimalPoint) : QString();
    case ListColumn::Throw:
        return composite && result.flowShown ? figure(result.figures.L02, decimalPoint) : QString();
    default:
        return {};
    }
}

QString orderHeader(OrderColumn column) {
    switch (column) {
    case OrderColumn::Product:
        return QStringLiteral("Изделие");
    case OrderColumn::Count:
        return QStringLiteral("Количество, шт.");
    case OrderColumn::UnitMass:
        return QStringLiteral("Масса изделия, кг");
    case OrderColumn::Mass:
        return QStringLiteral("Масса, кг");
    }
    return {};
}

// The count is a plain integer; both masses use the given decimal point.
QString orderCell(const OrderLine& line, OrderColumn column, QChar decimalPoint) {
    switch (column) {
    case OrderColumn::Product:
        return line.product;
    case OrderColumn::Count:
        return QString::number(line.count);
    case OrderColumn::UnitMass:
        return decimalText(line.unitMass, decimalPoint);
    case OrderColumn::Mass:
        return decimalText(line.mass, decimalPoint);
    }
    return {};
}

// The counts are printed as integers and only the mass takes the decimal point.
QString totalsText(const Totals& totals, QChar decimalPoint) {
    return QStringLiteral("Проемов: %1, составных: %2. Секций: %3, масса %4 кг")
        .arg(totals.openings)
        .arg(totals.composite)
        .arg(totals.sections)
        .arg(decimalText(totals.mass, decimalPoint));
}

} // namespace talir::orders
