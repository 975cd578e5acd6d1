/*
 * Keeps each window's factory under a name, along with the windows made from them: window() makes
 * a window on first use, and close() forgets and deletes it, so the next use makes a fresh one.
 * windows_ holds QPointers, so an entry whose widget was deleted elsewhere reads as nullptr in
 * existing(), and window() then makes a new one.
 */
#include "windowregistry.h"

namespace talir::calcwin {

WindowRegistry& WindowRegistry::instance() {
    static WindowRegistry* registry = new WindowRegistry; // lives as long as the process
    return *registry;
}

void WindowRegistry::addFactory(const QString& name, Factory factory) {
    // registered_ records each name once, at its first registration; a later addFactory for the
    // same name replaces the factory but keeps the name's place in the order closeAll follows.
    if (!factories_.contains(name))
        registered_ << name;
    factories_.insert(name, std::move(factory));
}

bool WindowRegistry::knows(const QString& name) const {
    return factories_.contains(name);
}

QWidget* WindowRegistry::existing(const QString& name) const {
    const auto it = windows_.constFind(name);
    return it != windows_.constEnd() ? it->data() : nullptr;
}

QWidget* WindowRegistry::window(const QString& name) {
    if (QWidget* widget = existing(name))
        return widget;
    const auto factory = factories_.constFind(name);
    Q_ASSERT_X(factory != factories_.constEnd(), "WindowRegistry", qPrintable(name));
    if (factory == factories_.constEnd())
        return nullptr;
    QWidget* widget = (*factory)();
    // Set to the registry's name, which the window's own methods pass back to the registry to hide
    // or close it.
    widget->setObjectName(name);
    windows_.insert(name, widget);
    return widget;
}

std::unique_ptr<QWidget> WindowRegistry::build(const QString& name) const {
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd())
        return nullptr;
    return std::unique_ptr<QWidget>((*factory)());
}

void WindowRegistry::show(const QString& name) {
    if (QWidget* widget = window(name)) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

void WindowRegistry::hide(const QString& name) {
    if (QWidget* widget = window(name))
        widget->hide();
}

void WindowRegistry::close(const QString& name) {
    QWidget* widget = existing(name);
    // The entry is removed before closing() is emitted, so a handler that asks for this name gets
    // a new window rather than the one being deleted.
    windows_.remove(name);
    if (!widget)
        return;
    emit closing(name);
    widget->hide();
    // A window may close itself from one of its own handlers.
    widget->deleteLater();
}

void WindowRegistry::closeAll() {
    for (const QString& name : shutdownOrder())
        close(name);
    // Then the windows the tool adds to those it was specified with (the
    // order list), in the order they were registered.
    for (const QString& name : registered_)
        if (!shutdownOrder().contains(name))
            close(name);
    emit allClosed();
}

} // namespace talir::calcwin
