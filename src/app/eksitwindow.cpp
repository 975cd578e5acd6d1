/*
 * Asks whether to leave the program. "ДА" closes every window through the registry once it agrees
 * that nothing would be lost, and "НЕТ" closes only this question.
 */
#include "eksitwindow.h"

#include "calcwin/controls.h"
#include "calcwin/windowregistry.h"

#include <QPushButton>

namespace talir::app {

using calcwin::ControlSpec;
using Kind = ControlSpec::Kind;

EksitWindow::EksitWindow()
    : ToolWindow({QStringLiteral(" "), QSize(433, 111), QStringLiteral(":/emblem.svg")}) {
    calcwin::createControls(client(), {
                                          {Kind::Label,
                                           "Label1",
                                           "Вы уверены что хотите выйти из программы?",
                                           {16, 16, 401, 25},
                                           {14.25}},
                                          {Kind::Button, "btn1", "ДА", {104, 64, 81, 33}, {9.75}},
                                          {Kind::Button, "btn2", "НЕТ", {256, 64, 81, 33}, {9.75}},
                                      });
    // Tab order and the initial focus both start at "НЕТ", so pressing Enter or Space at once
    // keeps the program running.
    calcwin::setTabOrderOf(client(), {"btn2", "btn1"});
    connect(control<QPushButton>(QStringLiteral("btn1")), &QPushButton::clicked, this,
            &EksitWindow::btn1_Click);
    connect(control<QPushButton>(QStringLiteral("btn2")), &QPushButton::clicked, this,
            &EksitWindow::btn2_Click);
    control(QStringLiteral("btn2"))->setFocus();
}

void EksitWindow::btn1_Click() {
    // Work that would be lost is asked about first; "Отмена" there keeps
    // the program running, as "НЕТ" does.
    if (!calcwin::registry().mayCloseAll()) {
        // A refusal from the registry is handled as "НЕТ" is: the question closes and the other
        // windows stay.
        btn2_Click();
        return;
    }
    calcwin::registry().closeAll();
}

void EksitWindow::btn2_Click() {
    // The question closes itself through the registry under its own object name, leaving every
    // other window as it was.
    calcwin::registry().close(objectName());
}

} // namespace talir::app
