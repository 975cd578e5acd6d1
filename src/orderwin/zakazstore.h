#pragma once

#include "orders/orderliststore.h"

namespace talir::app {

// The store of the session's order list (calcwin::orderList()) in the
// user's application data folder.
orders::OrderListStore& orderListStore();

// Brings back the list kept by the last session, in the user's notation; a
// file that had to be set aside shows the order list window with the
// message, so the user learns of it at start-up.
void restoreOrderList();

} // namespace talir::app
