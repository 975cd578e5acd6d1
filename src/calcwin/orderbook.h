#pragma once

#include "orders/orderlist.h"
#include "orders/project.h"

#include <functional>

namespace talir::calcwin {

// The project the user is working on: the calculation windows add to it,
// the order window shows it and keeps its file.
orders::Project& currentProject();

// The current project's openings.
orders::OrderList& orderList();

// How an opening from a calculation window joins the current project. The
// order window's layer sets it so that the addition can be undone; without
// it the opening is appended as it is. Returns the opening's index, -1 when
// the project took nothing (it is read-only).
using OpeningAdder = std::function<int(orders::OpeningRow)>;
void setOpeningAdder(OpeningAdder adder);
int addOpening(orders::OpeningRow row);

} // namespace talir::calcwin
