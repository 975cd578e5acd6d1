#pragma once

#include <QStringList>

namespace talir::app {

// Teaches the window registry how to create each window of the tool, which
// of them the calculation windows lead to, and the order "ДА" closes them in.
void registerWindows();

// The windows of the tool in the order "ДА" closes them.
const QStringList& shutdownOrder();

} // namespace talir::app
