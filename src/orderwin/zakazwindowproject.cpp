/*
 * Builds the order window's menu bar and carries out the project commands on it: start a new
 * project, open one from a dialog or the recent list, save it in place or under a new name, and
 * find an opening by its mark. Starting anew and opening a file both ask mayDropChanges() first.
 * Saving under a name adds the project suffix before saveProjectAs() runs. The undo and redo items
 * track the window's undo stack through its signals. The cut, copy, paste and select-all items are
 * attached to the openings table, so their keys act only there. A failure goes to showFailure()
 * and a success to setNote().
 */
#include "zakazwindow.h"

#include "zakazmodels.h"
#include "zakazstore.h"

#include "calcwin/documentdialogs.h"

#include "orders/projectjson.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QUndoStack>

// The window's menus and the project's own files: a new project, one
// opened or saved elsewhere.

namespace talir::app {
namespace {

const QString kProjectFilter = QStringLiteral("Проект ТАЛИР (*.talir)");

// Each item gets an object name and window-wide shortcuts; a caller narrows the context afterwards
// when a key must belong to one widget.
QAction* addItem(QMenu* menu, const char* name, const QString& text,
                 const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// Labels an undo item with the step's text: verb "Undo" and text "paste" give "Undo paste", and an
// empty text leaves the bare verb.
QString undoItem(const QString& verb, const QString& what) {
    return what.isEmpty() ? verb : verb + QLatin1Char(' ') + what;
}

} // namespace

void ZakazWindow::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuBar"));
    // layout() must already exist when this runs; as the layout's menu bar, the bar sits above the
    // window's content.
    layout()->setMenuBar(bar);

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(file, "mnuNew", QStringLiteral("Новый проект"), {QKeySequence::New}),
            &QAction::triggered, this, &ZakazWindow::mnuNew_Click);
    connect(addItem(file, "mnuOpen", QStringLiteral("Открыть…"), {QKeySequence::Open}),
            &QAction::triggered, this, &ZakazWindow::mnuOpen_Click);
    QMenu* recent = file->addMenu(QStringLiteral("Недавние проекты"));
    recent->setObjectName(QStringLiteral("mnuRecent"));
    // The list is rebuilt each time the submenu is about to open, so it shows the recent projects
    // as they are at that moment.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecent(recent); });
    connect(addItem(file, "mnuSave", QStringLiteral("Сохранить"), {QKeySequence::Save}),
            &QAction::triggered, this, &ZakazWindow::mnuSave_Click);
    connect(addItem(file, "mnuSaveAs", QStringLiteral("Сохранить как…"),
                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}),
            &QAction::triggered, this, &ZakazWindow::mnuSaveAs_Click);
    file->addSeparator();
    // Import and export run the same handlers as the window's buttons.
    connect(addItem(file, "mnuImport", QStringLiteral("Добавить проемы из списка…")),
            &QAction::triggered, this, &ZakazWindow::btnOpen_Click);
    connect(addItem(file, "mnuExport", QStringLiteral("Экспорт в Excel, CSV или PDF…"),
                    {QKeySequence(Qt::CTRL | Qt::Key_E)}),
            &QAction::triggered, this, &ZakazWindow::btnSave_Click);
    connect(addItem(file, "mnuPrint", QStringLiteral("Печать…"), {QKeySequence::Print}),
            &QAction::triggered, this, &ZakazWindow::btnPrint_Click);
    file->addSeparator();
    connect(addItem(file, "mnuClose", QStringLiteral("Закрыть"), {QKeySequence::Close}),
            &QAction::triggered, this, &ZakazWindow::btnClose_Click);

    QMenu* editMenu = bar->addMenu(QStringLiteral("&Правка"));
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    QUndoStack& stack = undoStack();
    undo_ = addItem(editMenu, "mnuUndo", QStringLiteral("Отменить"), {QKeySequence::Undo});
    redo_ = addItem(
        editMenu, "mnuRedo", QStringLiteral("Повторить"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(redo_, &QAction::triggered, &stack, &QUndoStack::redo);
    // An undone or redone step ends the typing of a header field: what is
    // typed next is a step of its own.
    for (QAction* action : {undo_, redo_})
        connect(action, &QAction::triggered, this, [this] { ++headerVisit_; });
    // Keeps the undo and redo items' enabled state and text in step with the stack; the call below
    // sets them before the stack first changes.
    const auto follow = [this, &stack] {
        undo_->setEnabled(stack.canUndo());
        undo_->setText(undoItem(QStringLiteral("Отменить"), stack.undoText()));
        redo_->setEnabled(stack.canRedo());
        redo_->setText(undoItem(QStringLiteral("Повторить"), stack.redoText()));
    };
    connect(&stack, &QUndoStack::indexChanged, this, follow);
    connect(&stack, &QUndoStack::cleanChanged, this, follow);
    follow();
    editMenu->addSeparator();
    // Only while the openings have the focus: a header field keeps its
    // own Ctrl+X, Ctrl+C and Ctrl+V.
    const auto tableItem = [this, editMenu](const char* name, const QString& text,
                                            QKeySequence::StandardKey key,
                                            void (ZakazWindow::*handler)()) {
        // The key fires only when the table itself has focus, because a WidgetShortcut acts only
        // through the widgets that hold the action.
        QAction* action = addItem(editMenu, name, text, {key});
        action->setShortcutContext(Qt::WidgetShortcut);
        openings_->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    tableItem("mnuCut", QStringLiteral("Вырезать"), QKeySequence::Cut, &ZakazWindow::mnuCut_Click);
    tableItem("mnuCopy", QStringLiteral("Копировать"), QKeySequence::Copy,
              &ZakazWindow::mnuCopy_Click);
    tableItem("mnuPaste", QStringLiteral("Вставить"), QKeySequence::Paste,
              &ZakazWindow::mnuPaste_Click);
    delete_ = addItem(editMenu, "mnuDelete", QStringLiteral("Удалить"), {QKeySequence::Delete});
    // The table's own key handling deletes; the item shows the key.
    delete_->setShortcutContext(Qt::WidgetShortcut);
    connect(delete_, &QAction::triggered, this, &ZakazWindow::btnDelete_Click);
    connect(addItem(editMenu, "mnuFind", QStringLiteral("Найти марку…"), {QKeySequence::Find}),
            &QAction::triggered, this, &ZakazWindow::mnuFind_Click);
    connect(
        addItem(editMenu, "mnuFindNext", QStringLiteral("Найти далее"), {QKeySequence::FindNext}),
        &QAction::triggered, this, [this] {
            // If nothing has been sought yet, Find next asks for a mark first, as Find does.
            if (sought_.isEmpty())
                mnuFind_Click();
            else
                findMark(sought_);
        });
    QAction* all = addItem(editMenu, "mnuSelectAll", QStringLiteral("Выделить все"),
                           {QKeySequence::SelectAll});
    all->setShortcutContext(Qt::WidgetShortcut);
    openings_->addAction(all);
    connect(all, &QAction::triggered, this, &ZakazWindow::mnuSelectAll_Click);
}

// A cancelled dialog or a blank entry searches for nothing and keeps the earlier text, which the
// dialog shows again the next time.
void ZakazWindow::mnuFind_Click() {
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Найти марку"),
                                               QStringLiteral("Марка или ее часть:"),
                                               QLineEdit::Normal, sought_, &ok)
                             .trimmed();
    if (ok && !text.isEmpty())
        findMark(text);
}

// Searches forward from the row after the current one and wraps round, so the current row is
// checked last. With 5 rows and row 3 current, the steps visit rows 4, 0, 1, 2, 3; with no current
// row (-1) they visit 0 to 4. The text is stored first, so Find next repeats it even when nothing
// matched.
bool ZakazWindow::findMark(const QString& text) {
    sought_ = text;
    const auto& rows = project().list().rows();
    const int count = static_cast<int>(rows.size());
    const int current = openings_->currentIndex().isValid() ? openings_->currentIndex().row() : -1;
    // An empty list skips the loop, so the modulo never divides by zero.
    for (int step = 1; step <= count; ++step) {
        const int row = (current + step) % count;
        if (rows[static_cast<std::size_t>(row)].opening.mark.contains(text, Qt::CaseInsensitive)) {
            // Focus goes to the table, where the table-only shortcuts act.
            openings_->setFocus();
            openings_->setCurrentIndex(openingsModel_->index(row, 0));
            openings_->selectRow(row);
            openings_->scrollTo(openingsModel_->index(row, 0));
            return true;
        }
    }
    setNote(QStringLiteral("Марка «%1» не найдена").arg(text));
    return false;
}

void ZakazWindow::fillRecent(QMenu* menu) {
    menu->clear();
    const QStringList recent = recentProjects();
    // Each item captures its own path by value; the menu shows it with native separators but opens
    // the stored form.
    for (const QString& path : recent)
        menu->addAction(QDir::toNativeSeparators(path), this,
                        [this, path] { openProjectFile(path); });
    // An empty list gets one disabled placeholder, so the submenu never opens blank.
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("(нет)"))->setEnabled(false);
}

// Returns false when the user keeps the unsaved changes or the open fails; the note reads the path
// back from the project.
bool ZakazWindow::openProjectFile(const QString& path) {
    if (!mayDropChanges())
        return false;
    QString error;
    if (!openProject(path, &error)) {
        showFailure(
            QStringLiteral("Проект %1 не открыт: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    setNote(QStringLiteral("Открыт проект %1").arg(QDir::toNativeSeparators(project().path())));
    return true;
}

bool ZakazWindow::saveProjectTo(const QString& chosen) {
    QString path = chosen;
    // A name that already ends in the suffix, in any case, is kept as given, while "a.json"
    // becomes "a.json" plus a dot and the suffix.
    if (QFileInfo(path).suffix().compare(orders::kProjectSuffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + orders::kProjectSuffix;
    QString error;
    if (!saveProjectAs(path, &error)) {
        showFailure(QStringLiteral("Проект не сохранен в %1: %2")
                        .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    setNote(QStringLiteral("Проект сохранен: %1").arg(QDir::toNativeSeparators(project().path())));
    return true;
}

void ZakazWindow::mnuNew_Click() {
    if (!mayDropChanges())
        return;
    newProject();
    // A note appears only when the new project already has a path; either way the focus goes to
    // the first header field, which must exist.
    if (!project().path().isEmpty())
        setNote(QStringLiteral("Начат новый проект %1")
                    .arg(QDir::toNativeSeparators(project().path())));
    header_[0]->setFocus();
}

void ZakazWindow::mnuOpen_Click() {
    // The dialog opens in the current project's folder; a cancelled dialog returns an empty path,
    // and nothing is opened.
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть проект"), QFileInfo(project().path()).absolutePath(),
        kProjectFilter + QStringLiteral(";;Список заказа прежних версий (*.json);;Все файлы (*)"));
    if (!path.isEmpty())
        openProjectFile(path);
}

void ZakazWindow::mnuSaveAs_Click() {
    // Proposes the title plus ".talir", or "Проект.talir" when there is no title; saveProjectTo()
    // puts the suffix back if the user deletes it.
    const QString proposed = project().title().isEmpty()
                                 ? QStringLiteral("Проект.talir")
                                 : project().title() + QStringLiteral(".talir");
    QString filter = kProjectFilter;
    const QString path = calcwin::documentDialogs().saveFileName(
        this, QStringLiteral("Сохранить проект как"), proposed, {kProjectFilter}, &filter);
    if (!path.isEmpty())
        saveProjectTo(path);
}

void ZakazWindow::mnuSave_Click() {
    // The file follows every change on its own; Ctrl+S makes sure it holds
    // them now, or lets the user choose a place where it can.
    if (!project().path().isEmpty() && !project().isReadOnly() && project().flush()) {
        setNote(QStringLiteral("Проект сохранен"));
        return;
    }
    mnuSaveAs_Click();
}

} // namespace talir::app
