#include "givenfiles.h"

#include "calcwin/windowregistry.h"
#include "orders/projectjson.h"
#include "orderwin/zakazstore.h"
#include "orderwin/zakazwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace talir::app {
namespace {

bool isProject(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(orders::kProjectSuffix, Qt::CaseInsensitive) == 0 ||
           suffix.compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
}

void raise(QWidget* window) {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

// The window the user worked in last comes up: the active one if any, else
// every visible top-level window, the main window's dialogs included.
void comeToFront() {
    if (QWidget* active = QApplication::activeWindow()) {
        raise(active);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            raise(window);
}

} // namespace

QStringList filesOfArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("файл"), QStringLiteral("проект .talir"));
    // Options the program does not know (a desktop's, a launcher's) are
    // no reason to refuse the files given beside them.
    parser.parse(arguments);
    QStringList files;
    for (const QString& argument : parser.positionalArguments()) {
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        if (!path.isEmpty())
            files << QFileInfo(path).absoluteFilePath();
    }
    return files;
}

void openGivenFiles(const QStringList& files) {
    if (files.isEmpty()) {
        comeToFront();
        return;
    }
    auto& registry = calcwin::registry();
    auto* zakaz = registry.windowAs<ZakazWindow>(registry.orderListWindow());
    registry.show(registry.orderListWindow());
    raise(zakaz);
    for (const QString& path : files) {
        if (isProject(path)) {
            zakaz->openProjectFile(path);
            continue;
        }
        // A list: its openings make a new project, the current one stays
        // as it was saved (what could not be saved is asked about first).
        if (!zakaz->mayDropChanges())
            continue;
        newProject();
        zakaz->importFile(path);
    }
}

} // namespace talir::app
