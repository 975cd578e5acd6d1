/*
 * Builds the common frame of the tool's windows: a fixed-size client widget in a zero-margin
 * layout that pins the window to its size, Return and Enter routed to pressEnter, and navigation
 * that goes through the window registry by name. The window's objectName is its name in the
 * registry, so openHelp, goHome and closeEvent hide or close it through registry() rather than
 * directly. showEvent centres the window on its first show only, and closeEvent either closes the
 * window through the registry or turns the request into the exit question.
 */
#include "toolwindow.h"

#include "controls.h"
#include "windowregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace talir::calcwin {

ToolWindow::ToolWindow(const FrameSpec& frame, QWidget* parent)
    : QWidget(parent, Qt::Window), client_(new QWidget(this)), closeBox_(frame.closeBox),
      centred_(frame.centred) {
    // CustomizeWindowHint with only the title hint leaves out the minimise and maximise buttons;
    // the close button and system menu are added only for a frame with a close box.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    setWindowTitle(frame.caption);
    if (!frame.icon.isEmpty())
        setWindowIcon(QIcon(frame.icon));

    // The tool's default face: controls without a font of their own use it.
    client_->setFont(helvetica(8.25));
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(frame.client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize gives the window its layout's size hint and keeps the user from resizing it;
    // with a fixed client, the size changes only when a menu bar is added.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);

    // Both keys are bound, Return from the main keyboard and Enter from the keypad; WindowShortcut
    // lets them fire from any widget of this window.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &ToolWindow::pressEnter);
    }
}

QMenuBar* ToolWindow::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // Created on first request; setMenuBar places it above the client in the layout, so the
        // window grows by the bar's height.
        layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void ToolWindow::pressEnter() {
    // As on the tool's home platform: Enter presses the focused button, and
    // anywhere else the window's default button.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // focusWidget is application-wide, so the focused button is clicked only if it belongs to this
    // window and is visible.
    if (focused && focused->window() == this && focused->isVisible()) {
        focused->click();
        return;
    }
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled())
        defaultButton_->click();
}

void ToolWindow::openHelp(const QString& page, bool keepThisShown) {
    if (!registry().knows(page))
        return;
    registry().show(page);
    if (!keepThisShown)
        registry().hide(objectName());
}

void ToolWindow::openAbout() {
    const QString& about = registry().appWindows().about;
    if (registry().knows(about))
        registry().show(about);
}

void ToolWindow::askToExit() {
    const QString& question = registry().appWindows().exitQuestion;
    if (registry().knows(question))
        registry().show(question);
}

void ToolWindow::goHome() {
    registry().hide(objectName());
    const QString& home = registry().appWindows().home;
    if (registry().knows(home))
        registry().show(home);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (closeBox_) {
        event->accept();
        registry().close(objectName());
        return;
    }
    // No window but the About window has a close box; a close request from
    // the window manager (Alt+F4) asks the exit question instead.
    event->ignore();
    askToExit();
}

void ToolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ keeps later shows from moving the window again, so a window that is hidden and shown
    // again stays where it was.
    if (placed_)
        return;
    placed_ = true;
    if (!centred_)
        return;
    if (const QScreen* screen = this->screen()) {
        // frameGeometry includes the title bar, so the whole frame is centred in the screen's
        // available area, not just the client.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace talir::calcwin
