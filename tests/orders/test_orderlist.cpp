/*
 * Checks the list of openings that a user edits. Unmarked rows get numbered marks, and rows are
 * appended, removed and moved by index. Every change emits `changed` exactly once, and the derived
 * order is kept matching the rows. A free function that rewrites number text from one locale's
 * notation into another is checked on its own. Rows are built by a helper that calculates each
 * opening in a given locale before it enters the list.
 */
#include "orders/orderlist.h"
#include "orders/orderlistjson.h"
#include "orders/orderlisttexts.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// The order list: marks, appending, removing and moving rows with the order
// kept in step, and numbers carried from one notation to another.

using talir::orders::Opening;
using talir::orders::OpeningRow;
using talir::orders::OrderList;

namespace {

OpeningRow row(const char* mark, const char* window, const char* a, const char* b, const char* q,
               const char* sub = "", const QLocale& locale = QLocale::c()) {
    const Opening opening{.line = 0,
                          .mark = QString::fromUtf8(mark),
                          .window = QString::fromLatin1(window),
                          .a = QString::fromUtf8(a),
                          .b = QString::fromUtf8(b),
                          .q = QString::fromUtf8(q),
                          .sub = QString::fromLatin1(sub)};
    // The row carries the calculated result, so the list's order can be built from it without
    // recalculating.
    return talir::orders::calculate(opening, locale);
}

} // namespace

class TestOrderList : public QObject {
    Q_OBJECT
private slots:
    // Test mode points the standard locations at test folders, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void nextMarkAndAppend();
    void removeSeveral();
    void moveBefore_data();
    void moveBefore();
    void renotated_data();
    void renotated();
};

void TestOrderList::nextMarkAndAppend() {
    OrderList list;
    QSignalSpy changed(&list, &OrderList::changed);
    // An empty list starts numbering at 1.
    QCOMPARE(list.nextMark(), QStringLiteral("1"));
    // The unmarked row takes "1", as the final mark list shows.
    list.append(row("", "PTD5", "2500", "600", "200"));
    list.append(row("7", "PTD5", "2500", "600", "200"));
    list.append(row("Л-3", "PTD5", "2500", "600", "200"));
    // The next mark is one past the highest numeric mark (7), giving 8. "Л-3" does not raise it.
    QCOMPARE(list.nextMark(), QStringLiteral("8"));
    // Several at once: one change, the unmarked ones numbered on past every
    // number of the list and of the rows added.
    list.append(std::vector<OpeningRow>{row("", "PTD5", "2500", "600", "200"),
                                        row("12", "PTD5", "2500", "600", "200"),
                                        row(" ", "PTD5", "2500", "600", "200")});
    // Three single appends and one batch make four signals; the three rows of the batch emit only
    // one.
    QCOMPARE(changed.size(), 4);
    QStringList marks;
    for (const OpeningRow& r : list.rows())
        marks << r.opening.mark;
    // The empty and the blank mark are both numbered past 12 from the same batch: first 13, then
    // 14. Explicit marks are kept as given.
    QCOMPARE(marks, (QStringList{"1", "7", "Л-3", "13", "12", "14"}));
    // Appending keeps the order in step with the rows, as a rebuild would.
    QCOMPARE(list.order().lines().size(), std::size_t(1));
    // Six PTD5 2500x600 openings at two sections each give one line with a count of 12.
    QCOMPARE(list.order().lines()[0].count, 12);
    QCOMPARE(list.order().totals().sections, 12);
    QCOMPARE(list.order().joinedMarks(0, QStringLiteral(",")), QStringLiteral("1,7,Л-3,13,12,14"));
}

void TestOrderList::removeSeveral() {
    OrderList list;
    list.append(std::vector<OpeningRow>{
        row("1", "PTD5", "2500", "600", "200"), row("2", "PTL", "1500", "1600", "2000"),
        row("3", "PTD5", "2500", "600", "200"), row("4", "PTJ", "1000", "2000", "350")});
    QSignalSpy changed(&list, &OrderList::changed);
    // The duplicate 3 and the out-of-range 9 and -1 are ignored, so only rows 0 and 3 go, with a
    // single change.
    list.remove(std::vector<int>{3, 0, 3, 9, -1});
    QCOMPARE(changed.size(), 1);
    QStringList marks;
    for (const OpeningRow& r : list.rows())
        marks << r.opening.mark;
    QCOMPARE(marks, (QStringList{"2", "3"}));
    QCOMPARE(list.order().lines().size(), std::size_t(2));
    // Order lines follow row order, so the PTL row, now first, gives the first line.
    QCOMPARE(list.order().lines()[0].product, QStringLiteral("ТАЛИР ПТ-Л 1500x771"));
    // Index 5 is past the two remaining rows, so nothing is removed and no signal is sent.
    list.remove(std::vector<int>{5});
    QCOMPARE(changed.size(), 1); // nothing removed, nothing changed
}

// Rows start as ABCD. `before` is an index into the list as it was before the move. `first` is the
// new index of the first moved row, or -1 when the order of rows does not change.
void TestOrderList::moveBefore_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("marks"); // after the move
    QTest::addColumn<int>("first");     // where the moved rows begin; -1: nothing moved
    QTest::newRow("one down") << QList<int>{0} << 3 << "BCAD" << 2;
    QTest::newRow("one to the end") << QList<int>{1} << 4 << "ACDB" << 3;
    QTest::newRow("one to the top") << QList<int>{3} << 0 << "DABC" << 0;
    // Rows 3 and 0 keep their list order as A then D, and land before C. That gives BADC with A at
    // index 1.
    QTest::newRow("two apart, kept in order") << QList<int>{3, 0} << 2 << "BADC" << 1;
    QTest::newRow("onto itself") << QList<int>{1} << 1 << "ABCD" << -1;
    // Rows 1 and 2 placed before row 3 end up where they already are, so it counts as no move.
    QTest::newRow("just below itself") << QList<int>{1, 2} << 3 << "ABCD" << -1;
    // The indices -1 and 7 are dropped, so only C moves to the top.
    QTest::newRow("out of range ignored") << QList<int>{-1, 2, 7} << 0 << "CABD" << 0;
    QTest::newRow("nothing to move") << QList<int>{9} << 0 << "ABCD" << -1;
    // `before` may equal the row count (4) to mean the end; 5 is beyond it and nothing moves.
    QTest::newRow("past the end") << QList<int>{0} << 5 << "ABCD" << -1;
}

void TestOrderList::moveBefore() {
    QFETCH(QList<int>, rows);
    QFETCH(int, before);
    QFETCH(QString, marks);
    QFETCH(int, first);
    OrderList list;
    // Different products, so that the order's lines follow the rows.
    list.append(std::vector<OpeningRow>{
        row("A", "PTD5", "2500", "600", "200"), row("B", "PTL", "1500", "1600", "2000"),
        row("C", "PTJ", "1000", "2000", "350"), row("D", "PTF", "2500", "2000", "3600")});
    QSignalSpy changed(&list, &OrderList::changed);
    // The QList of row indices is copied into the std::vector that moveBefore takes.
    QCOMPARE(list.moveBefore(std::vector<int>(rows.begin(), rows.end()), before), first);
    QString shown;
    for (const OpeningRow& r : list.rows())
        shown += r.opening.mark;
    QCOMPARE(shown, marks);
    // The signal fires only when moveBefore reports a move.
    QCOMPARE(changed.size(), first >= 0 ? 1 : 0);
    QString byProduct;
    // With one product per row, joining each line's marks with no separator must give the row
    // order again.
    for (std::size_t line = 0; line < list.order().lines().size(); ++line)
        byProduct += list.order().joinedMarks(line, {});
    QCOMPARE(byProduct, marks);
}

// Each case gives the text, the notation it was typed in, the notation to rewrite it into, and the
// expected text.
void TestOrderList::renotated_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma to point") << "1,5"
                                    << "ru_RU"
                                    << "C"
                                    << "1.5";
    QTest::newRow("point to comma") << "1.25"
                                    << "C"
                                    << "de_DE"
                                    << "1,25";
    QTest::newRow("whole number") << "2030"
                                  << "ru_RU"
                                  << "C"
                                  << "2030";
    // Rewriting into ru_RU must not insert a group separator into 12345.
    QTest::newRow("no group separator") << "12345"
                                        << "C"
                                        << "ru_RU"
                                        << "12345";
    // Text that is not a number, including the empty text, is returned as it stands.
    QTest::newRow("not a number") << "12a"
                                  << "ru_RU"
                                  << "C"
                                  << "12a";
    QTest::newRow("empty") << ""
                           << "ru_RU"
                           << "C"
                           << "";
}

void TestOrderList::renotated() {
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QCOMPARE(talir::orders::renotated(text, QLocale(from), QLocale(to)), expected);
}

// An application object is created before the tests run.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    TestOrderList test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_orderlist.moc"
