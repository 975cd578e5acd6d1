/*
 * Provides two table models over one OrderList. OpeningsModel keeps its own row count, rows_, and
 * moves it in step with the list's append, take and insert signals, announcing each run of
 * adjacent rows as one range. It resets only when changed() arrives with no finer signal before
 * it. It also counts marks to tint repeated ones. Typed cells and dragged rows go through optional
 * callbacks, so the window can make them undoable. OrderModel shows the aggregated order lines and
 * resets on every change.
 */
#include "zakazmodels.h"

#include "orders/orderlisttexts.h"
#include "orders/velocity.h"

#include <QColor>
#include <QMimeData>

#include <set>

namespace talir::app {

using orders::ListColumn;
using orders::OrderColumn;

namespace {

// Dragged rows travel under this type as comma-separated row numbers.
const QString kRowsMime = QStringLiteral("application/x-talir-order-rows");

// These columns are right-aligned in the view.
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

OpeningsModel::OpeningsModel(orders::OrderList& list, QChar decimalPoint, QObject* parent)
    : QAbstractTableModel(parent), list_(list), decimalPoint_(decimalPoint), rows_(list.size()) {
    // Without group separators a velocity such as 1234.56 shows as one number.
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
    countMarks();
    connect(&list_, &orders::OrderList::rowsAppended, this, &OpeningsModel::rowsAppended);
    connect(&list_, &orders::OrderList::rowsTaken, this, &OpeningsModel::rowsTaken);
    connect(&list_, &orders::OrderList::rowsInserted, this, &OpeningsModel::rowsInserted);
    // Rows beyond rows_ are not yet known to the views and are skipped. The range runs through the
    // velocity column, since the velocity follows from the row's other cells. Setting announced_
    // keeps the next changed() from resetting.
    const auto rowChanged = [this](int row) {
        if (row >= rows_)
            return;
        emit dataChanged(index(row, 0), index(row, kVelocityColumn));
        announced_ = true;
    };
    connect(&list_, &orders::OrderList::markChanged, this, rowChanged);
    connect(&list_, &orders::OrderList::rowChanged, this, rowChanged);
    connect(&list_, &orders::OrderList::changed, this, &OpeningsModel::listChanged);
}

// Rows taken or put back are announced range by range rather than by a
// reset, which would make the views measure every row of a long list again.
void OpeningsModel::rowsTaken(const std::vector<int>& indexes) {
    // The list has already shrunk, so the views' count must equal the new size plus the rows
    // taken. For example, 10 known rows with 3 taken leaves a list of 7.
    if (rows_ != list_.size() + static_cast<int>(indexes.size()))
        return; // out of step: the reset that follows puts it right
    // Runs of adjacent indexes are removed as one range each, from the back, so the lower indexes
    // stay valid. For example, {2,3,7} removes 7..7 and then 2..3.
    for (auto end = indexes.rbegin(); end != indexes.rend();) {
        auto start = end;
        while (std::next(start) != indexes.rend() && *std::next(start) == *start - 1)
            ++start;
        beginRemoveRows({}, *start, *end);
        rows_ -= *end - *start + 1;
        endRemoveRows();
        end = std::next(start);
    }
    announced_ = true;
}

void OpeningsModel::rowsInserted(const std::vector<int>& indexes) {
    if (rows_ + static_cast<int>(indexes.size()) != list_.size())
        return;
    // Indexes here are positions in the grown list, so ranges go front to back. For example,
    // {2,3,7} inserts 2..3 and then 7.
    for (auto first = indexes.begin(); first != indexes.end();) {
        auto last = first;
        while (std::next(last) != indexes.end() && *std::next(last) == *last + 1)
            ++last;
        beginInsertRows({}, *first, *last);
        rows_ += *last - *first + 1;
        endInsertRows();
        first = std::next(last);
    }
    announced_ = true;
}

void OpeningsModel::rowsAppended(int first, int last) {
    // An append must start right after the known rows and end inside the list.
    if (first != rows_ || last >= list_.size())
        return; // out of step: the reset that follows puts it right
    beginInsertRows({}, first, last);
    rows_ = last + 1;
    endInsertRows();
    announced_ = true;
}

// Only trimmed, non-empty marks are counted. repeatedMarks_ rises when a mark reaches its second
// row, so it counts marks, not rows: three rows with one mark add 1.
void OpeningsModel::countMarks() {
    markCounts_.clear();
    repeatedMarks_ = 0;
    for (const orders::OpeningRow& row : list_.rows())
        if (const QString mark = row.opening.mark.trimmed(); !mark.isEmpty())
            if (++markCounts_[mark] == 2)
                ++repeatedMarks_;
}

void OpeningsModel::listChanged() {
    const int repeatedBefore = repeatedMarks_;
    countMarks();
    // A mark that became or stopped being repeated may be on any row.
    if (announced_ && (repeatedBefore || repeatedMarks_) && rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::BackgroundRole, Qt::ToolTipRole});
    // announced_ is used up here: a changed() that follows a finer signal ends the change. Any
    // other change resets the model to the list's size.
    if (announced_) {
        announced_ = false;
        return;
    }
    beginResetModel();
    rows_ = list_.size();
    endResetModel();
}

int OpeningsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int OpeningsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : orders::kListColumns + 1;
}

QVariant OpeningsModel::data(const QModelIndex& index, int role) const {
    // Both checks are needed because between a change and its signal the list may hold more or
    // fewer rows than the views know.
    if (!index.isValid() || index.row() >= rows_ || index.row() >= list_.size())
        return {};
    if (index.column() == kVelocityColumn) {
        if (role == Qt::TextAlignmentRole)
            return alignment(true);
        if (role != Qt::DisplayRole)
            return {};
        const auto velocity =
            orders::freeAreaVelocity(list_.rows()[static_cast<std::size_t>(index.row())], locale_);
        // The cell is empty when freeAreaVelocity gives no value.
        return velocity ? locale_.toString(*velocity, 'f', 2) : QString();
    }
    const auto column = static_cast<ListColumn>(index.column());
    if (column == ListColumn::Mark && (role == Qt::BackgroundRole || role == Qt::ToolTipRole)) {
        const QString& mark = list_.rows()[static_cast<std::size_t>(index.row())].opening.mark;
        // markCount trims the mark, so marks differing only in outer spaces count as one.
        const int count = markCount(mark);
        if (count < 2)
            return {};
        if (role == Qt::BackgroundRole)
            return QColor(255, 200, 200);
        return QStringLiteral("Марка «%1» стоит в %2 строках").arg(mark.trimmed()).arg(count);
    }
    switch (role) {
    case Qt::DisplayRole:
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
    if (section == kVelocityColumn)
        return QStringLiteral("v, м/с");
    return orders::listHeader(static_cast<ListColumn>(section));
}

Qt::ItemFlags OpeningsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags | Qt::ItemIsDropEnabled; // between the rows
    flags |= Qt::ItemIsDragEnabled;
    switch (static_cast<ListColumn>(index.column())) {
    case ListColumn::Mark:
    case ListColumn::Type:
    case ListColumn::A:
    case ListColumn::B:
    case ListColumn::Q:
        return flags | Qt::ItemIsEditable;
    default:
        return flags;
    }
}

Qt::DropActions OpeningsModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList OpeningsModel::mimeTypes() const {
    return {kRowsMime};
}

QMimeData* OpeningsModel::mimeData(const QModelIndexList& indexes) const {
    // The view passes one index per cell, and the set keeps each row once, ascending. Two whole
    // rows of 11 columns give 22 indexes but two numbers.
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid())
            rows.insert(index.row());
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    auto* data = new QMimeData;
    data->setData(kRowsMime, numbers.join(QLatin1Char(',')).toLatin1());
    return data;
}

bool OpeningsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                 const QModelIndex& parent) {
    if (action != Qt::MoveAction || !data || !data->hasFormat(kRowsMime))
        return false;
    // Dropped between rows (row), on a row (before it), or below the last.
    const int before = row >= 0 ? row : parent.isValid() ? parent.row() : rows_;
    std::vector<int> rows;
    // Parts that are not numbers are skipped.
    for (const QByteArray& number : data->data(kRowsMime).split(',')) {
        bool ok = false;
        const int dragged = number.toInt(&ok);
        if (ok)
            rows.push_back(dragged);
    }
    const int count = static_cast<int>(rows.size());
    // The mover, when set, makes the move undoable; otherwise the list moves the rows directly.
    // Both return the first moved row or -1.
    const int first =
        mover ? mover(std::move(rows), before) : list_.moveBefore(std::move(rows), before);
    // The range assumes every number read was moved, ending at first + count - 1.
    if (first >= 0)
        emit rowsDropped(first, first + count - 1);
    return false;
}

bool OpeningsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_ ||
        index.row() >= list_.size() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto column = static_cast<ListColumn>(index.column());
    // For other editable cells, unchanged trimmed text counts as accepted without calling the
    // editor. Otherwise the editor decides, and with no editor the value is refused.
    if (column != ListColumn::Mark) {
        const QString text = value.toString().trimmed();
        if (text == data(index, Qt::EditRole).toString())
            return true;
        return cellEditor && cellEditor(index.row(), column, text);
    }
    // A mark changes one row only: the view keeps its current cell and
    // editor instead of being reset.
    const QString mark = value.toString().trimmed();
    // The trimmed typed mark is compared with the stored mark as it stands.
    if (mark == list_.rows()[static_cast<std::size_t>(index.row())].opening.mark)
        return true;
    if (markEditor)
        markEditor(index.row(), mark);
    else
        list_.setMark(index.row(), mark);
    return true;
}

OrderModel::OrderModel(orders::OrderList& list, QChar decimalPoint, QObject* parent)
    : QAbstractTableModel(parent), list_(list), decimalPoint_(decimalPoint) {
    // Any change may alter every aggregated line, so the order view is always reset.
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
    if (role == Qt::TextAlignmentRole)
        return alignment(column != OrderColumn::Product);
    return {};
}

QVariant OrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return orders::orderHeader(static_cast<OrderColumn>(section));
}

} // namespace talir::app
