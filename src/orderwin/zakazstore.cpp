#include "zakazstore.h"

#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"

#include <QLocale>

namespace talir::app {

orders::OrderListStore& orderListStore() {
    static auto* store =
        new orders::OrderListStore(calcwin::orderList(), orders::OrderListStore::defaultPath());
    return *store;
}

void restoreOrderList() {
    orders::OrderListStore& store = orderListStore();
    store.restore(QLocale());
    if (!store.setAsidePath().isEmpty() || !store.problem().isEmpty())
        calcwin::registry().show(QStringLiteral("Zakaz"));
}

} // namespace talir::app
