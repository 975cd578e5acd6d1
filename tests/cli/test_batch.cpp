/*
 * Integration tests for the batch mode of the calculator's command line, run in process through
 * run() and as a separate program. One shared opening list, kOpenings, drives most tests and is
 * written to a fresh temporary directory each time. The outputs are read back by independent
 * readers: Python's csv module and openpyxl, run as child processes that print JSON, and headless
 * LibreOffice Calc, which converts workbooks to CSV or CSV to workbooks under a chosen locale. The
 * tests check four things: batch rows match the single calculation, totals agree across formats,
 * failing inputs leave no file behind, and project files act as opening lists.
 */
#include "cli/cli.h"
#include "orders/openingreader.h"
#include "orders/projectjson.h"
#include "orders/writer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <xlsxwriter.h> // LXW_SOVERSION: the name the library is loaded by

// talir-calc --batch: the rows say what the single calculation says, the
// files read back with real readers, and a list that cannot be read leaves
// no file behind.

using talir::cli::run;

namespace {

// The worked example of every type, sub-types, no air flow, an invalid, a
// not-composite opening and a line that cannot be an opening.
const QByteArray kOpenings = "mark,window,A,B,Q,sub\n"
                             "D5,PTD5,2500,600,200,\n"
                             "D5-0,PTD5,2500,600,0,0\n"
                             "D6,PTD6,2000,2000,0,\n"
                             "D6s,PTD6set,2000,2000,0,\n"
                             "L,PTL,1500,1600,2000,\n"
                             "LW,PTLW,1800,700,800,\n"
                             "M,PTM,5000,3000,10000,\n"
                             "MW,PTMW,3000,1500,2000,\n"
                             "F,PTF,2500,2000,3600,\n"
                             "F1,PTF,2500,2000,3600,1\n"
                             "J,PTJ,1000,2000,350,\n"
                             "J1,PTJ,1000,2000,350,1\n"
                             "LD,PTLD,2030,305,1000,\n"
                             "LD-eq,PTLD,5555,405,0,\n"
                             "bad,PTD5,-1,600,0,\n"
                             "one,PTD5,1000,1000,0,\n"
                             "what,PTQ,1,2,3,\n";
// Number of data lines in kOpenings, the header excluded; JSON openings and workbook rows count
// this many, and CSV and sheet reads count one more for the header.
constexpr int kRows = 17;

// Writes bytes to a file named in dir and returns its path; a short write or a failed open aborts
// the whole test run through qFatal rather than letting a test read a partial file.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs a script of Debian's own Python and reads the JSON it prints.
QJsonObject python(const QString& script, const QStringList& arguments) {
    // A failed or timed-out script is only warned about; its empty output parses to an empty
    // object, so the caller's assertions report the failure.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral("-c"), script} + arguments);
    // Sixty seconds allows for the first import of openpyxl; stderr is shown to explain a later
    // mismatch.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning("python: %s", process.readAllStandardError().constData());
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Runs the batch in process with JSON output and returns the parsed document; a non-zero status is
// printed but not asserted, so callers compare totals and see the error text if they differ.
QJsonObject batchJson(const QString& input, const QString& locale = QStringLiteral("en_US")) {
    const auto output = run({"--batch", input, "--format", "json", "--locale", locale});
    if (output.status != 0)
        qWarning("%s", qPrintable(output.err));
    return QJsonDocument::fromJson(output.out.toUtf8()).object();
}

// Runs talir-calc as a user would, with the environment's locale.
struct Ran {
    // Stays -1 when the process does not finish within the timeout, since talirCalc then returns a
    // default-built Ran.
    int status = -1;
    QByteArray out;
    QString err;
};
// Starts the built program as a child with LC_ALL replaced, so the C library's locale really
// changes, which an in-process run() cannot do.
Ran talirCalc(const QStringList& arguments, const QString& lcAll) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), lcAll);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TALIR_CALC_BINARY), arguments);
    // A timeout returns the default Ran, whose status -1 fails the caller's status check.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Every cell of every sheet as openpyxl reads it, with its Python type.
const QString kCells = QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({ws.title: [[[type(v).__name__, v] for v in row]
                             for row in ws.iter_rows(values_only=True)] for ws in book},
                 ensure_ascii=False))
)");

// LibreOffice Calc, headless, with a profile of its own (a first start
// writes one) and a writable home, in the locale given; converts `file`
// into dir/out.
QString libreOffice(const QTemporaryDir& dir, const QString& file, const QString& to,
                    const QStringList& infilter = {},
                    const QString& lcAll = QStringLiteral("ru_RU.UTF-8")) {
    // Without soffice the helper returns a message instead of skipping, so the calling QVERIFY2
    // fails with the package to install.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("soffice is missing (Debian's libreoffice-calc-nogui)");
    // Returns an empty string on success and a description otherwise; callers assert it is empty.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A HOME and a UserInstallation profile inside the temporary directory keep the run from
    // touching the user's real profile and let several conversions reuse the profile the first one
    // writes.
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("LC_ALL"), lcAll);
    process.setProcessEnvironment(environment);
    // The optional input filter goes before --convert-to; the converted file lands in dir/out
    // under the input's base name with the new extension.
    process.start(soffice,
                  QStringList{"-env:UserInstallation=file://" + dir.filePath("profile"),
                              "--headless", "--norestore"} +
                      infilter +
                      QStringList{"--convert-to", to, "--outdir", dir.filePath("out"), file});
    // Two minutes because a first start that builds a fresh profile can be slow.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("soffice failed: ") + process.readAllStandardError();
    return {};
}

} // namespace

// Each slot is one independent scenario; the _data slots feed table rows to the slot of the same
// name.
class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void jsonRowsAreTheSingleCalculation();
    void csvFilesReadBack();
    void csvToStandardOutput();
    void xlsxReadBack();
    void unreadableListWritesNothing_data();
    void unreadableListWritesNothing();
    void badCalls_data();
    void badCalls();
    void xlsxWithoutItsLibrary_data();
    void xlsxWithoutItsLibrary();
    void pipedList();
    void workbookUnderRussianLocale();
    void csvForPeopleInLibreOffice();
    void standardOutputFull();
    void formulaMarksAreSafe();
    void longMarksAndStrangeCharacters();
    void projectIsAList();
    void projectHeaderSheet_data();
    void projectHeaderSheet();
    void projectHeaderInSpreadsheets();
};

// Compares every batch row with a separate single calculation of the same window, sizes and flow.
void TestBatch::jsonRowsAreTheSingleCalculation() {
    QTemporaryDir dir;
    const QJsonObject batch = batchJson(write(dir, "in.csv", kOpenings));
    const QJsonArray openings = batch["openings"].toArray();
    QCOMPARE(openings.size(), kRows);
    for (qsizetype i = 0; i < openings.size(); ++i) {
        QJsonObject row = openings[i].toObject();
        // Only the PTQ line is expected to fail outright; its message names the unknown type, and
        // it has nothing to compare with a single run.
        QCOMPARE(row["line"].toInt(), int(i) + 2);
        if (row["outcome"].toString() == QLatin1String("error")) {
            QCOMPARE(row["message"].toString(), QStringLiteral("неизвестный тип «PTQ»"));
            continue;
        }
        // "--" ends the options so a size such as the -1 of the "bad" row reaches the calculation
        // as a value instead of being parsed as an option.
        QStringList arguments{"--json", "--locale", "en_US"};
        if (row["sub"].toString() == QLatin1String("1"))
            arguments << "--sub";
        // The sizes are passed as the text the list held, so the single run parses exactly what
        // the batch parsed.
        arguments << "--" << row["window"].toString() << row["A"].toString() << row["B"].toString()
                  << row["Q"].toString();
        // An empty object here means the single run printed no JSON.
        QJsonObject single = QJsonDocument::fromJson(run(arguments).out.toUtf8()).object();
        QVERIFY(!single.isEmpty());
        // The air velocity in the free area is the batch's own, absent
        // without air flow.
        const double q = row["Q"].toString().toDouble();
        // v must be present exactly when Q is above zero and the outcome is composite; D5 with Q
        // 200 has it, D5-0 with Q 0 does not.
        QCOMPARE(row.contains("v"), q > 0 && row["outcome"].toString() == u"composite");
        if (row.contains("v")) {
            // Q is in cubic metres per hour, so dividing by 3600 gives cubic metres per second;
            // for D5 that is 200 / 3600 ≈ 0.0556, then divided by the free area So.
            const double so = row["figures"].toObject()["So"].toDouble();
            // Unrounded: programs get the figure as calculated.
            QCOMPARE(row["v"].toDouble(), q / (3600 * so));
        }
        // The single calculation gives the same velocity, to the last bit.
        QCOMPARE(single.value("v"), row.value("v"));
        // After the velocity check, v and the batch-only columns are dropped so the rest of the
        // row must equal the single result field for field.
        single.remove(QStringLiteral("v"));
        // line, mark and the typed inputs exist only in batch rows; v is removed on both sides
        // because its agreement was checked just above.
        for (const char* key : {"line", "mark", "A", "B", "Q", "sub", "v"})
            row.remove(QLatin1String(key));
        // Whole-object equality also catches a key present on one side only.
        QCOMPARE(row, single);
    }
    // 17 openings, of which 14 are composite: the invalid "bad", the not-composite "one" and the
    // failed PTQ line are the rows the comment on kOpenings names outside that count.
    const QJsonObject totals = batch["totals"].toObject();
    QCOMPARE(totals["openings"].toInt(), kRows);
    // 14 is 17 minus those three rows.
    QCOMPARE(totals["composite"].toInt(), 14);
}

void TestBatch::csvFilesReadBack() {
    QTemporaryDir dir;
    // The same list with semicolons and a leading UTF-8 byte-order mark, to check that the reader
    // accepts both.
    QByteArray semicolons = kOpenings;
    semicolons.replace(',', ';');
    // The three bytes are the UTF-8 byte-order mark, prepended so the reader must skip it before
    // the header.
    const QString input = write(dir, "in.csv", "\xEF\xBB\xBF" + semicolons);
    // Writing to order.csv makes the batch also write the order table next to it as
    // order-order.csv, as the stderr messages checked below confirm.
    const QString out = dir.filePath("order.csv");
    // With -o, nothing goes to standard output; the paths written are reported on stderr.
    const auto output = run({"--batch", input, "-o", out, "--locale", "ru_RU"});
    QCOMPARE(output.status, 0);
    QVERIFY(output.out.isEmpty());
    // Both files are announced with their full paths.
    QVERIFY(output.err.contains(QStringLiteral("проемы записаны в ") + out));
    QVERIFY(
        output.err.contains(QStringLiteral("заказ записан в ") + dir.filePath("order-order.csv")));

    // utf-8-sig strips a byte-order mark if the writer added one, so the header's first cell
    // compares as plain text.
    const QJsonObject read = python(QStringLiteral(R"(
import csv, json, sys
def rows(path):
    with open(path, encoding='utf-8-sig', newline='') as f:
        return [r for r in csv.reader(f, delimiter=';')]
print(json.dumps({'openings': rows(sys.argv[1]), 'order': rows(sys.argv[2])}))
)"),
                                    {out, dir.filePath("order-order.csv")});
    // The openings file holds the header plus one row per opening: 18 rows.
    const QJsonArray openings = read["openings"].toArray();
    // Header row plus 17 openings.
    QCOMPARE(openings.size(), kRows + 1);
    const QJsonArray header = openings[0].toArray();
    // Finds a column by header name so the test does not depend on column order; an unknown name
    // aborts through qFatal, which never returns, so the lambda always yields an index.
    const auto column = [&](const char* name) {
        for (qsizetype c = 0; c < header.size(); ++c)
            if (header[c].toString() == QLatin1String(name))
                return c;
        // qFatal ends the run, so control never falls off the end of the lambda.
        qFatal("no column %s", name);
    };
    // Row 1 is D5 (2500 x 600, Q 200); under ru_RU its numbers use decimal commas.
    const QJsonArray ptd5 = openings[1].toArray();
    QCOMPARE(ptd5.size(), header.size());
    QCOMPARE(ptd5[column("order")].toString(),
             QStringLiteral("Решетка ТАЛИР ПТ-Д5 1223x 600 - 2 шт."));
    QCOMPARE(ptd5[column("product_1")].toString(), QStringLiteral("ТАЛИР ПТ-Д5 1223x600"));
    QCOMPARE(ptd5[column("count_1")].toString(), QStringLiteral("2"));
    // m_total 9,3478 is count_1 2 times the section mass 4,6739 that the order table shows.
    QCOMPARE(ptd5[column("A1")].toString(), QStringLiteral("1277,5"));
    // m_total is two sections of 4,6739 each: 2 × 4.6739 = 9.3478.
    QCOMPARE(ptd5[column("m_total")].toString(), QStringLiteral("9,3478"));
    QCOMPARE(ptd5[column("p")].toString(), QStringLiteral("0,0083"));
    QCOMPARE(ptd5[column("v")].toString(), QStringLiteral("0,08"));
    // Without air flow the window hides the pressure drop.
    QCOMPARE(openings[2].toArray()[column("p")].toString(), QString());
    // Row 13 is the LD opening, whose order cell lists three products on separate lines inside one
    // CSV field.
    const QJsonArray ptld = openings[13].toArray();
    QCOMPARE(ptld[column("order")].toString(),
             QStringLiteral("Решетка ТАЛИР ПТ-ЛД2 1000x 300 -  1 шт.\n"
                            "Решетка ТАЛИР ПТ-ЛД1 500x 300 -  1 шт.\n"
                            "Решетка ТАЛИР ПТ-ЛД1 525x 300 -  1 шт."));
    QCOMPARE(ptld[column("product_3")].toString(), QStringLiteral("ТАЛИР ПТ-ЛД1 525x300"));
    // Row 15 is "bad" (A = -1), reported as invalid rather than dropped; row 17 is the PTQ line.
    QCOMPARE(openings[15].toArray()[column("outcome")].toString(), QStringLiteral("invalid"));
    // The last row is the unknown window type, which keeps its line in the output with the error
    // message.
    QCOMPARE(openings[17].toArray()[column("message")].toString(),
             QStringLiteral("неизвестный тип «PTQ»"));

    // The order table sums equal products across openings: D5 and D5-0 share one product, giving 2
    // + 2 = 4 sections and 4 × 4.6739 = 18.6956.
    const QJsonArray order = read["order"].toArray();
    QCOMPARE(order[0].toArray(), (QJsonArray{"product", "count", "unit_mass", "mass", "marks"}));
    // Numbers in the order file use the Russian decimal comma, and the marks of all openings of
    // that product are joined with ", ".
    QCOMPARE(order[1].toArray(),
             (QJsonArray{"ТАЛИР ПТ-Д5 1223x600", "4", "4,6739", "18,6956", "D5, D5-0"}));
    // The order file ends with a total row labelled "total", holding sections in column 1 and mass
    // in column 3.
    const QJsonArray total = order.last().toArray();
    QCOMPARE(total[0].toString(), QStringLiteral("total"));
    // The totals of a JSON run over the same input are the reference for the CSV total row.
    const QJsonObject totals = batchJson(input, QStringLiteral("ru_RU"))["totals"].toObject();
    QCOMPARE(total[1].toString().toLongLong(), totals["sections"].toInteger());
    // The mass cell carries a decimal comma, so it is parsed with the Russian locale before
    // comparing with the JSON number.
    QCOMPARE(QLocale(QStringLiteral("ru_RU")).toDouble(total[3].toString()),
             totals["mass"].toDouble());
}

void TestBatch::csvToStandardOutput() {
    QTemporaryDir dir;
    const auto output = run({"--batch", write(dir, "in.csv", kOpenings), "--locale", "en_US"});
    QCOMPARE(output.status, 0);
    // Without -o both tables go to standard output, separated by one blank line; exactly two parts
    // means no other blank line appears.
    const QStringList parts = output.out.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts[0].startsWith(QStringLiteral("line,mark,window,A,B,Q,sub,outcome,")));
    QVERIFY(parts[1].startsWith(QStringLiteral("product,count,unit_mass,mass,marks\n"
                                               "ТАЛИР ПТ-Д5 1223x600,4,4.6739,18.6956,"
                                               "\"D5, D5-0\"\n")));
    // Writing to standard output must leave no file beside the input.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"in.csv"});
}

void TestBatch::xlsxReadBack() {
    QTemporaryDir dir;
    const QString input = write(dir, "in.csv", kOpenings);
    const QString out = dir.filePath("order.xlsx");
    const auto output = run({"--batch", input, "-o", out, "--locale", "en_US"});
    QCOMPARE(output.status, 0);
    // Only the workbook is written; no separate order file and no temporary file remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.csv", "order.xlsx"}));

    // For each sheet the script reports the header, the rows, whether every non-empty value of
    // each column is a number, a bold header, the freeze pane, the second row's number formats and
    // the column widths.
    const QJsonObject read = python(QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
result = {'sheets': book.sheetnames}
for ws in book:
    rows = list(ws.iter_rows(values_only=True))
    header = rows[0]
    numbers = {}
    for c, name in enumerate(header):
        values = [r[c] for r in rows[1:] if r[c] is not None]
        numbers[name] = all(isinstance(v, (int, float)) for v in values) if values else None
    result[ws.title] = {
        'header': list(header), 'rows': [list(r) for r in rows[1:]], 'numeric': numbers,
        'bold': all(cell.font.b for cell in ws[1]), 'frozen': ws.freeze_panes,
        'formats': {header[c.column - 1]: c.number_format for c in ws[2] if c.value is not None},
        'widths': [ws.column_dimensions[openpyxl.utils.get_column_letter(c + 1)].width
                   for c in range(len(header))]}
print(json.dumps(result, ensure_ascii=False))
)"),
                                    {out});
    // The sheets are named in Russian, openings first and order second.
    QCOMPARE(read["sheets"].toArray(), (QJsonArray{"Проемы", "Заказ"}));
    const QJsonObject openings = read["Проемы"].toObject();
    const QJsonObject order = read["Заказ"].toObject();
    // Both sheets must have a bold header row frozen above row 2 and no column narrower than 6.
    for (const QJsonObject& sheet : {openings, order}) {
        QVERIFY(sheet["bold"].toBool());
        QCOMPARE(sheet["frozen"].toString(), QStringLiteral("A2"));
        for (const QJsonValue width : sheet["widths"].toArray())
            QVERIFY(width.toDouble() >= 6);
    }
    // The openings sheet has no extra rows: one per opening under the header.
    const QJsonArray rows = openings["rows"].toArray();
    QCOMPARE(rows.size(), kRows);
    // Each listed column must hold only numbers, so the typed sizes and flows arrive as numbers
    // and not as text.
    const QJsonObject numeric = openings["numeric"].toObject();
    // A workbook is for people: Russian headers with units, numbers as
    // numbers, the typed sizes and flows included.
    for (const char* name :
         {"№", "A (L), мм", "B, мм", "Q, м3/ч", "Ширина 1, мм", "Высота 1, мм", "Секций 1, шт.",
          "Секций 3, шт.", "A1, мм", "B1, мм", "Fс.с., м²", "Sо, м²", "m, кг", "Масса проема, кг",
          "Потери давления, Па", "Дальнобойность, м", "v, м/с"})
        QVERIFY2(numeric[QString::fromUtf8(name)].toBool(), name);
    // The section mass is shown with four decimals, matching the rounding of the mass comparisons
    // below.
    QCOMPARE(openings["formats"].toObject()["m, кг"].toString(), QStringLiteral("0.0000"));
    // Rows here exclude the header: row 0 is D5, row 3 the PTD6set opening, row 9 F1 and row 16
    // the PTQ line.
    const QJsonArray first = rows[0].toArray();
    QCOMPARE(first[2].toString(), QStringLiteral("ПТ-Д5"));
    QCOMPARE(first[6].toString(), QStringLiteral("составная"));
    // PTD6set is shown as PT-D6 with a mesh, in Russian.
    QCOMPARE(rows[3].toArray()[2].toString(), QStringLiteral("ПТ-Д6 с сеткой"));
    // F1 is the PTF opening with sub set to 1, which the sheet shows as a distinct window type.
    QCOMPARE(rows[9].toArray()[2].toString(), QStringLiteral("ПТ-Ф1"));
    // The failed PTQ line keeps its row, with the outcome column saying error in Russian.
    QCOMPARE(rows[16].toArray()[6].toString(), QStringLiteral("ошибка"));

    const QJsonArray header = openings["header"].toArray();
    // Sums over the openings sheet itself, to check that its rows add up to the totals the batch
    // reports.
    qint64 sections = 0;
    double mass = 0;
    // Every column whose header starts with the sections prefix counts, so openings with several
    // products add all their section counts.
    for (const QJsonValue row : rows) {
        const QJsonArray cells = row.toArray();
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (header[c].toString().startsWith(QStringLiteral("Секций ")))
                sections += cells[c].toInteger();
            if (header[c].toString() == QStringLiteral("Масса проема, кг"))
                mass += cells[c].toDouble();
        }
    }
    // The order sheet's last row is the total, its first data row the D5 product.
    const QJsonArray orderRows = order["rows"].toArray();
    const QJsonArray total = orderRows.last().toArray();
    // The total label counts 17 openings and 14 composite ones, the same figures the JSON totals
    // give.
    QCOMPARE(total[0].toString(), QStringLiteral("Итого: проемов 17, составных 14"));
    const QJsonObject totals = batchJson(input)["totals"].toObject();
    QCOMPARE(total[1].toInteger(), totals["sections"].toInteger());
    QCOMPARE(sections, totals["sections"].toInteger());
    // Masses are compared after scaling by 10000 and rounding, so agreement to the fourth decimal
    // is enough; for example 18.69561 and 18.69559 both give 186956.
    QCOMPARE(qRound64(total[3].toDouble() * 10000), qRound64(totals["mass"].toDouble() * 10000));
    QCOMPARE(qRound64(mass * 10000), qRound64(totals["mass"].toDouble() * 10000));
    // In the workbook the count and masses are numbers, not text as in CSV.
    QCOMPARE(orderRows[0].toArray(),
             (QJsonArray{"ТАЛИР ПТ-Д5 1223x600", 4, 4.6739, 18.6956, "D5, D5-0"}));
}

// Each broken list is tried with every output format, so no writer may create its file before the
// whole list is known to be readable.
void TestBatch::unreadableListWritesNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("message");
    // Windows-1251 after lines in UTF-8 is not one text.
    const QByteArray notUtf8 = kOpenings + "К,PTD5,2500,600,0,\n\xC4\xE0,PTD5,2500,600,0,\n";
    const QByteArray open = kOpenings + "\"x,PTD5,2500,600,0,\n";
    for (const char* format : {"csv", "json", "xlsx"}) {
        QTest::addRow("no header %s", format)
            << QByteArray() << format << ": в файле нет строки заголовка";
        QTest::addRow("no Q %s", format) << QByteArray("mark,window,A,B\n") << format
                                         << ": строка 1: в заголовке нет столбца «Q»";
        QTest::addRow("not UTF-8 %s", format)
            << notUtf8 << format
            << ": строка 20: текст не в кодировке UTF-8, хотя строки до нее в ней";
        QTest::addRow("open quote %s", format)
            << open << format << ": строка 19: кавычка поля не закрыта";
    }
}

// The error names the input path followed by the message, and the status is 2.
void TestBatch::unreadableListWritesNothing() {
    QFETCH(QByteArray, text);
    QFETCH(QString, format);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString input = write(dir, "in.csv", text);
    // No --locale is passed, so the messages come in the default language checked by the table.
    const auto output = run({"--batch", input, "-o", dir.filePath("out." + format)});
    // Exit status 2 marks the unreadable list.
    QCOMPARE(output.status, 2);
    QVERIFY2(output.err.contains(input + message), qPrintable(output.err));
    // Hidden files are listed too, so a leftover temporary or partial output file of any name
    // would fail the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"in.csv"});
}

// Argument mistakes that must end with status 2, nothing on standard output and the given message
// on stderr.
void TestBatch::badCalls_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // A missing input file is reported with the system's error text in Russian.
    QTest::newRow("missing file")
        << QStringList{"--batch", "/nonexistent/in.csv"}
        << "talir-calc: не удалось прочитать /nonexistent/in.csv: нет такого "
           "файла или папки\n";
    QTest::newRow("no file named") << QStringList{"--batch"} << "Missing value after '--batch'";
    // Window arguments are rejected when --batch is given, since the openings come from the file.
    QTest::newRow("window too") << QStringList{"--batch", "in.csv", "PTD5", "1", "2", "3"}
                                << "а не из аргументов: PTD5 1 2 3";
    QTest::newRow("unknown format")
        << QStringList{"--batch", "in.csv", "--format", "ods"} << "неизвестный формат «ods»";
    QTest::newRow("unknown extension")
        << QStringList{"--batch", "in.csv", "-o", "out.txt"} << "по имени out.txt не понять формат";
    QTest::newRow("xlsx to standard output") << QStringList{"--batch", "in.csv", "--format", "xlsx"}
                                             << "книгу XLSX можно записать только в файл";
    // A sheet or a sketch is one opening's; a batch draws nothing.
    QTest::newRow("sheet with batch")
        << QStringList{"--batch", "in.csv", "--sheet", "a.pdf"} << "--sheet рисует один проем";
    QTest::newRow("sketch with batch")
        << QStringList{"--sketch", "a.pdf", "--batch", "in.csv"} << "--sketch рисует один проем";
    // -o is accepted only with --batch.
    QTest::newRow("output without batch")
        << QStringList{"-o", "x.csv", "PTD5", "1", "2", "3"} << "только вместе с --batch";
}

// Runs from the temporary directory so the relative "in.csv" of the table names an existing list,
// and a failure comes from the arguments and not from a missing file.
void TestBatch::badCalls() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    write(dir, "in.csv", kOpenings);
    // The current directory is restored before any assertion, because a failed QCOMPARE returns
    // from the slot and would otherwise leave later tests in the deleted temporary directory.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto output = run(arguments);
    // Restored before the assertions, which would otherwise return early and leave the directory
    // changed.
    QDir::setCurrent(saved);
    QCOMPARE(output.status, 2);
    QVERIFY(output.out.isEmpty());
    QVERIFY2(output.err.contains(message), qPrintable(output.err));
}

// libxlsxwriter is loaded when the first workbook is written; a file of its
// name that is no library, or another library, ends the batch with a message
// and leaves no file behind.
void TestBatch::xlsxWithoutItsLibrary_data() {
    // An empty impostor stands for an empty file written under the library's name.
    QTest::addColumn<QString>(
        "impostor"); // copied under libxlsxwriter's name; empty: an empty file
    QTest::addColumn<QString>("message");
    // An empty file cannot be loaded at all; the loader's message names the file.
    QTest::newRow("not a library") << QString() << "libxlsxwriter.so.";
    // A real shared library that loads fine but lacks the symbol the writer looks up.
    QTest::newRow("another library")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6"
        << "has no function workbook_new";
}

void TestBatch::xlsxWithoutItsLibrary() {
    QFETCH(QString, impostor);
    QFETCH(QString, message);
    QTemporaryDir libraries;
    // The file name the loader searches for is built from the soname version the xlsxwriter header
    // defines.
    const QString name = QStringLiteral("libxlsxwriter.so." LXW_SOVERSION);
    const QString fake = libraries.filePath(name);
    // The fake is placed in its own directory so only it is found there.
    if (impostor.isEmpty())
        write(libraries, name, {});
    else
        QVERIFY2(QFile::copy(impostor, fake), qPrintable(impostor));
    QTemporaryDir dir;
    const QString input = write(dir, "in.csv", kOpenings);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LD_LIBRARY_PATH is read by the dynamic loader when a process starts, so the fake library can
    // only be tried in a fresh child process.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
    process.setProcessEnvironment(environment);
    // An XLSX output forces the writer to load the library; the failure must arrive before any
    // file is created.
    process.start(QStringLiteral(TALIR_CALC_BINARY),
                  {"--batch", input, "-o", dir.filePath("order.xlsx"), "--locale", "en_US"});
    // Ten seconds suffices: the run fails at load time without calculating any workbook.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("не удалось записать " + dir.filePath("order.xlsx") +
                          ": не загружается библиотека libxlsxwriter: "),
             qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // Hidden files are listed as well, so no partial workbook or temporary file may remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"in.csv"});
}

namespace {

// A project with the given header and the openings of kOpenings.
QByteArray projectWith(const talir::orders::ProjectHeader& header) {
    std::vector<talir::orders::Opening> openings;
    // trimmed() drops the final newline so no empty line becomes an opening; index 0, the header,
    // is skipped by the loop.
    const QList<QByteArray> lines = kOpenings.trimmed().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Each line ends with a comma, so the split always gives six cells and cells[5] exists
        // even when sub is empty.
        const QList<QByteArray> cells = lines[i].split(',');
        openings.push_back({.line = 0,
                            .mark = QString::fromUtf8(cells[0]),
                            .window = QString::fromUtf8(cells[1]),
                            .a = QString::fromUtf8(cells[2]),
                            .b = QString::fromUtf8(cells[3]),
                            .q = QString::fromUtf8(cells[4]),
                            .sub = QString::fromUtf8(cells[5])});
    }
    // The C locale is passed to projectJson.
    return talir::orders::projectJson(header, openings, QLocale::c());
}

// Every header field is filled except the date, which each test row supplies.
talir::orders::ProjectHeader fullHeader(const QString& date) {
    return {.object = QStringLiteral("Поликлиника, корпус 2"),
            .customer = QStringLiteral("АО «Стройинвест»"),
            .number = QStringLiteral("КП-2026/118"),
            .date = date,
            .engineer = QStringLiteral("Сидорова А. В."),
            .note = QStringLiteral("Монтаж во II квартале;\nсогласовано с ГИПом")};
}

// The workbook's sheets, the cells of "Проект" with their Python types and
// number formats, and the openings sheet's rows.
const QString kProjectSheet = QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
result = {'sheets': book.sheetnames, 'active': book.active.title,
          'openings': book['Проемы'].max_row, 'frozen': book['Проемы'].freeze_panes}
if 'Проект' in book.sheetnames:
    result['project'] = [[[type(c.value).__name__, str(c.value), c.number_format] for c in row]
                         for row in book['Проект'].iter_rows()]
print(json.dumps(result, ensure_ascii=False))
)");

// Builds one cell as kProjectSheet reports it, [Python type name, value as text, number format],
// with the General format unless given.
QJsonArray cell(const char* type, const QString& value, const char* format = "General") {
    return {QString::fromLatin1(type), value, QString::fromLatin1(format)};
}

} // namespace

void TestBatch::projectIsAList() {
    // A project kept by the order window gives the order its list gives; an
    // opening the project cannot read is a rejected row, not a lost one.
    QTemporaryDir dir;
    // A project with an empty header and the same openings as kOpenings.
    QByteArray project = projectWith({});
    // The "bad" opening's A is turned from the text "-1" into a JSON number, which the project
    // reader cannot take as the text it expects.
    project.replace("\"a\": \"-1\"", "\"a\": -1");
    // The same openings once as a CSV list and once as a project, both written to standard output.
    const auto fromList = run({"--batch", write(dir, "in.csv", kOpenings), "--locale", "en_US"});
    // The .talir extension selects the project reader.
    const auto fromProject = run({"--batch", write(dir, "in.talir", project), "--locale", "en_US"});
    QCOMPARE(fromProject.status, 0);
    const QStringList listParts = fromList.out.split(QStringLiteral("\n\n"));
    const QStringList projectParts = fromProject.out.split(QStringLiteral("\n\n"));
    QCOMPARE(projectParts.size(), 2);
    // The order table must be identical, since both inputs hold the same openings.
    QCOMPARE(projectParts[1], listParts[1]); // the same order
    // Row by row as the list's (cells of several lines included), the line
    // column numbering the openings of the project.
    QCOMPARE(projectParts[0].count(QLatin1Char('\n')), listParts[0].count(QLatin1Char('\n')));
    const qsizetype bad = projectParts[0].indexOf(QStringLiteral("\n15,bad,"));
    QVERIFY2(bad > 0, qPrintable(projectParts[0]));
    // Takes the rest of that one CSV row.
    const QString badRow = projectParts[0].mid(bad + 1).section(QLatin1Char('\n'), 0, 0);
    // The doubled quotes are CSV escaping of the field name a in the message that says a text is
    // missing.
    QVERIFY2(badRow.contains(QStringLiteral("нет текста \"\"a\"\"")), qPrintable(badRow));
    // All 17 openings are counted on stderr, the rejected one included.
    QVERIFY2(fromProject.err.contains(QStringLiteral("проемов 17")), qPrintable(fromProject.err));
    // A file with the name of a project that is none: a message, no output.
    const auto broken = run({"--batch", write(dir, "broken.talir", "{\"format\""), "-o",
                             dir.filePath(QStringLiteral("out.csv"))});
    // The truncated JSON must fail with status 2, reporting that the file is not JSON, and create
    // no output file.
    QCOMPARE(broken.status, 2);
    QVERIFY2(broken.err.contains(QStringLiteral("не JSON")), qPrintable(broken.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.csv"))));
}

// A pipe is read as its lines come, not as far as it holds data at the start.
void TestBatch::pipedList() {
    // The list comes through the child's standard input, read as a file named /dev/stdin.
    QProcess process;
    process.start(QStringLiteral(TALIR_CALC_BINARY),
                  {"--batch", "/dev/stdin", "--format", "json", "--locale", "en_US"});
    QVERIFY(process.waitForStarted());
    // The pauses make the program see an empty pipe at the start and then the header alone, so a
    // reader that stopped at what was available would miss the data line.
    QTest::qWait(200);
    // Semicolons here, with no sub column, also check that separator and column set are taken from
    // the header.
    process.write("mark;window;A;B;Q\n");
    QTest::qWait(200);
    process.write("1;PTD5;2500;600;200\n");
    // Closing the channel gives the reader end of file; without it the batch would wait and the
    // test would time out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonObject totals =
        QJsonDocument::fromJson(process.readAllStandardOutput()).object()["totals"].toObject();
    // The single D5 opening gives 2 sections, the same count as in the full list.
    QCOMPARE(totals["sections"].toInt(), 2);
}

// The C library formats numbers in the user's locale once setlocale() is
// called: the workbook must not follow it ("<v>1277,5</v>").
void TestBatch::workbookUnderRussianLocale() {
    // Writes the same workbook under LC_ALL C and ru_RU.UTF-8 and requires identical cells from
    // openpyxl and identical CSV from LibreOffice.
    QTemporaryDir dir;
    const QString input = write(dir, "in.csv", kOpenings);
    QJsonObject cells[2];
    QString converted[2];
    // C is the reference; the Russian locale is the case whose decimal comma must not reach the
    // workbook.
    const char* const locales[] = {"C", "ru_RU.UTF-8"};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the C run, index 1 the Russian one, so their files do not overwrite each
        // other.
        const QString out = dir.filePath(QStringLiteral("order-%1.xlsx").arg(i));
        // --locale en_US fixes the texts and numbers the program chooses; only the C library's
        // locale differs, through LC_ALL.
        const Ran ran = talirCalc({"--batch", input, "-o", out, "--locale", "en_US"},
                                  QString::fromLatin1(locales[i]));
        QCOMPARE(ran.status, 0);
        // kCells gives a map from sheet title to rows of [type name, value] pairs.
        cells[i] = python(kCells, {out});
        QVERIFY2(!cells[i].isEmpty(), locales[i]);
        // Separator ";", quote ", UTF-8, texts quoted: numbers are not.
        const QString problem = libreOffice(
            dir, out, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,,true"));
        // LibreOffice runs in ru_RU.UTF-8, the helper's default, so numbers it recognises appear
        // with decimal commas in the CSV.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QFile csv(dir.filePath(QStringLiteral("out/order-%1.csv").arg(i)));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        converted[i] = QString::fromUtf8(csv.readAll());
    }
    // Identical cells mean the locale did not change any number the workbook stores.
    QCOMPARE(cells[1], cells[0]);
    // Row 1 of the openings sheet is D5; cell 21 is its A1, which must be the float 1277.5 and not
    // text.
    const QJsonArray ptd5 = cells[1]["Проемы"].toArray()[1].toArray();
    QCOMPARE(ptd5[21].toArray(), (QJsonArray{"float", 1277.5})); // A1
    // LibreOffice quotes texts, not numbers: A1 and m are numbers to it,
    // shown in the Russian notation.
    QCOMPARE(converted[1], converted[0]);
    // D5's A1, B1 and mass figures appear unquoted with decimal commas, which shows LibreOffice
    // read them as numbers.
    QVERIFY2(converted[1].contains(QStringLiteral(";1277,5;654,5;0,3346;0,6692;4,6739;")),
             qPrintable(converted[1].left(600)));
}

// The order window's CSV (semicolons, a byte-order mark, decimal commas)
// opened in a spreadsheet of a Russian locale: its numbers are numbers.
void TestBatch::csvForPeopleInLibreOffice() {
    // Drives the writer directly, as the order window does, instead of through the command line.
    QTemporaryDir dir;
    const QLocale russian(QStringLiteral("ru_RU"));
    const QString input = write(dir, "in.csv", kOpenings);
    const QString out = dir.filePath("order.csv");
    // Semicolons, a byte-order mark, the Russian locale and the People audience, the settings
    // whose output must still parse as numbers.
    const talir::orders::WriterSettings settings{.format = talir::orders::Format::Csv,
                                                 .path = out,
                                                 .separator = QLatin1Char(';'),
                                                 .byteOrderMark = true,
                                                 .locale = russian,
                                                 .audience = talir::orders::Audience::People,
                                                 .project = {}};
    // open(), a write() per row and finish() with the accumulated order are called in that order,
    // mirroring the batch.
    const auto writer = talir::orders::makeWriter(settings, nullptr);
    QVERIFY(writer->open());
    QString error;
    // openOpeningList returns null and fills error when the list cannot be opened; start() must
    // succeed before next() is called.
    const auto reader = talir::orders::openOpeningList(input, error);
    QVERIFY(reader && reader->start());
    talir::orders::Order order;
    // next() returns an empty result at the end of the list; each row is added to the order before
    // it is written.
    while (const auto row = reader->next(russian)) {
        order.add(*row);
        QVERIFY(writer->write(*row));
    }
    // finish() receives the whole order so the order part can be written after all rows.
    QVERIFY(writer->finish(order));
    // Separator ";", quote ", UTF-8 (76), from line 1, language ru-RU (1049).
    const QString problem =
        libreOffice(dir, out, QStringLiteral("xlsx"),
                    {QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1049")});
    // LibreOffice converts the CSV to XLSX under the Russian locale, and openpyxl then reports the
    // types it stored.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Converts the CSV into a workbook and reads that workbook with openpyxl to see which cells
    // became numbers.
    const QJsonObject cells = python(kCells, {dir.filePath("out/order.xlsx")});
    // The converted workbook holds a single sheet, so the first entry of the map is taken.
    const QJsonArray rows = cells.begin()->toArray();
    const QJsonArray header = rows[0].toArray();
    QCOMPARE(header[0].toArray()[1].toString(), QStringLiteral("№"));
    QCOMPARE(header[3].toArray()[1].toString(), QStringLiteral("A (L), мм"));
    const QJsonArray ptd5 = rows[1].toArray();
    QCOMPARE(ptd5[2].toArray(), (QJsonArray{"str", "ПТ-Д5"}));
    // The typed A 2500 becomes an int and A1 and m become floats, so the decimal commas were read
    // as numbers.
    QCOMPARE(ptd5[3].toArray()[0].toString(), QStringLiteral("int")); // A typed 2500
    QCOMPARE(ptd5[21].toArray(), (QJsonArray{"float", 1277.5}));      // A1
    QCOMPARE(ptd5[25].toArray(), (QJsonArray{"float", 4.6739}));      // m
}

// A full disk under standard output is a failure, told in Russian.
void TestBatch::standardOutputFull() {
    // Each of the three runs writes its result to /dev/full, where every write fails for lack of
    // space.
    QTemporaryDir dir;
    const QString input = write(dir, "in.csv", kOpenings);
    // Both batch formats and a single JSON calculation must report the failure the same way.
    for (const QStringList& arguments :
         {QStringList{"--batch", input}, QStringList{"--batch", input, "--format", "json"},
          QStringList{"--json", "PTD5", "2500", "600", "200"}}) {
        QProcess process;
        // Writing to /dev/full fails with "no space left on device", which the program must
        // report.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(TALIR_CALC_BINARY), arguments);
        QVERIFY(process.waitForFinished(10000));
        // Status 2 even though the calculation itself succeeded.
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.contains(
                     QStringLiteral("не удалось записать в стандартный вывод: на диске нет места")),
                 qPrintable(err));
        // Said once, and never as the C library's "Success".
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
    }
}

// A mark a spreadsheet would run as a formula gets an apostrophe in our
// CSV, and reads back as typed.
void TestBatch::formulaMarksAreSafe() {
    // Each mark starts with a character a spreadsheet treats as the start of a formula, except
    // "1=1", which is the control case.
    QTemporaryDir dir;
    // Leading =, +, -, @ and tab are guarded; "1=1" has its = inside and must stay untouched.
    const QStringList marks{
        "=HYPERLINK(\"http://example.com\";\"y\")", "+7", "-3", "@SUM(1)", "\tx", "1=1"};
    // The list has no sub column; Q 0 keeps the rows simple.
    QByteArray list = "mark;window;A;B;Q\n";
    // Quotes inside a mark are doubled and the mark enclosed in quotes, so the separator and
    // quotes reach the program as part of the mark.
    for (const QString& mark : marks)
        list += "\"" + mark.toUtf8().replace("\"", "\"\"") + "\";PTD5;2500;600;0\n";
    const QString out = dir.filePath("order.csv");
    // Without --locale, so only the mark column matters here.
    QCOMPARE(run({"--batch", write(dir, "in.csv", list), "-o", out}).status, 0);
    // Python's csv module reads the cells as a spreadsheet gets them.
    QProcess py;
    // Reads column 1, the mark, of every row after the header.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv,json,sys\nwith open(sys.argv[1],encoding='utf-8',"
                             "newline='') as f:\n print(json.dumps([r[1] for r in "
                             "csv.reader(f,delimiter=';')][1:]))"),
              out});
    QVERIFY(py.waitForFinished(60000));
    const QJsonArray written = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    QStringList guarded;
    for (const QJsonValue mark : written)
        guarded << mark.toString();
    // Exactly the five risky marks gain a leading apostrophe; "1=1" is written as typed.
    QCOMPARE(guarded, (QStringList{"'=HYPERLINK(\"http://example.com\";\"y\")", "'+7", "'-3",
                                   "'@SUM(1)", "'\tx", "1=1"}));
    // Read back by the batch itself: the marks as typed.
    const QJsonObject again = batchJson(out);
    // The written CSV fed back into the batch must give the marks without the apostrophe.
    QStringList back;
    for (const QJsonValue row : again["openings"].toArray())
        back << row["mark"].toString();
    // A full round trip returns the original list.
    QCOMPARE(back, marks);
}

// 1 100 openings of one product with long marks: the order's marks cell
// would pass Excel's 32 767 characters; it is shortened with a note, and
// the openings sheet keeps every mark whole. Characters XML cannot carry
// do not break the workbook.
void TestBatch::longMarksAndStrangeCharacters() {
    // 1100 ordinary marks of about forty characters plus one with characters XML cannot carry, all
    // of one product, so they all join into one order cell.
    QTemporaryDir dir;
    QByteArray list = "mark;window;A;B;Q\n";
    QStringList all;
    // The floor i / 40 + 1 puts forty openings on each floor: i = 0 gives floor 1, i = 1099 gives
    // 1099 / 40 = 27, plus 1, so floor 28.
    for (int i = 0; i < 1100; ++i)
        all << QStringLiteral("Корпус 3 секция 2 этаж %1 помещение %2").arg(i / 40 + 1).arg(i);
    // U+FFFE, U+0001 and U+FFFF are not allowed in XML 1.0 text.
    all << QStringLiteral("\uFFFE-\u0001-\uFFFF");
    for (const QString& mark : all)
        list += mark.toUtf8() + ";PTD5;2500;600;200\n";
    // Length of the unshortened marks cell, which the shortening note must report.
    const qsizetype joined = all.join(QStringLiteral(", ")).size();
    const QString out = dir.filePath("order.xlsx");
    // All rows share PTD5 2500 x 600, so the order has a single product row.
    const auto output = run({"--batch", write(dir, "in.csv", list), "-o", out});
    QVERIFY2(output.status == 0, qPrintable(output.err));
    // Reads column B of the openings sheet and cell E2 of the order sheet, the marks of its first
    // product row.
    const QJsonObject read = python(QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
marks = [r[1] for r in book['Проемы'].iter_rows(min_row=2, values_only=True)]
order = book['Заказ']['E2'].value
print(json.dumps({'marks': marks, 'order': order}, ensure_ascii=False))
)"),
                                    {out});
    // One mark per opening: 1100 plus the strange one.
    const QJsonArray marks = read["marks"].toArray();
    QCOMPARE(marks.size(), 1101);
    // Mark 1099 is whole on the openings sheet; only the order cell is shortened.
    QCOMPARE(marks[1099].toString(), QStringLiteral("Корпус 3 секция 2 этаж 28 помещение 1099"));
    // Each character XML cannot carry is replaced by U+FFFD, so the workbook stays valid.
    QCOMPARE(marks[1100].toString(), QStringLiteral("\uFFFD-\uFFFD-\uFFFD"));
    const QString order = read["order"].toString();
    // The shortened cell must fit Excel's limit of 32767 characters yet keep most of the marks.
    QVERIFY2(order.size() <= 32767, qPrintable(QString::number(order.size())));
    QVERIFY(order.size() > 30000);
    QVERIFY(order.startsWith(QStringLiteral("Корпус 3 секция 2 этаж 1 помещение 0, ")));
    // The note at the end states the full length, so the reader knows how much was cut.
    QVERIFY2(order.endsWith(QStringLiteral(", … [сокращено: в ячейке Excel не больше 32 767 "
                                           "знаков, здесь их %1]")
                                .arg(joined)),
             qPrintable(order.right(200)));
}

// A workbook of a project carries its header on a first sheet "Проект",
// a caption and a value a row, only the fields given; a date that names a
// day is a date to the spreadsheet, any other is the text typed. The
// openings' sheet stays a table from its first row.
void TestBatch::projectHeaderSheet_data() {
    // Each row gives the date typed in the project header and the cell openpyxl should find for
    // it.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QJsonArray>("dateCell"); // empty: no row of the date
    // Dates that name a real day become datetime cells with a date number format.
    QTest::newRow("a day") << "13.12.2026" << cell("datetime", "2026-12-13 00:00:00", "mm-dd-yy");
    // Surrounding spaces and missing leading zeros are accepted.
    QTest::newRow("a day without zeros")
        << " 3.1.2026 " << cell("datetime", "2026-01-03 00:00:00", "mm-dd-yy");
    QTest::newRow("ISO") << "2026-12-13" << cell("datetime", "2026-12-13 00:00:00", "mm-dd-yy");
    QTest::newRow("words") << "декабрь 2026" << cell("str", "декабрь 2026");
    // An impossible day stays the text typed, like a date in words.
    QTest::newRow("no such day") << "31.02.2026" << cell("str", "31.02.2026");
    // An empty date produces no date row at all.
    QTest::newRow("no date") << "" << QJsonArray();
}

// The project sheet comes first and is the active one, followed by the openings and order sheets.
void TestBatch::projectHeaderSheet() {
    QFETCH(QString, date);
    QFETCH(QJsonArray, dateCell);
    QTemporaryDir dir;
    const QString out = dir.filePath("order.xlsx");
    // A project file with the full header and the dated field of this row.
    const auto output =
        run({"--batch", write(dir, "in.talir", projectWith(fullHeader(date))), "-o", out});
    QVERIFY2(output.status == 0, qPrintable(output.err));
    const QJsonObject read = python(kProjectSheet, {out});
    // A header adds a first sheet; the other two keep their names and order.
    QCOMPARE(read["sheets"].toArray(), (QJsonArray{"Проект", "Проемы", "Заказ"}));
    QCOMPARE(read["active"].toString(), QStringLiteral("Проект"));
    // 18 rows, so the header is not put above the openings table, whose first row stays the column
    // header.
    QCOMPARE(read["openings"].toInt(), kRows + 1);
    QCOMPARE(read["frozen"].toString(), QStringLiteral("A2"));
    // One caption and one value per row, in the order the header fields are given.
    QJsonArray expected{QJsonArray{cell("str", "Объект"), cell("str", "Поликлиника, корпус 2")},
                        QJsonArray{cell("str", "Заказчик"), cell("str", "АО «Стройинвест»")},
                        QJsonArray{cell("str", "Номер"), cell("str", "КП-2026/118")},
                        QJsonArray{cell("str", "Исполнитель"), cell("str", "Сидорова А. В.")},
                        QJsonArray{cell("str", "Примечание"),
                                   cell("str", "Монтаж во II квартале;\nсогласовано с ГИПом")}};
    // Index 3 places the date after the number and before the engineer.
    if (!dateCell.isEmpty())
        expected.insert(3, QJsonArray{cell("str", "Дата"), dateCell});
    // A date that is not a day keeps the default General format and the str type.
    QCOMPARE(read["project"].toArray(), expected);

    // Without a header, and from a list that is no project: no such sheet.
    for (const QString& input :
         {write(dir, "bare.talir", projectWith({})), write(dir, "in.csv", kOpenings)}) {
        // A project with an empty header and a plain CSV list must both give only the two usual
        // sheets.
        QVERIFY(run({"--batch", input, "-o", out}).status == 0);
        QCOMPARE(python(kProjectSheet, {out})["sheets"].toArray(), (QJsonArray{"Проемы", "Заказ"}));
    }
}

// The header as a spreadsheet program shows it, in the user's locale and
// in C: the date a date in the locale's notation, texts whole. (Under a
// bare C locale LibreOffice cannot name the file of a sheet "Проект".)
void TestBatch::projectHeaderInSpreadsheets() {
    // The workbook is written once and then converted under two locales.
    QTemporaryDir dir;
    const QString out = dir.filePath("order.xlsx");
    QVERIFY(
        run({"--batch", write(dir, "in.talir", projectWith(fullHeader("13.12.2026"))), "-o", out})
            .status == 0);
    // The day as LibreOffice's CSV should print the date cell under each locale.
    const struct {
        const char* lcAll;
        const char* day;
    } locales[] = {{.lcAll = "ru_RU.UTF-8", .day = "13.12.2026"},
                   {.lcAll = "C.UTF-8", .day = "12/13/2026"}};
    // Each locale converts the same workbook; only the project sheet is exported.
    for (const auto& locale : locales) {
        // Separator ";", quote ", UTF-8, the first sheet.
        const QString problem = libreOffice(
            dir, out, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,,,,,,,1"), {},
            QString::fromLatin1(locale.lcAll));
        // Under C.UTF-8 the sheet name stays readable in the output file name, which a bare C
        // locale cannot give.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // LibreOffice names the exported file after the workbook and the sheet, here
        // order-Проект.csv.
        QFile csv(dir.filePath(QStringLiteral("out/order-Проект.csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly), locale.lcAll);
        const QString text = QString::fromUtf8(csv.readAll());
        // Removed so the next locale's run must create its own file and cannot pass on this one.
        csv.remove();
        // The note contains a semicolon and a newline, so it is quoted and spans two of the split
        // lines.
        QCOMPARE(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"Объект;Поликлиника, корпус 2", "Заказчик;АО «Стройинвест»",
                              "Номер;КП-2026/118",
                              QStringLiteral("Дата;\"%1\"").arg(QLatin1String(locale.day)),
                              "Исполнитель;Сидорова А. В.", "Примечание;\"Монтаж во II квартале;",
                              "согласовано с ГИПом\""}));
    }
}

// Runs the tests with a core application only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestBatch)
#include "test_batch.moc"
