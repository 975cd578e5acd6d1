/*
 * Presents an orders::OrderList to Qt item views as two flat table models. OpeningsModel shows the
 * list's rows and lets only the Mark column be edited. It tracks the list's signals: an append
 * becomes a row insertion, a change made during its own mark edit becomes dataChanged for that
 * row, and any other change becomes a reset. OrderModel shows the lines of the list's order and
 * resets on every change. Both fill cells through the orders text helpers with the decimal point
 * they were given, and right-align number columns.
 */
#include "zakazmodels.h"

#include "orders/orderlisttexts.h"

namespace talir::app {

using orders::ListColumn;
using orders::OrderColumn;

namespace {

// Number columns are right-aligned; every other list column, Mark included, is left-aligned.
bool isNumberColumn(ListColumn column) {
    switch (column) {
    case ListColumn::A:
    case ListColumn::B:
    case ListColumn::Q:
    case ListColumn::Count:
    case ListColumn::Mass:
    case ListColumn::Pressure:
    case ListColumn::Throw:
        return true;
    default:
        return false;
    }
}

QVariant alignment(bool number) {
    return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter));
}

} // namespace

// rows_ is the model's own row count, kept apart from the list's size; it changes only between
// begin/end insert or reset calls, so views never see a count out of step with those
// notifications.
OpeningsModel::OpeningsModel(orders::OrderList& list, QChar decimalPoint, QObject* parent)
    : QAbstractTableModel(parent), list_(list), decimalPoint_(decimalPoint), rows_(list.size()) {
    connect(&list_, &orders::OrderList::rowsAppended, this, &OpeningsModel::rowsAppended);
    connect(&list_, &orders::OrderList::changed, this, &OpeningsModel::listChanged);
}

void OpeningsModel::rowsAppended(int first, int last) {
    // An append is taken only when it continues exactly where the model ends and the list already
    // holds the rows: with rows_ = 5, first = 5, last = 7 and a list of 8, rows 5..7 are inserted.
    if (first != rows_ || last >= list_.size())
        return; // out of step: the reset that follows puts it right
    beginInsertRows({}, first, last);
    rows_ = last + 1;
    endInsertRows();
    // Makes the next changed signal be absorbed instead of resetting the view over the rows just
    // inserted.
    appending_ = true;
}

void OpeningsModel::listChanged() {
    if (appending_) {
        appending_ = false;
        return;
    }
    // editedRow_ is non-negative only while setData is inside setMark, so a change signalled there
    // repaints that one row across all list columns.
    if (editedRow_ >= 0) {
        emit dataChanged(index(editedRow_, 0), index(editedRow_, orders::kListColumns - 1));
        return;
    }
    // Any other change may touch any row, so the whole model is reset and the count re-read from
    // the list.
    beginResetModel();
    rows_ = list_.size();
    endResetModel();
}

int OpeningsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int OpeningsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : orders::kListColumns;
}

QVariant OpeningsModel::data(const QModelIndex& index, int role) const {
    // Both counts are checked because the list can be longer or shorter than rows_ until the
    // matching insert or reset arrives.
    if (!index.isValid() || index.row() >= rows_ || index.row() >= list_.size())
        return {};
    // The column number is cast straight to ListColumn, so the enum's order is the view's column
    // order.
    const auto column = static_cast<ListColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    // EditRole returns the shown text, so an editor opens with what the cell displays.
    case Qt::EditRole:
        return orders::listCell(list_.rows()[static_cast<std::size_t>(index.row())], column,
                                decimalPoint_);
    case Qt::TextAlignmentRole:
        return alignment(isNumberColumn(column));
    default:
        return {};
    }
}

QVariant OpeningsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return orders::listHeader(static_cast<ListColumn>(section));
}

Qt::ItemFlags OpeningsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only Mark gets the editable flag; setData also rejects every other column.
    if (index.isValid() && static_cast<ListColumn>(index.column()) == ListColumn::Mark)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool OpeningsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Anything but an edit of Mark in a row both the model and the list hold is refused with
    // false.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_ ||
        index.row() >= list_.size() || static_cast<ListColumn>(index.column()) != ListColumn::Mark)
        return false;
    // A mark changes one row only: the view keeps its current cell and
    // editor instead of being reset.
    editedRow_ = index.row();
    // The mark is stored with surrounding whitespace trimmed.
    list_.setMark(index.row(), value.toString().trimmed());
    // Cleared after the call, so later changes go back to a full reset.
    editedRow_ = -1;
    return true;
}

OrderModel::OrderModel(orders::OrderList& list, QChar decimalPoint, QObject* parent)
    : QAbstractTableModel(parent), list_(list), decimalPoint_(decimalPoint) {
    // The order's lines can all change at once, so every change resets; rowCount re-reads the
    // current line count afterwards.
    connect(&list_, &orders::OrderList::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int OrderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.order().lines().size());
}

int OrderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : orders::kOrderColumns;
}

QVariant OrderModel::data(const QModelIndex& index, int role) const {
    const auto& lines = list_.order().lines();
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= lines.size())
        return {};
    const auto column = static_cast<OrderColumn>(index.column());
    if (role == Qt::DisplayRole)
        return orders::orderCell(lines[static_cast<std::size_t>(index.row())], column,
                                 decimalPoint_);
    // Only the product name is left-aligned; every other order column counts as a number.
    if (role == Qt::TextAlignmentRole)
        return alignment(column != OrderColumn::Product);
    return {};
}

QVariant OrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers return nothing, so order rows carry no numbers.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return orders::orderHeader(static_cast<OrderColumn>(section));
}

} // namespace talir::app
