#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace talir::calcwin {

// Owns every window of the tool. A window is created, hidden, the first time
// anything refers to it; it then lives with all its contents until it is
// closed, and the next reference creates it afresh. Windows never hold
// pointers to each other: they ask the registry by name.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void addFactory(const QString& name, Factory factory);
    bool knows(const QString& name) const;

    // The window, created hidden if it does not exist yet.
    QWidget* window(const QString& name);
    // The window if it exists, else nullptr; never creates it.
    QWidget* existing(const QString& name) const;
    bool exists(const QString& name) const { return existing(name) != nullptr; }

    // A fresh window made by the name's factory that the registry does not
    // keep: the help pictures photograph one of these, never the user's own
    // window. nullptr for an unknown name.
    std::unique_ptr<QWidget> build(const QString& name) const;

    void show(const QString& name);
    void hide(const QString& name);
    // Destroys the window; closing one that does not exist has no effect.
    void close(const QString& name);
    // Closes the windows in the shutdown order, then every other registered
    // window in the order of registration, then reports allClosed().
    void closeAll();
    // Whether the program may end now: the guard a layer has set asks the
    // user about work that would be lost (true without one).
    void setCloseAllGuard(std::function<bool()> guard) { closeAllGuard_ = std::move(guard); }
    bool mayCloseAll() const { return !closeAllGuard_ || closeAllGuard_(); }

    // The names of the windows in the order "ДА" closes them, as the layer
    // that registers them tells.
    void setShutdownOrder(const QStringList& names) { shutdownOrder_ = names; }
    const QStringList& shutdownOrder() const { return shutdownOrder_; }

    // The windows of the application the calculation windows lead to, named
    // by the layer that registers them; an empty name where there is none.
    struct AppWindows {
        QString home;         // the list of types a calculation window returns to
        QString exitQuestion; // asked before the program ends
        QString about;        // the About window
        QString stripHelp;    // the help page of the strip window
        QString orderList;    // the order list being collected
    };
    void setAppWindows(const AppWindows& windows) { appWindows_ = windows; }
    const AppWindows& appWindows() const { return appWindows_; }
    const QString& orderListWindow() const { return appWindows_.orderList; }

    template <typename T> T* windowAs(const QString& name) {
        return qobject_cast<T*>(window(name));
    }

signals:
    void closing(const QString& name);
    void allClosed();

private:
    QHash<QString, Factory> factories_;
    QStringList registered_;
    QHash<QString, QPointer<QWidget>> windows_;
    QStringList shutdownOrder_;
    AppWindows appWindows_;
    std::function<bool()> closeAllGuard_;
};

inline WindowRegistry& registry() {
    return WindowRegistry::instance();
}

} // namespace talir::calcwin
