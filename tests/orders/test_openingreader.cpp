/*
 * Each case turns a read into one QStringList of pipe-joined strings, so a whole list is checked
 * in a single comparison. readAll feeds bytes through a QBuffer into OpeningReader, and readFile
 * lets openOpeningList choose a reader from a path. Both follow the same order of calls: start
 * once, next until it yields nothing, then error, because an empty next means either the end or a
 * stop. rows checks clean reads and the separator found, and unreadable checks the stop message
 * and how many rows came before it. sameOpenings treats data/plain.csv as the reference and
 * requires every other format, including files written from it by makeWriter, to read back
 * identically.
 */
#include "orders/coretext.h"
#include "orders/csvsource.h"
#include "orders/openingreader.h"
#include "orders/order.h"
#include "orders/writer.h"

#include <QStringDecoder>
#include <QTemporaryDir>

#include <QBuffer>
#include <QTest>

// Reading a list of openings as spreadsheets write CSV: each line becomes a
// row, calculated or rejected with its line number, and a text that cannot
// be a list at all stops with the line and the problem.

using talir::orders::OpeningReader;

namespace {

// The result of one read: error stays empty on a clean read, and separator is filled only when
// start succeeded.
struct Read {
    // Empty fields keep their place, so a row with no sub reads "…|200||composite".
    QStringList rows; // "line|mark|window|A|B|Q|sub|outcome or error: problem"
    QString error;
    QString separator;
};

// The locale is given to next for every row, and the unreadable cases rely on the en_US default.
Read readAll(const QByteArray& bytes, const QString& locale = QStringLiteral("en_US")) {
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer is opened before the reader is built on it, so the reader gets a device that can
    // already be read.
    buffer.open(QIODevice::ReadOnly);
    OpeningReader reader(buffer);
    Read read;
    // A failed start leaves rows and separator empty, which is how unreadable's rowsBefore of 0 is
    // reached.
    if (!reader.start()) {
        read.error = reader.error();
        return read;
    }
    read.separator = reader.separator();
    // The loop only ends the rows; whether the text ended or broke off is learned afterwards from
    // error().
    while (const auto row = reader.next(QLocale(locale))) {
        const auto& o = row->opening;
        // result is dereferenced only for rows that are not rejected; a rejected row shows its
        // problem instead.
        const QString what = row->rejected()
                                 ? QStringLiteral("error: ") + row->problem
                                 : talir::toQString(talir::core::outcomeName(row->result->outcome));
        read.rows
            << QStringList{QString::number(o.line), o.mark, o.window, o.a, o.b, o.q, o.sub, what}
                   .join(QLatin1Char('|'));
    }
    read.error = reader.error();
    return read;
}

} // namespace

class TestOpeningReader : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void unreadable_data();
    void unreadable();
    void sameOpenings_data();
    void sameOpenings();
    void windows1251();
    void workbook_data();
    void workbook();
};

void TestOpeningReader::rows_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("commas, LF, no sub column")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,2500,600,200\n2,PTD5,1000,1000,0\n") << "en_US"
        << ","
        << QStringList{"2|1|PTD5|2500|600|200||composite", "3|2|PTD5|1000|1000|0||not_composite"};
    QTest::newRow("semicolons, CRLF, BOM, decimal comma")
        << QByteArray("\xEF\xBB\xBFmark;window;A;B;Q;sub\r\n1;PTD5;2500,5;600;0;\r\n"
                      "2;PTD5;2500.5;600;0;0\r\n3;PTF;3000;3000;1000;1\r\n")
        << "ru_RU"
        << ";"
        << QStringList{"2|1|PTD5|2500,5|600|0||composite", "3|2|PTD5|2500.5|600|0|0|invalid",
                       "4|3|PTF|3000|3000|1000|1|composite"};
    QTest::newRow("quoted decimal comma between commas")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,\"2500,5\",600,0\n") << "ru_RU"
        << "," << QStringList{"2|1|PTD5|2500,5|600|0||composite"};
    // Quotes keep separators, doubled quotes and line breaks; the next
    // record starts on the line after the break.
    QTest::newRow("quoting")
        << QByteArray("mark,window,A,B,Q\n\"a,b\",PTD5,2500,600,0\n\"say \"\"hi\"\"\",\"PTD5\","
                      "2500,600,0\n\"two\r\nlines\",PTD5,2500,600,0\n4,PTD5,2500,600,0\n")
        << "en_US"
        << ","
        << QStringList{"2|a,b|PTD5|2500|600|0||composite",
                       "3|say \"hi\"|PTD5|2500|600|0||composite",
                       "4|two\nlines|PTD5|2500|600|0||composite", "6|4|PTD5|2500|600|0||composite"};
    QTest::newRow("columns in any order, others skipped")
        << QByteArray("Q;note;sub;B;A;window;mark\n200;x;;600;2500;PTD5;7\n") << "en_US"
        << ";" << QStringList{"2|7|PTD5|2500|600|200||composite"};
    // Every line gets a row; those that cannot be openings say why.
    QTest::newRow("bad lines")
        << QByteArray("mark,window,A,B,Q,sub\n1,PTD5,2500,600\n2,PTD5,2500,600,0,,x\n"
                      "3,PTX,1,2,3,\n4,,1,2,3,\n5,PTF,3000,3000,0,yes\n\n"
                      "7,PTD5,\"2500\"0,600,0,\n8,PTD5,abc,600,0,\n9,PTLD,2029,305,0,\n")
        << "en_US"
        << ","
        << QStringList{"2|1|PTD5|2500|600|||error: полей в строке 4, а в заголовке 6",
                       "3|2|PTD5|2500|600|0||error: полей в строке 7, а в заголовке 6",
                       "4|3|PTX|1|2|3||error: неизвестный тип «PTX»",
                       "5|4||1|2|3||error: тип не указан",
                       "6|5|PTF|3000|3000|0|yes|error: подтип «yes»: ожидается 0, 1 или пусто",
                       "8|7|PTD5|25000|600|0||error: текст после закрывающей кавычки поля 3",
                       "9|8|PTD5|abc|600|0||invalid",
                       "10|9|PTLD|2029|305|0||invalid"};
    // What offices send: Excel's CSV on a Russian Windows (Windows-1251, ";",
    // CRLF, a Russian header with units, the types as the type list names
    // them, the empty rows Excel leaves at the end).
    QTest::newRow("Excel on a Russian Windows")
        << QByteArray("\xCC\xE0\xF0\xEA\xE0;\xD2\xE8\xEF;A, \xEC\xEC;B, \xEC\xEC;Q, \xEC"
                      "3/\xF7\r\n\xCA-1;\xCF\xD2-\xC4"
                      "5;2500,5;600;200\r\n;;;;\r\n;;;;\r\n")
        << "ru_RU"
        << ";" << QStringList{"2|К-1|PTD5|2500,5|600|200||composite"};
    QTest::newRow("Excel's line naming the separator")
        << QByteArray("sep=,\r\nМарка,Тип,A,B,Q,Прим;а;б;в;г;д;е\r\n1,ПТ-Д5,2500,600,0,x\r\n")
        << "en_US"
        << "," << QStringList{"3|1|PTD5|2500|600|0||composite"};
    QTest::newRow("tabs, CR line ends, Cyrillic А and В")
        << QByteArray("Марка\tТип\tА (L), мм\tВ, мм\tQ [м3/ч]\tПодтип\r1\tПТ-Д5\t2500\t600\t0\t\r"
                      "\t\t\t\t\t\r2\tПТ-Ф1\t3000\t3000\t1000\t\r")
        << "en_US"
        << "\t"
        << QStringList{"2|1|PTD5|2500|600|0||composite", "4|2|PTF|3000|3000|1000|1|composite"};
    QTest::newRow("types as people write them")
        << QByteArray("mark,window,A,B,Q,sub\n1,ПТ–Д5,2500,600,0,\n" // an en dash
                      "2,пт-д6  с сеткой,3000,1500,0,\n3,ptd5,2500,600,0,\n4,ПТ-Ф1,3000,3000,0,0\n"
                      "5,ПТ-Ф,3000,3000,0,1\n6,ПТ-Ж1,2000,1000,0,1\n7,ПТ-Д7,1,2,3,\n")
        << "en_US"
        << ","
        << QStringList{"2|1|PTD5|2500|600|0||composite",
                       "3|2|PTD6set|3000|1500|0||composite",
                       "4|3|PTD5|2500|600|0||composite",
                       "5|4|ПТ-Ф1|3000|3000|0|0|error: тип «ПТ-Ф1» — с подтипом, а в столбце "
                       "подтипа «0»",
                       "6|5|PTF|3000|3000|0|1|composite",
                       "7|6|PTJ|2000|1000|0|1|composite",
                       "8|7|ПТ-Д7|1|2|3||error: неизвестный тип «ПТ-Д7»"};
    // Our CSV guards a formula-like text with an apostrophe; it reads back
    // as typed, and an apostrophe before anything else stays.
    QTest::newRow("formula guard")
        << QByteArray("mark;window;A;B;Q\n\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";PTD5;2500;"
                      "600;0\n"
                      "\"'@a;b\";PTD5;2500;600;0\n'-1;PTD5;2500;600;0\n'7;PTD5;2500;600;0\n")
        << "en_US"
        << ";"
        << QStringList{"2|=HYPERLINK(\"http://x\";\"y\")|PTD5|2500|600|0||composite",
                       "3|@a;b|PTD5|2500|600|0||composite", "4|-1|PTD5|2500|600|0||composite",
                       "5|'7|PTD5|2500|600|0||composite"};
    QTest::newRow("no final line end")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,2500,600,200") << "en_US"
        << "," << QStringList{"2|1|PTD5|2500|600|200||composite"};
    QTest::newRow("header only") << QByteArray("mark,window,A,B,Q\r\n") << "en_US"
                                 << "," << QStringList{};
}

// A good list must end with no error at all, not just yield the right rows.
void TestOpeningReader::rows() {
    QFETCH(QByteArray, text);
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QStringList, rows);
    const Read read = readAll(text, locale);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.separator, separator);
    QCOMPARE(read.rows, rows);
}

// rowsBefore counts the rows delivered before the stop, proving that lines ahead of a bad one are
// still handed out.
void TestOpeningReader::unreadable_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rowsBefore");
    const QString needed = QStringLiteral(
        "нужны Марка, Тип, A, B, Q, может быть Подтип; или mark, window, A, B, Q, sub");
    // Both header errors end with the same list of accepted column names.
    QTest::newRow("empty") << QByteArray() << "в файле нет строки заголовка (" + needed + ")" << 0;
    QTest::newRow("only empty rows")
        << QByteArray(";;;;\r\n\r\n;;\r\n") << "в файле нет строки заголовка (" + needed + ")" << 0;
    QTest::newRow("missing column")
        << QByteArray("mark;window;A;B\n1;PTD5;1;2\n")
        << "строка 1: в заголовке нет столбца «Q» (" + needed + ")" << 0;
    QTest::newRow("column twice") << QByteArray("mark,window,A,B,Q,a\n")
                                  << "строка 1: столбец «a» назван в заголовке дважды" << 0;
    QTest::newRow("the same column in two languages")
        << QByteArray("Марка;Тип;A;B;Q;mark\n")
        << "строка 1: столбец «mark» назван в заголовке дважды" << 0;
    // Text in UTF-8 that breaks off into other bytes is not a list either.
    QTest::newRow("not UTF-8 after UTF-8")
        << QByteArray("mark,window,A,B,Q\nК-1,PTD5,2500,600,0\n\xCF\xF2-1,PTD5,2500,600,0\n")
        << "строка 3: текст не в кодировке UTF-8, хотя строки до нее в ней" << 1;
    QTest::newRow("cut UTF-8 at the end")
        << QByteArray("mark,window,A,B,Q\nК-1,PTD5,2500,600,0\n\xD0")
        << "строка 3: текст не в кодировке UTF-8, хотя строки до нее в ней" << 1;
    QTest::newRow("quote not closed")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,2500,600,0\n\"2,PTD5,2500,600,0\n3,PTD5\n")
        << "строка 3: кавычка поля не закрыта" << 1;
    QTest::newRow("a line beyond the cap")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,2500,600,0\n") + QByteArray(3 << 20, 'x')
        << "строка 3: строка длиннее 1 МБ — это не список проемов" << 1;
    // 600 << 10 is 614400 bytes; each physical line stays under 1 MB, but the quoted field spans
    // both and the newline, about 1.2 MB, so the cap applies to the field, not the line.
    QTest::newRow("a quoted field beyond the cap")
        << QByteArray("mark,window,A,B,Q\n1,PTD5,2500,600,0\n\"") + QByteArray(600 << 10, 'x') +
               "\n" + QByteArray(600 << 10, 'x') + "\n"
        << "строка 3: поле в кавычках длиннее 1 МБ — это не список проемов" << 1;
    // The bytes start with the zip signature "PK\x03\x04", so they are taken as a workbook and
    // fail as a damaged archive before any row.
    QTest::newRow("a damaged workbook") << QByteArray("PK\x03\x04 not really a zip")
                                        << "файл похож на книгу Excel, но архив поврежден" << 0;
}

void TestOpeningReader::unreadable() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(int, rowsBefore);
    const Read read = readAll(text);
    QCOMPARE(read.error, error);
    QCOMPARE(read.rows.size(), rowsBefore);
}

namespace {

// The openings of a list and its order, as what matters to the user: the
// mark, the grille, the three texts, the sub-type, the outcome; the products
// with their counts and marks.
QStringList openingsAndOrder(talir::orders::OpeningReader& reader, const QLocale& locale) {
    // Entries come in a fixed order: one per row, then the reader's error if any, then one per
    // order line.
    QStringList seen;
    talir::orders::Order order;
    // A failed start yields only its error, so a comparison against a full list fails visibly.
    if (!reader.start())
        return {reader.error()};
    while (const auto row = reader.next(locale)) {
        order.add(*row);
        const auto& o = row->opening;
        // sub is shown only as "sub" for "1"; "0" and empty both show nothing, so formats that
        // write the sub differently still compare equal.
        seen << QStringList{o.mark,
                            o.window,
                            o.a,
                            o.b,
                            o.q,
                            o.sub == u"1" ? QStringLiteral("sub") : QString(),
                            row->rejected()
                                ? row->problem
                                : talir::toQString(talir::core::outcomeName(row->result->outcome))}
                    .join(QLatin1Char('|'));
    }
    if (!reader.error().isEmpty())
        seen << reader.error();
    // Indexing is used because joinedMarks takes the line's index, not the line.
    for (std::size_t i = 0; i < order.lines().size(); ++i)
        seen << QStringLiteral("%1 x%2: %3")
                    .arg(order.lines()[i].product)
                    .arg(order.lines()[i].count)
                    .arg(order.joinedMarks(i, QStringLiteral(", ")));
    return seen;
}

QStringList readFile(const QString& path, const QLocale& locale) {
    QString error;
    const auto reader = talir::orders::openOpeningList(path, error);
    // When no reader can be opened, the list is just openOpeningList's error, as "missing file"
    // expects.
    return reader ? openingsAndOrder(*reader, locale) : QStringList{error};
}

} // namespace

void TestOpeningReader::sameOpenings_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("Excel's CSV in Windows-1251") << "excel-1251.csv";
    QTest::newRow("a typed workbook, Russian header, Cyrillic А and В") << "typed.xlsx";
    QTest::newRow("a workbook LibreOffice made of the plain list") << "libreoffice.xlsx";
    QTest::newRow("our own workbook") << "xlsx";
    QTest::newRow("our own CSV for people") << "csv";
}

// Whatever an office sends, the openings and the order are those of the
// plain list.
void TestOpeningReader::sameOpenings() {
    QFETCH(QString, file);
    const QLocale russian(QStringLiteral("ru_RU"));
    const QString plainPath = QFINDTESTDATA("data/plain.csv");
    const QStringList plain = readFile(plainPath, russian);
    // Pinning the reference count keeps an empty or shortened plain list from making every
    // comparison pass trivially.
    QCOMPARE(plain.size(), 5 + 7);
    QTemporaryDir dir;
    const bool ours = file == u"xlsx" || file == u"csv";
    QString path = ours ? QString() : QFINDTESTDATA("data/" + file);
    // The path gets the extension of the chosen format, so openOpeningList picks the matching
    // reader when reading it back.
    if (ours) {
        // The plain list written as the order window writes it.
        path = dir.filePath(QStringLiteral("Заказ.") + file);
        const talir::orders::WriterSettings settings{
            .format = file == u"xlsx" ? talir::orders::Format::Xlsx : talir::orders::Format::Csv,
            .path = path,
            .separator = QLatin1Char(';'),
            .byteOrderMark = true,
            .locale = russian,
            .audience = talir::orders::Audience::People,
            .project = {}};
        // The write follows open, one write per row, then finish with the Order built from those
        // same rows, so the written order lines match the plain ones.
        const auto writer = talir::orders::makeWriter(settings, nullptr);
        QVERIFY2(writer->open(), qPrintable(writer->error()));
        QString error;
        const auto reader = talir::orders::openOpeningList(plainPath, error);
        QVERIFY(reader && reader->start());
        talir::orders::Order order;
        while (const auto row = reader->next(russian)) {
            order.add(*row);
            // Every row is written, rejected ones included, so rejections must survive the round
            // trip too.
            QVERIFY(writer->write(*row));
        }
        QVERIFY2(writer->finish(order), qPrintable(writer->error()));
    }
    QCOMPARE(readFile(path, russian), plain);
}

// The code page as ICU knows it, where Qt has ICU; the program does not
// depend on it.
void TestOpeningReader::windows1251() {
    // With no ICU decoder the test fails rather than passes, since there would be nothing to
    // compare against.
    QStringDecoder icu("windows-1251");
    if (!icu.isValid())
        QFAIL("Qt without ICU here: no reference for Windows-1251");
    // All 256 single bytes are checked one at a time, covering the whole code page.
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, static_cast<char>(byte));
        // A fresh decoder per byte keeps any state from one byte from affecting the next.
        const QString expected = QStringDecoder("windows-1251").decode(one);
        QCOMPARE(talir::orders::fromWindows1251(one), expected);
    }
}

void TestOpeningReader::workbook_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    // Inline strings in runs with a phonetic run left out, a boolean sub,
    // a number with an exponent, rows with cells left out.
    QTest::newRow("inline strings, booleans")
        << "inline.xlsx"
        << QStringList{"=СУММ(1)|PTF|3000|3000|1000|sub|composite", "К-2|PTD5|2500,5|600|||invalid",
                       "ТАЛИР ПТ-Ф1 973x973 x9: =СУММ(1)"};
    QTest::newRow("zip bomb")
        << "bomb.xlsx"
        << QStringList{"в части книги xl/sharedStrings.xml кусок длиннее 8 МБ без единого тега — "
                       "книга повреждена или подделана"};
    QTest::newRow("missing file") << "" << QStringList{"нет такого файла или папки"};
}

void TestOpeningReader::workbook() {
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    // An empty file name stands for a path that cannot exist, testing the missing-file message.
    const QString path =
        file.isEmpty() ? QStringLiteral("/nonexistent/list.xlsx") : QFINDTESTDATA("data/" + file);
    QCOMPARE(readFile(path, QLocale(QStringLiteral("ru_RU"))), rows);
}

// No application object is created here, so nothing the tests use can rely on one.
QTEST_APPLESS_MAIN(TestOpeningReader)
#include "test_openingreader.moc"
