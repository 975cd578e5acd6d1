#include "orderbook.h"

namespace talir::calcwin {

orders::OrderList& orderList() {
    static orders::OrderList list;
    return list;
}

} // namespace talir::calcwin
