#include "orderbook.h"

namespace talir::calcwin {
namespace {

OpeningAdder& adder() {
    static OpeningAdder adder;
    return adder;
}

} // namespace

orders::Project& currentProject() {
    // Never destroyed: the order window's layer closes it (writing what is
    // left) before the application goes.
    static auto* project = new orders::Project;
    return *project;
}

orders::OrderList& orderList() {
    return currentProject().list();
}

void setOpeningAdder(OpeningAdder add) {
    adder() = std::move(add);
}

int addOpening(orders::OpeningRow row) {
    if (adder())
        return adder()(std::move(row));
    if (currentProject().isReadOnly())
        return -1;
    return orderList().append(std::move(row));
}

} // namespace talir::calcwin
