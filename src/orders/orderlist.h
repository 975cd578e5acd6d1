#pragma once

#include "opening.h"
#include "order.h"

#include <QObject>
#include <QString>

#include <vector>

namespace talir::orders {

// The openings a user collects into one order, in the order the user keeps
// them, and the aggregated order of all of them. Every change emits
// changed() once; order() always matches rows().
class OrderList : public QObject {
    Q_OBJECT
public:
    explicit OrderList(QObject* parent = nullptr);

    const std::vector<OpeningRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const Order& order() const { return order_; }

    // The mark proposed for the next opening: one more than the largest
    // plain number among the marks, "1" for a list without one.
    QString nextMark() const;

    // Appends the row; an empty mark becomes nextMark(). Returns its index.
    int append(OpeningRow row);
    // Appends several rows with one changed().
    void append(std::vector<OpeningRow> rows);
    // Out-of-range indexes are ignored.
    void remove(int index);
    // Removes the rows at the indexes given, in any order, with one changed().
    void remove(std::vector<int> indexes);
    void move(int from, int to);
    // Moves the rows at the indexes given, keeping their order, to stand
    // before the row that is at index `before` now (size(): to the end).
    // Returns the index of the first row moved, -1 when nothing moved.
    int moveBefore(std::vector<int> indexes, int before);
    void setMark(int index, const QString& mark);
    // Puts `row` in the place of the row at `index` (an opening edited).
    void setRow(int index, OpeningRow row);
    // Removes the rows at the indexes given (any order, out-of-range ones
    // ignored) with one changed() and returns them in the list's order.
    std::vector<OpeningRow> take(std::vector<int> indexes);
    // Puts rows back where take() found them: `indexes` ascending, one per
    // row, each the index the row has once all are in. With one changed().
    void insertAt(const std::vector<int>& indexes, std::vector<OpeningRow> rows);
    void replaceAll(std::vector<OpeningRow> rows);
    void clear();

signals:
    // Rows first..last were added at the end; changed() follows.
    void rowsAppended(int first, int last);
    // The rows that were at these indexes (ascending) were taken out;
    // changed() follows.
    void rowsTaken(const std::vector<int>& indexes);
    // Rows were put in at these indexes (ascending); changed() follows.
    void rowsInserted(const std::vector<int>& indexes);
    // The mark of one row changed; changed() follows.
    void markChanged(int index);
    // One row was put in the place of another; changed() follows.
    void rowChanged(int index);
    void changed();

private:
    void rebuild();

    std::vector<OpeningRow> rows_;
    Order order_;
};

} // namespace talir::orders
