#include "orders/orderlist.h"
#include "orders/orderlistjson.h"
#include "orders/orderliststore.h"
#include "orders/orderlisttexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// The order list kept between sessions: what is written, what comes back,
// and what happens to a file that is not a list.

using talir::orders::Opening;
using talir::orders::OpeningRow;
using talir::orders::OrderList;
using talir::orders::OrderListStore;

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
    return talir::orders::calculate(opening, locale);
}

// "mark window a b q sub | order lines", as the list shows them.
QStringList describe(const OrderList& list) {
    QStringList rows;
    for (const OpeningRow& r : list.rows()) {
        const Opening& o = r.opening;
        rows << QStringList{o.mark, o.window, o.a, o.b, o.q, o.sub}.join(QLatin1Char(' ')) +
                    QStringLiteral(" | ") +
                    talir::orders::listCell(r, talir::orders::ListColumn::Order, QLatin1Char('.'))
                        .replace(QLatin1Char('\n'), QLatin1Char('/'));
    }
    return rows;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names in the folder that a damaged list was moved to.
QStringList setAside(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("order-list.json.damaged-*")}, QDir::Files);
}

const char* const kListHead = R"({"format": "talir-order-list", "version": 1, "locale": "C", )";

} // namespace

class TestOrderList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void nextMarkAndAppend();
    void removeSeveral();
    void moveBefore_data();
    void moveBefore();
    void savedAsItChangesAndRestored();
    void restoredInTheSessionsNotation();
    void renotated_data();
    void renotated();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void unsavableListIsReported();
    void defaultPathIsInTheDataFolder();
    void killedWhileSaving();
};

void TestOrderList::nextMarkAndAppend() {
    OrderList list;
    QSignalSpy changed(&list, &OrderList::changed);
    QCOMPARE(list.nextMark(), QStringLiteral("1"));
    list.append(row("", "PTD5", "2500", "600", "200"));
    list.append(row("7", "PTD5", "2500", "600", "200"));
    list.append(row("Л-3", "PTD5", "2500", "600", "200"));
    QCOMPARE(list.nextMark(), QStringLiteral("8"));
    // Several at once: one change, the unmarked ones numbered on past every
    // number of the list and of the rows added.
    list.append(std::vector<OpeningRow>{row("", "PTD5", "2500", "600", "200"),
                                        row("12", "PTD5", "2500", "600", "200"),
                                        row(" ", "PTD5", "2500", "600", "200")});
    QCOMPARE(changed.size(), 4);
    QStringList marks;
    for (const OpeningRow& r : list.rows())
        marks << r.opening.mark;
    QCOMPARE(marks, (QStringList{"1", "7", "Л-3", "13", "12", "14"}));
    // Appending keeps the order in step with the rows, as a rebuild would.
    QCOMPARE(list.order().lines().size(), std::size_t(1));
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
    list.remove(std::vector<int>{3, 0, 3, 9, -1});
    QCOMPARE(changed.size(), 1);
    QStringList marks;
    for (const OpeningRow& r : list.rows())
        marks << r.opening.mark;
    QCOMPARE(marks, (QStringList{"2", "3"}));
    QCOMPARE(list.order().lines().size(), std::size_t(2));
    QCOMPARE(list.order().lines()[0].product, QStringLiteral("ТАЛИР ПТ-Л 1500x771"));
    list.remove(std::vector<int>{5});
    QCOMPARE(changed.size(), 1); // nothing removed, nothing changed
}

void TestOrderList::moveBefore_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("marks"); // after the move
    QTest::addColumn<int>("first");     // where the moved rows begin; -1: nothing moved
    QTest::newRow("one down") << QList<int>{0} << 3 << "BCAD" << 2;
    QTest::newRow("one to the end") << QList<int>{1} << 4 << "ACDB" << 3;
    QTest::newRow("one to the top") << QList<int>{3} << 0 << "DABC" << 0;
    QTest::newRow("two apart, kept in order") << QList<int>{3, 0} << 2 << "BADC" << 1;
    QTest::newRow("onto itself") << QList<int>{1} << 1 << "ABCD" << -1;
    QTest::newRow("just below itself") << QList<int>{1, 2} << 3 << "ABCD" << -1;
    QTest::newRow("out of range ignored") << QList<int>{-1, 2, 7} << 0 << "CABD" << 0;
    QTest::newRow("nothing to move") << QList<int>{9} << 0 << "ABCD" << -1;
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
    QCOMPARE(list.moveBefore(std::vector<int>(rows.begin(), rows.end()), before), first);
    QString shown;
    for (const OpeningRow& r : list.rows())
        shown += r.opening.mark;
    QCOMPARE(shown, marks);
    QCOMPARE(changed.size(), first >= 0 ? 1 : 0);
    QString byProduct;
    for (std::size_t line = 0; line < list.order().lines().size(); ++line)
        byProduct += list.order().joinedMarks(line, {});
    QCOMPARE(byProduct, marks);
}

void TestOrderList::savedAsItChangesAndRestored() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data/order-list.json"));
    OrderList list;
    OrderListStore store(list, path);
    store.restore(QLocale::c());
    QVERIFY(store.problem().isEmpty());
    QVERIFY(list.isEmpty());
    QVERIFY(!QFile::exists(path)); // nothing to keep yet

    list.append(row("", "PTD5", "2500", "600", "200"));
    QVERIFY(QFile::exists(path)); // the folder made on the way
    list.append(row("", "PTLD", "2030", "305", "1000"));
    list.append(row("", "PTF", "2500", "2000", "3600", "0"));
    list.setMark(1, QStringLiteral("Л-1"));
    list.move(2, 0);
    const QStringList kept = describe(list);
    QCOMPARE(kept, (QStringList{"3 PTF 2500 2000 3600 0 | Решетка ТАЛИР ПТ-Ф 800x 975 - 6 шт.",
                                "1 PTD5 2500 600 200  | Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.",
                                "Л-1 PTLD 2030 305 1000  | Решетка ТАЛИР ПТ-ЛД2 1000x 300 -  1 шт./"
                                "Решетка ТАЛИР ПТ-ЛД1 500x 300 -  1 шт./"
                                "Решетка ТАЛИР ПТ-ЛД1 525x 300 -  1 шт."}));

    // What is on disk, as another program reads it.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys
d = json.load(open(sys.argv[1], encoding='utf-8'))
print(d['format'], d['version'], d['locale'])
for o in d['openings']:
    print('|'.join([o['mark'], o['window'], o['a'], o['b'], o['q'], o['sub']]))
)"),
                                                      path});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput())
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"talir-order-list 1 C", "3|PTF|2500|2000|3600|0", "1|PTD5|2500|600|200|",
                          "Л-1|PTLD|2030|305|1000|"}));

    // Another session: a fresh list from the same file.
    OrderList again;
    OrderListStore storeAgain(again, path);
    storeAgain.restore(QLocale::c());
    QVERIFY(storeAgain.problem().isEmpty());
    QCOMPARE(describe(again), kept);
    QCOMPARE(again.order().totals().sections, list.order().totals().sections);
    QCOMPARE(again.order().totals().mass, list.order().totals().mass);
    // And it goes on saving.
    again.remove(0);
    OrderList third;
    OrderListStore(third, path).restore(QLocale::c());
    QCOMPARE(third.size(), 2);
}

void TestOrderList::restoredInTheSessionsNotation() {
    // Kept by a session typing with a decimal comma, read by one typing with
    // a point: the numbers are rewritten, the rest stays as typed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order-list.json"));
    QVERIFY(writeAll(path, R"({"format": "talir-order-list", "version": 1, "locale": "ru_RU",
        "openings": [{"mark": "A-1", "window": "PTD5", "a": "2500", "b": "600,0", "q": "200,5",
                      "sub": ""},
                     {"mark": "A-2", "window": "PTD5", "a": "два", "b": "600", "q": "200"}]})"));
    OrderList list;
    OrderListStore store(list, path);
    store.restore(QLocale::c());
    QVERIFY(store.problem().isEmpty());
    QCOMPARE(
        describe(list),
        (QStringList{"A-1 PTD5 2500 600 200.5  | Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт.",
                     "A-2 PTD5 два 600 200  | НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. A, B, Q не являются "
                     "числом. Размер A или B<100 мм, либо Q<0"}));
    // Saved again in the notation of this session.
    list.setMark(0, QStringLiteral("A-0"));
    const QByteArray saved = readAll(path);
    QVERIFY(saved.contains("\"locale\": \"C\""));
    QVERIFY(saved.contains("\"q\": \"200.5\""));
}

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
    QTest::newRow("no group separator") << "12345"
                                        << "C"
                                        << "ru_RU"
                                        << "12345";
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

void TestOrderList::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty file") << QByteArray() << "не JSON";
    QTest::newRow("torn") << QByteArray(kListHead) + R"("openings": [{"mark": "1", "wi)"
                          << "не JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "не список заказа";
    QTest::newRow("another format")
        << QByteArray(R"({"format": "x", "version": 1, "locale": "C", "openings": []})")
        << "не список заказа";
    QTest::newRow("a later version")
        << QByteArray(
               R"({"format": "talir-order-list", "version": 2, "locale": "C", "openings": []})")
        << "неизвестная версия списка 2";
    QTest::newRow("no openings") << QByteArray(kListHead) + R"("rows": []})"
                                 << "нет языка или списка проемов";
    QTest::newRow("an opening without window")
        << QByteArray(kListHead) + R"("openings": [{"mark": "1", "a": "1", "b": "2", "q": "3"}]})"
        << "проем 1: нет текста \"window\"";
    QTest::newRow("a number instead of a text")
        << QByteArray(kListHead) +
               R"("openings": [{"mark": "1", "window": "PTD5", "a": 2500, "b": "2", "q": "3"}]})"
        << "проем 1: нет текста \"a\"";
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12) << "не JSON";
}

void TestOrderList::damagedFileIsSetAside() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order-list.json"));
    QVERIFY(writeAll(path, text));
    OrderList list;
    list.append(row("", "PTD5", "2500", "600", "200")); // replaced by what is kept: nothing
    OrderListStore store(list, path);
    QSignalSpy problem(&store, &OrderListStore::problemChanged);
    store.restore(QLocale::c());

    QVERIFY(list.isEmpty());
    QCOMPARE(setAside(folder.path()).size(), 1);
    const QString aside = folder.filePath(setAside(folder.path()).front());
    QCOMPARE(store.setAsidePath(), aside);
    QCOMPARE(readAll(aside), text); // moved whole, never rewritten
    QVERIFY(!QFile::exists(path));
    QVERIFY2(store.problem().contains(reason), qPrintable(store.problem()));
    QVERIFY2(store.problem().contains(QDir::toNativeSeparators(aside)),
             qPrintable(store.problem()));
    QCOMPARE(problem.size(), 1);

    // The session goes on with a new list in the old place.
    list.append(row("", "PTD5", "2500", "600", "200"));
    OrderList again;
    OrderListStore(again, path).restore(QLocale::c());
    QCOMPARE(again.size(), 1);
    QCOMPARE(setAside(folder.path()).size(), 1);
}

void TestOrderList::unsavableListIsReported() {
    // The file's place is taken by a folder: the save fails, is said, and
    // the next good save clears the message.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order-list.json"));
    OrderList list;
    OrderListStore store(list, path);
    store.restore(QLocale::c());
    QVERIFY(QDir().mkpath(path));
    QSignalSpy problem(&store, &OrderListStore::problemChanged);
    list.append(row("", "PTD5", "2500", "600", "200"));
    QCOMPARE(list.size(), 1); // the list itself keeps the row
    QVERIFY2(store.problem().startsWith(QStringLiteral("Список заказа не сохранен в ")),
             qPrintable(store.problem()));
    QCOMPARE(problem.size(), 1);
    QVERIFY(QDir(path).removeRecursively());
    list.setMark(0, QStringLiteral("5"));
    QVERIFY(store.problem().isEmpty());
    QCOMPARE(problem.size(), 2);
    QVERIFY(readAll(path).contains("\"mark\": \"5\""));
}

void TestOrderList::defaultPathIsInTheDataFolder() {
    const QString path = OrderListStore::defaultPath();
    QVERIFY(path.endsWith(QStringLiteral("/order-list.json")));
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(path.contains(QStringLiteral(".qttest"))); // never the user's own data
}

void TestOrderList::killedWhileSaving() {
    // A session killed at any moment leaves a whole list: the one before the
    // change being saved or the one after it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order-list.json"));
    int lastSize = 0;
    for (const int delay : {40, 90, 150, 230, 310}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALIR_ORDER_LIST_WRITER"), path);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForReadyRead(10000)); // the child has begun to save
        QTest::qWait(delay);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        OrderList list;
        OrderListStore store(list, path);
        store.restore(QLocale::c());
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        QVERIFY(list.size() >= lastSize); // every child goes on from the list kept
        lastSize = list.size();
    }
    QVERIFY(lastSize > 0);
}

namespace {

// The child of killedWhileSaving: adds openings to the kept list, saving
// after each, until it is killed.
int writeUntilKilled(const QString& path) {
    OrderList list;
    OrderListStore store(list, path);
    store.restore(QLocale::c());
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;)
        list.append(row("", "PTLD", "2030", "305", "1000"));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString writer = qEnvironmentVariable("TALIR_ORDER_LIST_WRITER");
    if (!writer.isEmpty())
        return writeUntilKilled(writer);
    TestOrderList test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_orderlist.moc"
