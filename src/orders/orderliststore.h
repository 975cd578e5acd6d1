#pragma once

#include "orderlist.h"

#include <QLocale>
#include <QObject>
#include <QString>

namespace talir::orders {

// Keeps an order list on disk between sessions: read once when the program
// starts, written whole after every change (QSaveFile, so that a kill at any
// moment leaves the previous list or the new one, never a torn file). A file
// that cannot be read as a list is renamed aside, never overwritten, and the
// session starts with an empty list.
class OrderListStore : public QObject {
    Q_OBJECT
public:
    OrderListStore(OrderList& list, const QString& path, QObject* parent = nullptr);

    // order-list.json in the user's application data folder.
    static QString defaultPath();

    // Replaces the list with the kept one (an empty list where there is no
    // file yet), its openings calculated in `locale`, the notation the
    // session types in; from then on every change is saved.
    void restore(const QLocale& locale);
    // Writes the list now; false with problem() set when it could not.
    bool save();

    QString path() const { return path_; }
    // What the user must know about the kept list: a file set aside, a
    // list that could not be saved. Empty when all is well.
    QString problem() const;
    // Where a damaged file was moved; empty when none was.
    QString setAsidePath() const { return setAside_; }

signals:
    void problemChanged(const QString& problem);

private:
    void setAsideDamaged(const QString& reason);
    void setSaveProblem(const QString& problem);

    OrderList& list_;
    QString path_;
    QLocale locale_;
    QString restoreProblem_;
    QString saveProblem_;
    QString setAside_;
    // False when a file that could not be read could not be moved aside
    // either: saving would destroy it.
    bool mayWrite_ = true;
    QMetaObject::Connection saving_;
};

} // namespace talir::orders
