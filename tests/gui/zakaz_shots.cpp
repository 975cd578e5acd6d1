// Not a test: fills the order list with openings of several types and saves
// the order list window, its print preview and the list with its order
// sheets as PDF, for a look:
//   zakaz_shots DIR [--stay]
//   zakaz_shots DIR --progress
//   zakaz_shots DIR --import LIST
// With --stay the window stays on screen (for a screenshot of the display).
// With --progress a building of 3 000 openings is saved as PDF from the
// window, the screen taken while its progress dialog shows, then cancelled.
// With --import the list of openings LIST is read into the window, the
// screen taken while its progress dialog shows, then cancelled.
// With --sheet the window of a project that cannot be written, with a mark
// twice: its bar, a cell being edited, the rows' menu, the question about
// marks already there and the question before unsaved changes are lost.

#include "app/appwindows.h"
#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"
#include "drawings/orderlistpages.h"

#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

// Puts eight calculated openings into the order list, then runs exactly one mode, checked in
// order: --sheet, then --import, then --progress, else the window shots, the PDF and the print
// preview.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never the user's own list
    const QStringList arguments = QCoreApplication::arguments();
    // The first argument is the output folder, "." when none is given; mkpath creates it if
    // missing, and its failure is not checked.
    const QDir dir(arguments.value(1, QStringLiteral(".")));
    QDir().mkpath(dir.path());
    talir::app::registerWindows();

    // One opening's input fields as typed text; only the mark is read as UTF-8, since marks such
    // as "Л-1" are Cyrillic, and the other fields as Latin-1.
    struct Typed {
        const char* mark;
        const char* window;
        const char* a;
        const char* b;
        const char* q;
        const char* sub;
    };
    // Eight openings; --progress reuses them in this order, the type of opening i being openings[i
    // % 8].
    const Typed openings[] = {
        {"101", "PTD5", "2500", "600", "200", ""},   {"102", "PTL", "1500", "1600", "2000", ""},
        {"103", "PTLD", "2030", "305", "1000", ""},  {"104", "PTD5", "2500", "600", "0", ""},
        {"105", "PTF", "2500", "2000", "3600", "0"}, {"Л-1", "PTJ", "1000", "2000", "350", "1"},
        {"Л-2", "PTMW", "3000", "1500", "2000", ""}, {"201", "PTD5", "500", "400", "100", ""},
    };
    auto& list = talir::calcwin::orderList();
    for (const Typed& t : openings)
        list.append(talir::orders::calculate({.line = 0,
                                              .mark = QString::fromUtf8(t.mark),
                                              .window = QString::fromLatin1(t.window),
                                              .a = QString::fromLatin1(t.a),
                                              .b = QString::fromLatin1(t.b),
                                              .q = QString::fromLatin1(t.q),
                                              .sub = QString::fromLatin1(t.sub)},
                                             QLocale()));

    auto& registry = talir::calcwin::registry();
    // Tested first, so --sheet wins over any other flag given with it.
    if (arguments.contains(QStringLiteral("--sheet"))) {
        // Runs a local event loop for 400 ms, so editors, popups and layout have painted before
        // the next screen shot.
        const auto settle = [] {
            QEventLoop loop;
            QTimer::singleShot(400, &loop, &QEventLoop::quit);
            loop.exec();
        };
        // Grabs the whole primary screen (window id 0) rather than one widget, so popups and modal
        // boxes show in the picture.
        const auto shot = [&dir](const char* name) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                dir.filePath(QString::fromLatin1(name)));
        };
        // Answers the question a window asks once it is asked.
        const auto answerLater = [&shot](const char* name, const QString& button) {
            // Fires 700 ms later, while the caller is blocked in a question's modal loop: the shot
            // is taken first, then the button whose text matches is clicked; with no modal box
            // only the shot is taken.
            QTimer::singleShot(700, [&shot, name, button] {
                shot(name);
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    for (QAbstractButton* choice : box->buttons())
                        if (choice->text() == button)
                            choice->click();
            });
        };
        talir::app::undoStack();
        std::vector<talir::orders::OpeningRow> rows = list.rows();
        // Gives the eighth opening (index 7) the first one's mark "101", so the list holds a mark
        // twice.
        rows[7].opening.mark = QStringLiteral("101");
        // Starts a project with no file behind it, with the bar's message, the project header and
        // the rows moved in.
        talir::calcwin::currentProject().startWithoutFile(
            QLocale(),
            QStringLiteral("Изменения не записываются в файл проекта /home/ivanov/.local/share/"
                           "talir/talir/projects/Проект 3.talir: папка /home/ivanov/.local/share/"
                           "talir/talir/projects защищена от записи."),
            {.object = QStringLiteral("Бизнес-центр «Северный»"),
             .customer = QStringLiteral("ООО «Климат-Сервис»"),
             .number = QStringLiteral("БЦС-2026-147"),
             .date = QStringLiteral("13.12.2026"),
             .engineer = QStringLiteral("Иванов И. И."),
             .note = {}},
            std::move(rows));
        registry.show(QStringLiteral("Zakaz"));
        auto* zakaz = registry.windowAs<talir::app::ZakazWindow>(QStringLiteral("Zakaz"));
        auto* table = zakaz->findChild<QTableView*>(QStringLiteral("tblOpenings"));
        settle();
        shot("Zakaz-bar.png");
        // Column 1 of row 1 is edited; its editor is looked for as a combo box inside the
        // viewport, and its list is opened only if one is found.
        table->setCurrentIndex(table->model()->index(1, 1));
        table->edit(table->model()->index(1, 1));
        settle();
        if (auto* types = table->viewport()->findChild<QComboBox*>())
            types->showPopup();
        settle();
        shot("Zakaz-cell-type.png");
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        table->setFocus();
        settle();
        // Row 3, column 4: the cell whose editor is shot as Zakaz-cell-q.png.
        table->setCurrentIndex(table->model()->index(3, 4));
        table->edit(table->model()->index(3, 4));
        settle();
        shot("Zakaz-cell-q.png");
        table->setFocus();
        table->selectRow(2);
        // The context menu signal is emitted directly, at the centre of a cell in the row just
        // selected, in place of a real right click.
        emit table->customContextMenuRequested(
            table->visualRect(table->model()->index(2, 2)).center());
        settle();
        shot("Zakaz-rows-menu.png");
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        // Armed before pasteRows, which blocks in the question about marks 101 and 102 already in
        // the list; the pasted text is three tab-separated rows.
        answerLater("Zakaz-duplicates.png", QStringLiteral("Отмена"));
        zakaz->pasteRows(QStringLiteral("101\tПТ-Д5\t2600\t600\t200\n102\tПТ-Л\t1500\t1600\t"
                                        "2000\n301\tПТ-Ж\t1000\t2000\t350\n"));
        // Deletes a row, so the rows in memory differ from the project and closing asks before the
        // changes are lost.
        zakaz->btnDelete_Click(); // an edit the file does not have
        answerLater("Zakaz-close.png", QStringLiteral("Отмена"));
        // Closing asks; the timer answers "Отмена", and the program returns without running the
        // application event loop.
        zakaz->close();
        return 0;
    }
    // Index 0 holds the program itself, so only a flag after it counts; with no LIST after the
    // flag the import gets an empty path.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--import")); at > 0) {
        registry.show(QStringLiteral("Zakaz"));
        auto* zakaz = registry.windowAs<talir::app::ZakazWindow>(QStringLiteral("Zakaz"));
        // Fires 1.5 s later, inside importFile's progress loop: shoots the screen, then cancels
        // the progress dialog if the window has one.
        QTimer::singleShot(1500, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                dir.filePath(QStringLiteral("Zakaz-import.png")));
            if (auto* dialog = zakaz->findChild<QProgressDialog*>())
                dialog->cancel();
        });
        zakaz->importFile(arguments.value(at + 1));
        // Lets the window repaint after the cancelled import before the second shot.
        QCoreApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            dir.filePath(QStringLiteral("Zakaz-import-cancelled.png")));
        list.replaceAll({});
        return 0;
    }
    if (arguments.contains(QStringLiteral("--progress"))) {
        std::vector<talir::orders::OpeningRow> rows;
        // 3 000 rows with marks 1 to 3000; row i takes the fields of openings[i % 8], so row 10 (i
        // = 9) is a PTL of 1500 × 1600.
        for (int i = 0; i < 3000; ++i) {
            const Typed& t = openings[i % std::size(openings)];
            rows.push_back(talir::orders::calculate({.line = 0,
                                                     .mark = QString::number(i + 1),
                                                     .window = QString::fromLatin1(t.window),
                                                     .a = QString::fromLatin1(t.a),
                                                     .b = QString::fromLatin1(t.b),
                                                     .q = QString::fromLatin1(t.q),
                                                     .sub = QString::fromLatin1(t.sub)},
                                                    QLocale()));
        }
        list.replaceAll(std::move(rows));
        registry.show(QStringLiteral("Zakaz"));
        auto* zakaz = registry.windowAs<talir::app::ZakazWindow>(QStringLiteral("Zakaz"));
        // Fires 4 s into the PDF save: saves the screen and the dialog alone, then cancels, and
        // saveTo returns so the window is shot as it is left.
        QTimer::singleShot(4000, [&] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                dir.filePath(QStringLiteral("Zakaz-progress.png")));
            if (auto* dialog = zakaz->findChild<QProgressDialog*>()) {
                dialog->grab().save(dir.filePath(QStringLiteral("Zakaz-progress-dialog.png")));
                dialog->cancel();
            }
        });
        zakaz->saveTo(dir.filePath(QStringLiteral("building.pdf")));
        zakaz->grab().save(dir.filePath(QStringLiteral("Zakaz-cancelled.png")));
        list.replaceAll({});
        return 0;
    }
    // Default mode: the window is shown and events processed once before it is grabbed.
    registry.show(QStringLiteral("Zakaz"));
    QWidget* zakaz = registry.window(QStringLiteral("Zakaz"));
    QCoreApplication::processEvents();
    zakaz->grab().save(dir.filePath(QStringLiteral("Zakaz.png")));

    QString error;
    // As the window saves and prints it: the order sheets after the list.
    const QDate today = QDate::currentDate();
    talir::orders::ProjectHeader project;
    project.object = QStringLiteral("Жилой дом, ул. Садовая, 12");
    project.customer = QStringLiteral("ООО «Климат-Сервис»");
    project.number = QStringLiteral("КП-2026/118");
    project.engineer = QStringLiteral("Иванов И. И.");
    // The same rows, order and header feed both the PDF file and the preview; sheets adds the
    // order sheets after the list.
    const talir::drawings::OrderListDocument document{.rows = list.rows(),
                                                      .order = list.order(),
                                                      .project = project,
                                                      .locale = QLocale(),
                                                      .date = today,
                                                      .sheets = true};
    // A failed PDF is only warned about; the print preview still follows.
    if (!talir::drawings::writeOrderListPdf(dir.filePath(QStringLiteral("Zakaz.pdf")), document,
                                            error))
        qWarning("PDF: %s", qPrintable(error));

    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, zakaz);
    // Each repaint request paints the same document anew onto the preview's printer.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&document](QPrinter* target) {
        talir::drawings::paintOrderList(*target, document);
    });
    preview.resize(900, 800);
    preview.show();
    // After 500 ms the preview is grabbed; without --stay the event loop ends, with --stay only
    // the preview hides and the window stays on screen.
    QTimer::singleShot(500, [&] {
        preview.grab().save(dir.filePath(QStringLiteral("Zakaz-preview.png")));
        if (!arguments.contains(QStringLiteral("--stay")))
            QCoreApplication::quit();
        else
            preview.hide();
    });
    return QApplication::exec();
}
