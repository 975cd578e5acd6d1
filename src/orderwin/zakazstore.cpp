/*
 * Keeps the current project and one process-wide undo stack. It decides at start-up which project
 * to open, and it records the last and recent project paths in QSettings. Edits reach the project
 * only through edit() or addOpenings(), and both refuse while the project is read-only. The stack
 * is cleared each time the project's file changes. Problems met while starting up are joined into
 * a string that startProblem() returns and the order window shows in a message.
 */
#include "zakazstore.h"

#include "zakazcommands.h"
#include "zakazwindow.h"

#include "calcwin/orderbook.h"
#include "calcwin/windowregistry.h"
#include "orders/projectjson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoStack>

namespace talir::app {
namespace {

const QString kLastProject = QStringLiteral("Zakaz/project");
const QString kRecent = QStringLiteral("Zakaz/recent");
// remember() keeps at most this many recent paths.
constexpr int kRecentKept = 8;

// Created on first use; restoreOrderList empties it and then refills it on each call.
QString& problemAtStart() {
    static QString problem;
    return problem;
}

// Moves the path to the front without duplicates: recent [a, b, c] with remember(b) becomes [b, a,
// c], cut to kRecentKept entries. A project without a file (empty path) is never recorded.
void remember(const QString& path) {
    if (path.isEmpty())
        return;
    QSettings settings;
    settings.setValue(kLastProject, path);
    QStringList recent = settings.value(kRecent).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    settings.setValue(kRecent, recent.mid(0, kRecentKept));
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A new project in the projects folder, or in memory where it cannot be
// written there.
void startNew(const orders::ProjectHeader& header = {}, std::vector<orders::OpeningRow> rows = {}) {
    QString error;
    // freePath picks the file name inside the projects folder.
    const QString path = orders::Project::freePath(orders::Project::folder());
    if (!project().create(path, QLocale(), &error, header, rows)) {
        // The work goes on in memory; the order window says why and offers
        // to save it elsewhere.
        project().startWithoutFile(
            QLocale(),
            QStringLiteral("Проект не записывается в файл %1: %2.").arg(native(path), error),
            header, std::move(rows));
        // Returns early so that a project held only in memory is neither remembered nor offered as
        // the last project.
        return;
    }
    remember(project().path());
}

} // namespace

orders::Project& project() {
    return calcwin::currentProject();
}

QUndoStack& undoStack() {
    // The stack is built once, on the first call, and is never deleted. Wiring the fileChanged
    // clearing and the opening adder here means both exist whichever caller comes first.
    static auto* stack = [] {
        auto* stack = new QUndoStack;
        // Another project: the edits of the last one are no longer undone.
        QObject::connect(&project(), &orders::Project::fileChanged, stack, &QUndoStack::clear);
        // Openings added from other windows become a single "добавление" edit on this stack; the
        // adder returns the new row's index, or -1.
        calcwin::setOpeningAdder([](orders::OpeningRow row) {
            std::vector<orders::OpeningRow> rows;
            rows.push_back(std::move(row));
            return addOpenings(std::move(rows), QStringLiteral("добавление"));
        });
        return stack;
    }();
    return *stack;
}

// The pushed command belongs to the stack; on a read-only project it is deleted here, so a caller
// must not use the pointer after false.
bool edit(QUndoCommand* command) {
    if (project().isReadOnly()) {
        delete command;
        return false;
    }
    undoStack().push(command);
    return true;
}

int addOpenings(std::vector<orders::OpeningRow> rows, const QString& what) {
    // Checked before any command is built, so empty input or a read-only project leaves the stack
    // untouched.
    if (rows.empty() || project().isReadOnly())
        return -1;
    auto* command = new AddOpeningsCommand(project(), std::move(rows), what);
    undoStack().push(command);
    // The index is read after push has run the command.
    return command->first();
}

QString legacyListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/order-list.json");
}

QString startProblem() {
    return problemAtStart();
}

void restoreOrderList() {
    // Called first so that the stack clears on the fileChanged signals that the open or create
    // below will cause.
    undoStack();
    problemAtStart().clear();
    QStringList problems;
    const QString last = QSettings().value(kLastProject).toString();
    QString error;
    // Three cases: the last project still exists; no last project is recorded but the old list
    // file exists; otherwise a new project starts, with a message only when a recorded project is
    // missing.
    if (!last.isEmpty() && QFileInfo::exists(last)) {
        if (!project().open(last, QLocale(), &error)) {
            problems << QStringLiteral("Проект %1 не прочитан (%2). Файл оставлен как есть, "
                                       "начат новый проект.")
                            .arg(native(last), error);
            // The unreadable file is not touched; a fresh project takes its place.
            startNew();
        }
    } else if (last.isEmpty() && QFileInfo::exists(legacyListPath())) {
        // The first start after the earlier versions: their list becomes
        // the first project, the old file stays beside it as it was.
        orders::ProjectFile list = orders::readProjectFile(legacyListPath(), QLocale());
        if (!list.ok())
            problems << QStringLiteral("Список заказа %1 не прочитан (%2). Файл оставлен как "
                                       "есть, начат новый проект.")
                            .arg(native(legacyListPath()), list.error);
        else if (!list.skipped.isEmpty())
            problems << QStringLiteral("Из списка заказа %1 не прочитаны проемы (%2):\n%3\n"
                                       "Остальные перенесены в проект, файл оставлен как есть.")
                            .arg(native(legacyListPath()))
                            .arg(list.skipped.size())
                            .arg(list.skipped.mid(0, 10).join(QLatin1Char('\n')));
        // The new project starts with whatever rows the read produced, including when it failed.
        startNew({}, std::move(list.rows));
    } else {
        if (!last.isEmpty())
            problems
                << QStringLiteral("Проект %1 не найден, начат новый проект.").arg(native(last));
        startNew();
    }
    // Refreshes the last project's place at the top of the recent list; startNew has already
    // remembered its own path.
    if (project().path() == last)
        remember(last);
    // Drops empty messages so the join leaves no blank lines.
    problems.removeAll(QString());
    problemAtStart() = problems.join(QLatin1Char('\n'));
    // The static makes the connection happen once, even if restoreOrderList runs again.
    static const bool closedAtQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                                                      &project(), [] { project().close(); });
    Q_UNUSED(closedAtQuit);
    // Before the program may end, the changes a file lacks are asked about.
    calcwin::registry().setCloseAllGuard([] {
        if (!changesWouldBeLost())
            return true;
        auto* window = calcwin::registry().windowAs<ZakazWindow>(QStringLiteral("Zakaz"));
        return !window || window->mayDropChanges();
    });
    // The window is shown when there is something to say: a start-up problem, a read-only project,
    // or a file that is not being written.
    if (!problemAtStart().isEmpty() || project().isReadOnly() ||
        !project().writeProblem().isEmpty())
        calcwin::registry().show(QStringLiteral("Zakaz"));
    if (!problemAtStart().isEmpty())
        if (auto* window = calcwin::registry().windowAs<ZakazWindow>(QStringLiteral("Zakaz")))
            window->showFailure(problemAtStart());
}

void newProject() {
    startNew();
}

bool openProject(const QString& path, QString* error) {
    if (!project().open(path, QLocale(), error))
        return false;
    remember(project().path());
    return true;
}

bool saveProjectAs(const QString& path, QString* error) {
    if (!project().saveAs(path, error))
        return false;
    remember(project().path());
    return true;
}

bool changesWouldBeLost() {
    // Waits for a write under way, so that a write still in progress is not counted as lost.
    project().flush();
    return project().hasUnsavedChanges();
}

QStringList recentProjects() {
    QStringList recent = QSettings().value(kRecent).toStringList();
    // Paths that no longer exist are hidden from the list, but they stay in the settings.
    recent.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    return recent;
}

} // namespace talir::app
