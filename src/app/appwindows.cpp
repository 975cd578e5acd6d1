/*
 * Teaches the window registry a factory for each window name: the start window, the exit question,
 * one calculation window per pattern descriptor, PTLD, the sketch windows, the help pages, the
 * about window and the order list. It then names which windows fill the registry's roles and the
 * order "ДА" closes them in. registerWindows() must run before the registry is asked to show any
 * of these names.
 */
#include "appwindows.h"

#include "aboutwindow.h"
#include "helppages.h"

#include "calculators/calculator.h"
#include "calcwin/calcwindow.h"
#include "calcwin/ptldwindow.h"
#include "calcwin/sketchwindow.h"
#include "calcwin/windowregistry.h"
#include "eksitwindow.h"
#include "orders/coretext.h"
#include "orderwin/zakazwindow.h"
#include "startwindow.h"

namespace talir::app {

void registerWindows() {
    auto& registry = calcwin::registry();
    registry.addFactory(QStringLiteral("Start"), [] { return new StartWindow; });
    registry.addFactory(QStringLiteral("Eksit"), [] { return new EksitWindow; });
    for (const auto& descriptor : calculators::patternWindows())
        registry.addFactory(toQString(descriptor.name),
                            [&descriptor] { return new calcwin::CalcWindow(descriptor); });
    // PTLD has a window class of its own rather than a pattern-driven CalcWindow.
    registry.addFactory(QStringLiteral("PTLD"), [] { return new calcwin::PtldWindow; });
    for (const QString& name : calcwin::sketchWindowNames())
        registry.addFactory(name, [name] { return new calcwin::SketchWindow(name); });
    for (const HelpPageSpec& page : helpPages())
        registry.addFactory(page.name, [&page] { return new HelpPage(page); });
    registry.addFactory(QStringLiteral("Prog"), [] { return new AboutWindow; });
    registry.addFactory(QStringLiteral("Zakaz"), [] { return new ZakazWindow; });
    // These names must match factories added above: the registry uses them for going home, asking
    // before exit, the about window, strip help and the order list.
    registry.setAppWindows({.home = QStringLiteral("Start"),
                            .exitQuestion = QStringLiteral("Eksit"),
                            .about = QStringLiteral("Prog"),
                            .stripHelp = QStringLiteral("Help"),
                            .orderList = QStringLiteral("Zakaz")});
    // The close order is set after every factory is in place.
    registry.setShutdownOrder(shutdownOrder());
}

// The list is built once, on first call, and the same object is returned from then on. "Zakaz" is
// not in it, so the order list closes after these.
const QStringList& shutdownOrder() {
    // "ДА" closes the windows in this order; the ones the tool adds to them
    // (the order list) follow in the order they were registered.
    static const QStringList order = {
        "Eksit", "Prog",    "Start",     "HelpStart",                           //
        "PTLD",  "Help",                                                        //
        "PTD5",  "EskizD5", "EskizD5_1", "EskizD5_2", "HelpD5",    "HelpD51",   //
        "PTD6",  "EskizD6", "EskizD6_1", "HelpD6",    "HelpD61",   "PTD6set",   //
        "PTL",   "EskizL",  "EskizL1",   "EskizL2",   "HelpL",     "HelpL1",    //
        "PTLW",  "HelpLW",  "HelpLW1",   "EskizLW",   "EskizLW_1", "EskizLW_2", //
        "PTM",   "EskizM",  "EskizM_1",  "HelpM",     "HelpM1",                 //
        "PTMW",  "EskizMW", "EskizMW_1", "EskizMW_2", "HelpMW",    "HelpMW1",   //
        "PTJ",   "EskizJ",  "EskizJ_1",  "EskizJ_2",  "HelpJ",     "HelpJ1",    //
        "PTF",   "HelpF",   "HelpF1",    "EskizF",    "EskizF_1",  "EskizF_2",  //
    };
    return order;
}

} // namespace talir::app
