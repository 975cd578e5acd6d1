#pragma once

#include "orders/orderlist.h"
#include "orders/orderlisttexts.h"

#include <QAbstractTableModel>
#include <QChar>
#include <QHash>
#include <QLocale>

#include <functional>
#include <vector>

namespace talir::app {

// The openings of the order list, one row each, in the list's order, and
// after the list's columns the air velocity in the free area; the mark is
// the one cell the user edits.
class OpeningsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    OpeningsModel(orders::OrderList& list, QChar decimalPoint, QObject* parent = nullptr);

    static constexpr int kVelocityColumn = orders::kListColumns;

    // How many rows have this mark (trimmed); a mark on several rows is
    // shown marked, so that an opening is not ordered twice unawares.
    int markCount(const QString& mark) const { return markCounts_.value(mark.trimmed()); }
    // How many marks stand on more than one row.
    int repeatedMarks() const { return repeatedMarks_; }

    // How a typed mark and dragged rows change the list (so that the change
    // can be undone); without them the list is changed directly. The mover
    // returns the index of the first row moved, -1 when nothing moved.
    std::function<void(int row, const QString& mark)> markEditor;
    std::function<int(std::vector<int> rows, int before)> mover;
    // How a typed type, A, B or Q changes the opening; false when the value
    // is refused (the cell keeps the old one).
    std::function<bool(int row, orders::ListColumn column, const QString& text)> cellEditor;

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
    void rowsTaken(const std::vector<int>& indexes);
    void rowsInserted(const std::vector<int>& indexes);
    void listChanged();
    void countMarks();

    orders::OrderList& list_;
    QHash<QString, int> markCounts_;
    int repeatedMarks_ = 0;
    QChar decimalPoint_;
    QLocale locale_;
    // The rows the views know of: rows appended at the end are announced as
    // inserted rather than by a reset, which would make the views measure
    // every row again.
    int rows_ = 0;
    // The views already know of the change that changed() closes.
    bool announced_ = false;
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
