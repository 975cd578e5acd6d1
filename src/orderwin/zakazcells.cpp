/*
 * Handles a typed edit to a cell of the openings table in ZakazWindow. editCell copies the row's
 * opening and changes the field that belongs to the column. It then recalculates the opening in
 * the user's locale and only hands a result that is neither rejected nor Invalid to edit() as one
 * EditOpeningCommand. A refused value reaches refuseCell, which shows a warning without blocking
 * and leaves the project untouched. typeNames builds, once, the grille type names offered for the
 * Type column.
 */
#include "zakazwindow.h"

#include "zakazcommands.h"
#include "zakazstore.h"

#include "calculators/calculator.h"
#include "orders/coretext.h"
#include "orders/listnames.h"
#include "orders/orderlisttexts.h"

#include <QLocale>
#include <QMessageBox>

// The openings' cells typed into: a type, A, B or Q recalculates the
// opening at once, as one step of the undo stack; a value the calculation
// cannot take leaves the cell as it was and says why.

namespace talir::app {
namespace {

// The command's wording for the column; editCell calls it only for Type, A, B and Q, so every
// other column falls through to "Q".
QString whatChanged(orders::ListColumn column) {
    switch (column) {
    case orders::ListColumn::Type:
        return QStringLiteral("типа");
    case orders::ListColumn::A:
        return QStringLiteral("A");
    case orders::ListColumn::B:
        return QStringLiteral("B");
    default:
        return QStringLiteral("Q");
    }
}

} // namespace

QStringList ZakazWindow::typeNames() {
    // Built once. PTF and PTJ appear twice, once for each sub-type "0" and "1", so each gets its
    // own name in the list.
    static const QStringList names = [] {
        const std::pair<const char*, const char*> kinds[] = {
            {"PTD5", ""}, {"PTD6", ""}, {"PTD6set", ""}, {"PTL", ""},  {"PTLW", ""}, {"PTLD", ""},
            {"PTM", ""},  {"PTMW", ""}, {"PTF", "0"},    {"PTF", "1"}, {"PTJ", "0"}, {"PTJ", "1"}};
        QStringList list;
        for (const auto& [window, sub] : kinds) {
            orders::Opening opening;
            opening.window = QString::fromLatin1(window);
            opening.sub = QString::fromLatin1(sub);
            list << orders::typeName(opening);
        }
        return list;
    }();
    return names;
}

bool ZakazWindow::editCell(int row, orders::ListColumn column, const QString& text) {
    if (row < 0 || row >= project().list().size())
        return false;
    // The row is copied, so the project stays unchanged until the command runs.
    orders::Opening opening = project().list().rows()[static_cast<std::size_t>(row)].opening;
    switch (column) {
    case orders::ListColumn::Type: {
        const auto type = orders::grilleTypeNamed(text);
        if (!type) {
            refuseCell(text, QStringLiteral("такого типа решеток нет; выберите тип из списка"));
            return false;
        }
        opening.window = type->window;
        const auto* descriptor = calculators::findPatternWindow(toUtf8(type->window));
        // The sub-type is set only for windows whose descriptor has one: "1" stays "1" and
        // anything else becomes "0"; an unknown window, or one without a sub-type, gets an empty
        // sub.
        opening.sub =
            descriptor && descriptor->hasSubType()
                ? (type->sub == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"))
                : QString();
        break;
    }
    case orders::ListColumn::A:
        opening.a = text;
        break;
    case orders::ListColumn::B:
        opening.b = text;
        break;
    case orders::ListColumn::Q:
        opening.q = text;
        break;
    default:
        return false;
    }
    // In the user's notation, as the calculation windows read it.
    orders::OpeningRow calculated = orders::calculate(opening, QLocale());
    if (calculated.rejected()) {
        refuseCell(text, calculated.problem);
        return false;
    }
    // A calculation can be accepted yet give an Invalid result; that is refused too, with its
    // messages joined onto one line.
    if (calculated.result->outcome == core::Outcome::Invalid) {
        refuseCell(text, orders::messageLines(*calculated.result).join(QLatin1Char(' ')));
        return false;
    }
    return edit(new EditOpeningCommand(project(), row, std::move(calculated), whatChanged(column)));
}

void ZakazWindow::refuseCell(const QString& text, const QString& reason) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ЗАКАЗ"),
                                QStringLiteral("Значение «%1» не принято: %2.\nВ ячейке оставлено "
                                               "прежнее значение.")
                                    .arg(text, reason),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("msgRefused"));
    // open() shows the box window-modal and returns at once, so editCell returns false without
    // waiting; the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace talir::app
