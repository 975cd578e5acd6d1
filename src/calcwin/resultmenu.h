#pragma once

#include "calculators/calculator.h"
#include "orders/opening.h"
#include "orders/resultreport.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace talir::calcwin {

// The opening a calculation window shows the result of: the texts it was
// calculated from (not those typed since), the sub-type check box where the
// window has one, and what the calculation returned. Nothing unless the
// result is composite: only a composition can be ordered.
std::optional<orders::OpeningRow>
shownOpening(const QString& window, const calculators::Input& input, const core::Result& result);

// The context menu of a calculation window, opened by a right click anywhere
// in it but in a text box (which keeps its own edit menu). It copies the
// result shown, adds its opening to the order list, prints it or saves it
// as an order sheet, and opens the order list. The items on the result, and
// their shortcuts, act only while the window shows a composite result.
class ResultMenu : public QObject {
    Q_OBJECT
public:
    // The window's opening with a composite result, nothing while it shows none.
    using CurrentOpening = std::function<std::optional<orders::OpeningRow>()>;

    ResultMenu(QWidget* window, CurrentOpening current);

    // Call whenever the window shows a new result or clears it.
    void refresh();

    QMenu* menu() const { return menu_; }

    void copyResult();
    void addToOrder();
    void print();
    void savePdf();
    void showOrderList();

private:
    // The current opening with its report; none without a composite result.
    struct Reported {
        orders::OpeningRow row;
        orders::ResultReport report;
    };
    std::optional<Reported> reported() const;

    QAction* addItem(const char* name, const QString& text, const QKeySequence& keys,
                     void (ResultMenu::*slot)());

    QWidget* window_;
    CurrentOpening current_;
    QMenu* menu_;
    std::vector<QAction*> onResult_;
};

} // namespace talir::calcwin
