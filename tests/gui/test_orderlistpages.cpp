// The order list as a document, read back by poppler: the title block with
// the project header and "Лист N из M" on every page, counted over the list
// and its sheets; numbers with even decimals; a long mark kept inside the
// page; the print preview and the printer given the very pages of the PDF;
// a stopped document leaves no file; saving from ЗАКАЗ shows its progress
// and can be cancelled.
#include "calcwin/documentdialogs.h"
#include "calcwin/orderbook.h"
#include "drawings/orderlistpages.h"
#include "guitest.h"
#include "orderwin/zakazwindow.h"
#include "toolreaders.h"

#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using talir::orders::Opening;
using talir::orders::OpeningRow;

namespace {

int pageCount(const QString& path) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(guitest::runTool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A page's text as pdftotext lays it out by position (its reading order
// follows the order things were painted in, which differs between PDF
// writers painting the same page).
QString pageText(const QString& path, int page) {
    const QString n = QString::number(page);
    return guitest::runTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                             QStringLiteral("-l"), n, path, QStringLiteral("-")})
        .simplified();
}

OpeningRow row(const char* mark, const char* window, const char* a, const char* b, const char* q) {
    return talir::orders::calculate({.line = 1,
                                     .mark = QString::fromUtf8(mark),
                                     .window = QString::fromLatin1(window),
                                     .a = QString::fromLatin1(a),
                                     .b = QString::fromLatin1(b),
                                     .q = QString::fromLatin1(q),
                                     .sub = {}},
                                    QLocale::c());
}

// A building: ПТ-Д5, ПТ-Л and ПТ-ЛД openings, and one that is not composite.
std::vector<OpeningRow> building(int count) {
    std::vector<OpeningRow> rows;
    for (int i = 0; i < count; ++i) {
        const QByteArray mark = QByteArray::number(i + 1);
        switch (i % 4) {
        case 0:
            rows.push_back(row(mark.constData(), "PTD5", "2500", "600", "200"));
            break;
        case 1:
            rows.push_back(row(mark.constData(), "PTL", "1500", "1600", "2000"));
            break;
        case 2:
            rows.push_back(row(mark.constData(), "PTLD", "2030", "305", "1000"));
            break;
        default:
            rows.push_back(row(mark.constData(), "PTD5", "500", "400", "100"));
        }
    }
    return rows;
}

talir::orders::ProjectHeader project() {
    talir::orders::ProjectHeader header;
    header.object = QStringLiteral("Поликлиника, корпус 2");
    header.customer = QStringLiteral("АО «Стройинвест»");
    header.number = QStringLiteral("КП-118");
    header.engineer = QStringLiteral("Сидорова А. В.");
    return header;
}

struct List {
    std::vector<OpeningRow> rows;
    talir::orders::Order order;

    explicit List(std::vector<OpeningRow> openings) : rows(std::move(openings)) {
        for (const OpeningRow& r : rows)
            order.add(r);
    }
    talir::drawings::OrderListDocument document(bool sheets) const {
        return {.rows = rows,
                .order = order,
                .project = project(),
                .locale = QLocale::c(),
                .date = QDate(2026, 12, 11),
                .sheets = sheets};
    }
};

} // namespace

class TestOrderListPages : public QObject {
    Q_OBJECT
private slots:
    void everyPage_data();
    void everyPage();
    void evenDecimals();
    void longMark();
    void previewIsThePdf();
    void stoppedLeavesNoFile();
    void savingShowsProgressAndCancels();
};

void TestOrderListPages::everyPage_data() {
    QTest::addColumn<int>("openings");
    QTest::addColumn<bool>("sheets");
    QTest::addColumn<int>("pages");
    QTest::newRow("list of several pages") << 120 << false << 4;
    QTest::newRow("list and its sheets") << 40 << true << 32;
}

void TestOrderListPages::everyPage() {
    QFETCH(int, openings);
    QFETCH(bool, sheets);
    QFETCH(int, pages);
    const List list(building(openings));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    QString error;
    QVERIFY2(talir::drawings::writeOrderListPdf(path, list.document(sheets), error),
             qPrintable(error));
    QCOMPARE(pageCount(path), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(path, page);
        for (const QString& expected :
             {QStringLiteral("Лист %1 из %2").arg(page).arg(pages), QStringLiteral("ЗАКАЗ"),
              QStringLiteral("11.12.2026"), QStringLiteral("Объект: Поликлиника, корпус 2"),
              QStringLiteral("Заказчик: АО «Стройинвест»"), QStringLiteral("Номер: КП-118"),
              QStringLiteral("Исполнитель: Сидорова А. В.")})
            QVERIFY2(
                text.contains(expected),
                qPrintable(QStringLiteral("page %1: %2 not in %3").arg(page).arg(expected, text)));
    }
    const QString last = pageText(path, pages);
    QVERIFY2(sheets ? last.contains(QStringLiteral("проем 39"))
                    : last.contains(QStringLiteral("Проемов: 120, составных: 90.")),
             qPrintable(last));
}

// Every mass and figure of the list with four decimals, the velocity with two.
void TestOrderListPages::evenDecimals() {
    const List list(building(4));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    QString error;
    QVERIFY2(talir::drawings::writeOrderListPdf(path, list.document(false), error),
             qPrintable(error));
    QStringList lines;
    for (const QString& line :
         guitest::runTool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), path, QStringLiteral("-")})
             .split(u'\n'))
        lines << line.simplified();
    // ПТ-Л: 14.895 kg for the opening, the jet throw, v = 2000 / (3600 · So).
    const auto ptl = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("2 ПТ-Л "));
    });
    QVERIFY2(ptl != lines.end(), qPrintable(lines.join(u'\n')));
    QVERIFY2(ptl->endsWith(QStringLiteral(" 2 14.8950 0.0388 5.6683 0.31")), qPrintable(*ptl));
    QVERIFY2(lines.contains(QStringLiteral("ТАЛИР ПТ-Л 1500x771 2 7.4475 14.8950")),
             qPrintable(lines.join(u'\n')));
}

// A mark of 5 000 characters stays inside the margins and above the foot,
// over as many pages as it needs; the header of the table is never broken
// inside a word.
void TestOrderListPages::longMark() {
    std::vector<OpeningRow> rows = building(3);
    rows[1].opening.mark = QString(5000, QChar(u'Ш'));
    const List list(std::move(rows));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QString error;
    QVERIFY2(talir::drawings::writeOrderListPdf(path, list.document(false), error),
             qPrintable(error));
    const double point = 72 / 25.4;
    QSizeF page;
    qsizetype markCharacters = 0;
    QStringList words;
    int pages = 0;
    for (const guitest::Word& word : guitest::pdfWords(path, &page)) {
        pages = std::max(pages, word.page);
        words << word.text;
        const QRectF& box = word.box;
        QVERIFY2(box.left() >= 20 * point - 1 && box.right() <= page.width() - 10 * point + 1 &&
                     box.bottom() <= page.height() - 10 * point + 1,
                 qPrintable(word.text.left(30)));
        if (word.text.startsWith(QChar(u'Ш'))) {
            markCharacters += word.text.size();
            QVERIFY2(box.bottom() <= page.height() - 15 * point, qPrintable(word.text.left(30)));
        }
    }
    QCOMPARE(markCharacters, 5000);
    QVERIFY(pages >= 2);
    for (const QString& header : {QStringLiteral("Масса"), QStringLiteral("проема,"),
                                  QStringLiteral("Секций,"), QStringLiteral("м³/ч")})
        QVERIFY2(words.contains(header), qPrintable(header));
}

// The preview shows the pages the printer gets, and the printer those of
// the saved PDF, on the printer's own paper.
void TestOrderListPages::previewIsThePdf() {
    const List list(building(24));
    const auto document = list.document(true);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    QString error;
    QVERIFY2(talir::drawings::writeOrderListPdf(saved, document, error), qPrintable(error));
    const int pages = pageCount(saved);
    QVERIFY(pages > 3);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintPreviewWidget preview(&printer);
    connect(&preview, &QPrintPreviewWidget::paintRequested, this,
            [&document](QPrinter* target) { talir::drawings::paintOrderList(*target, document); });
    preview.updatePreview();
    QCOMPARE(preview.pageCount(), pages);

    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(printed);
    paper.setPageSize(QPageSize(QPageSize::Letter));
    QCOMPARE(talir::drawings::paintOrderList(paper, document), pages);
    QCOMPARE(pageCount(printed), pages);
    for (int page = 1; page <= pages; ++page)
        QCOMPARE(pageText(printed, page), pageText(saved, page));
}

// A document stopped by its progress writes nothing: a file already there
// stays as it was.
void TestOrderListPages::stoppedLeavesNoFile() {
    const List list(building(20));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    int reported = 0;
    QString error;
    QVERIFY(!talir::drawings::writeOrderListPdf(path, list.document(true), error,
                                                [&reported](int done, int total) {
                                                    reported = done;
                                                    return done < 3 && total > 3;
                                                }));
    QCOMPARE(reported, 3);
    QVERIFY(!error.isEmpty());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

void TestOrderListPages::savingShowsProgressAndCancels() {
    guitest::registerOnce();
    // Enough sheets to take well over the second after which the dialog
    // shows, even on a fast machine.
    talir::calcwin::orderList().replaceAll(building(6000));
    auto* zakaz = guitest::registry().windowAs<talir::app::ZakazWindow>(QStringLiteral("Zakaz"));
    QVERIFY(zakaz);
    guitest::registry().show(QStringLiteral("Zakaz"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("building.pdf"));
    bool shown = false;
    int listWhileShown = -1;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = zakaz->findChild<QProgressDialog*>(QStringLiteral("dlgProgress"));
        if (!dialog || !dialog->isVisible() || shown)
            return;
        shown = true;
        listWhileShown = talir::calcwin::orderList().size();
        dialog->cancel();
    });
    poll.start(50);
    QVERIFY(!zakaz->saveTo(path));
    poll.stop();
    QVERIFY(shown);
    QCOMPARE(listWhileShown, 6000);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Cancelled, not failed: a note in the status line, no message box.
    QVERIFY(!zakaz->findChild<QMessageBox*>(QStringLiteral("msgFailure")));
    const QString note =
        zakaz->findChild<QStatusBar*>(QStringLiteral("stsZakaz"))->currentMessage();
    QVERIFY2(note.startsWith(QStringLiteral("Сохранение отменено")), qPrintable(note));
    talir::calcwin::orderList().replaceAll({});
    guitest::closeEverything();
}

QTEST_MAIN(TestOrderListPages)
#include "test_orderlistpages.moc"
