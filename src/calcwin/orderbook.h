#pragma once

#include "orders/orderlist.h"

namespace talir::calcwin {

// The order list the user is collecting in this session: the calculation
// windows add to it, the order-list window shows it.
orders::OrderList& orderList();

} // namespace talir::calcwin
