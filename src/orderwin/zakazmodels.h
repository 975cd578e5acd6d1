#pragma once

#include "orders/orderlist.h"

#include <QAbstractTableModel>
#include <QChar>

namespace talir::app {

// The openings of the order list, one row each, in the list's order; the
// mark is the one cell the user edits.
class OpeningsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    OpeningsModel(orders::OrderList& list, QChar decimalPoint, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Rows are dragged within the table to stand where they are dropped.
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Moves the rows itself and answers false, so that the view never
    // removes the rows it dragged.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // The rows dragged now stand at first..last.
    void rowsDropped(int first, int last);

private:
    void rowsAppended(int first, int last);
    void listChanged();

    orders::OrderList& list_;
    QChar decimalPoint_;
    // The rows the views know of: rows appended at the end are announced as
    // inserted rather than by a reset, which would make the views measure
    // every row again.
    int rows_ = 0;
    bool appending_ = false;
    int editedRow_ = -1; // the row whose mark setData is changing
};

// The aggregated order: one row per product.
class OrderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    OrderModel(orders::OrderList& list, QChar decimalPoint, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    orders::OrderList& list_;
    QChar decimalPoint_;
};

} // namespace talir::app
