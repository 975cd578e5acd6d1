#include "orderlist.h"

#include <algorithm>

namespace talir::orders {

OrderList::OrderList(QObject* parent) : QObject(parent) {}

QString OrderList::nextMark() const {
    qint64 largest = 0;
    for (const OpeningRow& row : rows_) {
        bool ok = false;
        const qint64 number = row.opening.mark.trimmed().toLongLong(&ok);
        if (ok && number > largest && number < (qint64(1) << 53))
            largest = number;
    }
    return QString::number(largest + 1);
}

int OrderList::append(OpeningRow row) {
    if (row.opening.mark.trimmed().isEmpty())
        row.opening.mark = nextMark();
    rows_.push_back(std::move(row));
    rebuild();
    return size() - 1;
}

void OrderList::append(std::vector<OpeningRow> rows) {
    if (rows.empty())
        return;
    for (OpeningRow& row : rows) {
        if (row.opening.mark.trimmed().isEmpty())
            row.opening.mark = nextMark();
        rows_.push_back(std::move(row));
    }
    rebuild();
}

void OrderList::remove(int index) {
    if (index < 0 || index >= size())
        return;
    rows_.erase(rows_.begin() + index);
    rebuild();
}

void OrderList::move(int from, int to) {
    if (from < 0 || from >= size() || to < 0 || to >= size() || from == to)
        return;
    if (from < to)
        std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
    else
        std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
    rebuild();
}

void OrderList::setMark(int index, const QString& mark) {
    if (index < 0 || index >= size() || rows_[index].opening.mark == mark)
        return;
    rows_[index].opening.mark = mark;
    rebuild();
}

void OrderList::replaceAll(std::vector<OpeningRow> rows) {
    rows_ = std::move(rows);
    rebuild();
}

void OrderList::clear() {
    replaceAll({});
}

void OrderList::rebuild() {
    order_ = Order();
    for (const OpeningRow& row : rows_)
        order_.add(row);
    emit changed();
}

} // namespace talir::orders
