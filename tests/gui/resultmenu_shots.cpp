// Not a test: a calculation window with a composite result and its context
// menu open over the result panel, left on screen for a screenshot of the
// display (Xvfb, a window manager, `import -window root`):
//   resultmenu_shots [WINDOW] [SECONDS] [DIR]
// WINDOW is PTD5 (the default) or PTLD; the program ends after SECONDS (20).
// With DIR it first prints (printed.pdf) and saves (the proposed name) the
// order sheet and copies the result (clipboard.txt, clipboard.html) there,
// through the menu's own items.

#include "app/appwindows.h"
#include "calcwin/documentdialogs.h"
#include "calcwin/toolwindow.h"
#include "calcwin/windowregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never the user's own list
    const QStringList arguments = QCoreApplication::arguments();
    const QString name = arguments.value(1, QStringLiteral("PTD5"));
    const int seconds = arguments.value(2, QStringLiteral("20")).toInt();
    talir::app::registerWindows();

    auto& registry = talir::calcwin::registry();
    registry.show(name);
    auto* window = registry.windowAs<talir::calcwin::ToolWindow>(name);
    const bool strip = name == QLatin1String("PTLD");
    const QStringList texts =
        strip ? QStringList{"2030", "305", "1000"} : QStringList{"2500", "600", "200"};
    const QStringList boxes =
        strip ? QStringList{"txtL", "txtB", "txtQ"} : QStringList{"txtA", "txtB", "txtQ"};
    for (int i = 0; i < 3; ++i) {
        if (auto* list = window->control<QComboBox>(boxes[i]))
            list->setCurrentText(texts[i]);
        else
            window->control<QLineEdit>(boxes[i])->setText(texts[i]);
    }
    window->control<QAbstractButton>(strip ? QStringLiteral("btnpodb") : QStringLiteral("btn1"))
        ->click();

    if (arguments.size() > 3) {
        const QDir dir(arguments.at(3));
        QDir().mkpath(dir.path());
        auto& dialogs = talir::calcwin::documentDialogs();
        dialogs.print = [&dir](QWidget*, const QString&,
                               const talir::calcwin::DocumentDialogs::Paint& paint) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
            paint(printer);
        };
        dialogs.saveFileName = [&dir](QWidget*, const QString&, const QString& proposed,
                                      const QStringList&,
                                      QString*) { return dir.filePath(proposed); };
        for (const char* item : {"mnuPrint", "mnuSavePdf", "mnuCopyResult"})
            window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        for (const auto& [name, text] : {std::pair{"clipboard.txt", copied->text()},
                                         std::pair{"clipboard.html", copied->html()}}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(text.toUtf8());
        }
    }

    QTimer::singleShot(1500, window, [window, strip] {
        QWidget* target = window->control(strip ? QStringLiteral("txtG") : QStringLiteral("txtD5"));
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });
    // exit(), not quit(): quit() asks the windows to close, and they ask "Выход".
    QTimer::singleShot(seconds * 1000, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
