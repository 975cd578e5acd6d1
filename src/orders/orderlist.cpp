/*
 * Holds the user's rows in their order and keeps an Order aggregated from them. Appends add only
 * the new rows to the existing Order. Every other change rewrites rows_ and then rebuilds the
 * Order from scratch. Appends, take, insertAt, setMark and setRow emit their specific signal
 * before changed(). The other changes emit only changed(), and requests that are out of range or
 * empty emit nothing.
 */
#include "orderlist.h"

#include <algorithm>

namespace talir::orders {

OrderList::OrderList(QObject* parent) : QObject(parent) {}

namespace {

// The mark as a plain number a next mark can follow, or 0.
qint64 markNumber(const QString& mark) {
    // Only whole numbers from 1 up to below 2^53 count. "A5", "0", "-3" or a larger number give 0
    // and are ignored, which also keeps largest + 1 far from overflow.
    bool ok = false;
    const qint64 number = mark.trimmed().toLongLong(&ok);
    return ok && number > 0 && number < (qint64(1) << 53) ? number : 0;
}

} // namespace

// Scans all rows on each call; an empty list, or one with no numeric mark, gives "1".
QString OrderList::nextMark() const {
    qint64 largest = 0;
    for (const OpeningRow& row : rows_)
        largest = std::max(largest, markNumber(row.opening.mark));
    return QString::number(largest + 1);
}

int OrderList::append(OpeningRow row) {
    // A whitespace-only mark counts as empty and is replaced.
    if (row.opening.mark.trimmed().isEmpty())
        row.opening.mark = nextMark();
    rows_.push_back(std::move(row));
    // The order only grows at its end: no need to aggregate the rest again.
    order_.add(rows_.back());
    // The single new index is reported as both first and last, then changed() follows.
    emit rowsAppended(size() - 1, size() - 1);
    emit changed();
    return size() - 1;
}

void OrderList::append(std::vector<OpeningRow> rows) {
    if (rows.empty())
        return;
    // One pass for the largest number, so that a long file of unmarked
    // openings is numbered in linear time.
    const int first = size();
    qint64 largest = 0;
    for (const OpeningRow& row : rows_)
        largest = std::max(largest, markNumber(row.opening.mark));
    // Numbers already among the new rows count too. So "1", "", "5" appended to an empty list
    // become 1, 6, 5.
    for (const OpeningRow& row : rows)
        largest = std::max(largest, markNumber(row.opening.mark));
    for (OpeningRow& row : rows) {
        if (row.opening.mark.trimmed().isEmpty())
            row.opening.mark = QString::number(++largest);
        rows_.push_back(std::move(row));
        order_.add(rows_.back());
    }
    emit rowsAppended(first, size() - 1);
    emit changed();
}

void OrderList::remove(int index) {
    if (index < 0 || index >= size())
        return;
    rows_.erase(rows_.begin() + index);
    rebuild();
}

void OrderList::remove(std::vector<int> indexes) {
    // Sorted, unique indexes let one pass compact rows_ in place. Negative indexes are skipped by
    // the inner loop, and indexes past the end never match.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        while (next < indexes.size() && indexes[next] < static_cast<int>(i))
            ++next;
        if (next < indexes.size() && indexes[next] == static_cast<int>(i))
            continue;
        if (kept != i)
            rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    // When no index matched, there is no rebuild and no signal.
    if (kept == rows_.size())
        return;
    rows_.resize(kept);
    rebuild();
}

void OrderList::move(int from, int to) {
    if (from < 0 || from >= size() || to < 0 || to >= size() || from == to)
        return;
    // A rotation moves the row at `from` to `to`, and the rows between shift one place toward it.
    // For example, moving 1 to 3 in [a,b,c,d] gives [a,c,d,b].
    if (from < to)
        std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
    else
        std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
    rebuild();
}

int OrderList::moveBefore(std::vector<int> indexes, int before) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [this](int index) { return index < 0 || index >= size(); }),
                  indexes.end());
    if (indexes.empty() || before < 0 || before > size())
        return -1;
    std::vector<OpeningRow> moved;
    std::vector<OpeningRow> kept;
    // target starts at `before` and loses one for each moved row above it, so it becomes the
    // insertion index among the kept rows. For example, moving rows 0 and 1 before 3 in [a,b,c,d]
    // keeps [c,d], target 1, and gives [c,a,b,d].
    int target = before;
    std::size_t next = 0;
    for (int i = 0; i < size(); ++i) {
        if (next < indexes.size() && indexes[next] == i) {
            moved.push_back(std::move(rows_[static_cast<std::size_t>(i)]));
            ++next;
            if (i < before)
                --target;
        } else {
            kept.push_back(std::move(rows_[static_cast<std::size_t>(i)]));
        }
    }
    // A contiguous block landing at its own first index leaves the order unchanged. The rows are
    // reassigned, but nothing is rebuilt or signalled.
    const bool same = target == indexes.front() &&
                      indexes.back() - indexes.front() + 1 == static_cast<int>(indexes.size());
    kept.insert(kept.begin() + target, std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    rows_ = std::move(kept);
    if (same)
        return -1; // back where they were
    rebuild();
    return target;
}

void OrderList::setMark(int index, const QString& mark) {
    // An unchanged mark emits nothing. A changed mark also rebuilds, because the Order stores the
    // marks.
    if (index < 0 || index >= size() || rows_[index].opening.mark == mark)
        return;
    rows_[index].opening.mark = mark;
    emit markChanged(index);
    rebuild();
}

void OrderList::setRow(int index, OpeningRow row) {
    if (index < 0 || index >= size())
        return;
    rows_[static_cast<std::size_t>(index)] = std::move(row);
    emit rowChanged(index);
    rebuild();
}

std::vector<OpeningRow> OrderList::take(std::vector<int> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<OpeningRow> taken;
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        while (next < indexes.size() && indexes[next] < static_cast<int>(i))
            ++next;
        if (next < indexes.size() && indexes[next] == static_cast<int>(i)) {
            taken.push_back(std::move(rows_[i]));
            continue;
        }
        if (kept != i)
            rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    if (taken.empty())
        return taken;
    rows_.resize(kept);
    // The indexes reported to rowsTaken drop negative ones and those at or past the old size,
    // which is the rows left plus those taken.
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [this, &taken](int i) {
                                     return i < 0 ||
                                            i >= static_cast<int>(rows_.size() + taken.size());
                                 }),
                  indexes.end());
    emit rowsTaken(indexes);
    rebuild();
    return taken;
}

// Relies on the indexes being ascending and describing the final list, as take() gives them. For
// example, rows_ [a,d] with indexes [1,2] and rows [b,c] merge to [a,b,c,d].
void OrderList::insertAt(const std::vector<int>& indexes, std::vector<OpeningRow> rows) {
    if (rows.empty() || indexes.size() != rows.size())
        return;
    // One pass: the merged list takes a returning row wherever its index
    // comes up, a kept row everywhere else.
    std::vector<OpeningRow> merged;
    merged.reserve(rows_.size() + rows.size());
    std::size_t kept = 0;
    std::size_t back = 0;
    while (kept < rows_.size() || back < rows.size()) {
        // A returning row goes in as soon as its index is reached. Once the kept rows run out, the
        // remaining returning rows are appended in order.
        const bool returning =
            back < rows.size() &&
            (indexes[back] <= static_cast<int>(merged.size()) || kept == rows_.size());
        merged.push_back(std::move(returning ? rows[back++] : rows_[kept++]));
    }
    rows_ = std::move(merged);
    emit rowsInserted(indexes);
    rebuild();
}

void OrderList::replaceAll(std::vector<OpeningRow> rows) {
    rows_ = std::move(rows);
    rebuild();
}

void OrderList::clear() {
    replaceAll({});
}

// The Order is rebuilt rather than patched, because line order and each line's mark order follow
// the rows' order.
void OrderList::rebuild() {
    order_ = Order();
    for (const OpeningRow& row : rows_)
        order_.add(row);
    emit changed();
}

} // namespace talir::orders
