#pragma once

#include "orders/project.h"

#include <QString>
#include <QStringList>

#include <vector>

class QUndoCommand;
class QUndoStack;

namespace talir::app {

// The current project (calcwin::currentProject()) and its undo stack: every
// edit of the project goes through edit(), so that it can be undone.
orders::Project& project();
QUndoStack& undoStack();

// Pushes the command (running it); false, deleting it unrun, while the
// project is read-only.
bool edit(QUndoCommand* command);
// Adds openings at the end as one edit; returns the index of the first,
// -1 when nothing was added. `what`: "добавление" or "импорт".
int addOpenings(std::vector<orders::OpeningRow> rows, const QString& what);

// At start-up: opens the project open when the program last ended; at the
// first start, the order list of the earlier versions becomes the first
// project (the old file stays as it is); otherwise a new project starts.
// What the user must learn of (a file that could not be read) shows the
// order window with a message.
void restoreOrderList();
// What went wrong at start-up; empty when nothing did.
QString startProblem();

// A new project in the projects folder; where it cannot be written there,
// a project in memory that says why.
void newProject();
// The file operations of the window: false with the reason when the
// current project stays as it was.
bool openProject(const QString& path, QString* error);
bool saveProjectAs(const QString& path, QString* error);
// Whether closing now would lose changes: the write under way is waited
// for first, so that only changes its file cannot take count.
bool changesWouldBeLost();
// The projects opened last, the latest first.
QStringList recentProjects();

// The order list file of the earlier versions.
QString legacyListPath();

} // namespace talir::app
