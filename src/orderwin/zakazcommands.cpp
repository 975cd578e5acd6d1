/*
 * Defines the undo-stack commands that change a project's order list or its header. Each command
 * keeps what it needs to run both ways: index lists together with the rows taken out, or before
 * and after values. Redo and undo call the list's append, take, insertAt, setRow and setMark.
 * Replace and Edit swap their stored rows with the list's, so one swap serves both directions.
 * HeaderCommand keeps whole header copies and merges the typing of one field during one visit into
 * a single step.
 */
#include "zakazcommands.h"

#include "orders/projectjson.h"

#include <algorithm>
#include <numeric>

namespace talir::app {

using orders::openingsGenitive;

// Each entry of kProjectHeaderFields holds a pointer to a QString member of ProjectHeader. `field`
// is used as an index without a check, so it must lie in 0..kFields-1.
QString& headerField(orders::ProjectHeader& header, int field) {
    return header.*orders::kProjectHeaderFields[static_cast<std::size_t>(field)].text;
}

AddOpeningsCommand::AddOpeningsCommand(orders::Project& project,
                                       std::vector<orders::OpeningRow> rows, const QString& what,
                                       QUndoCommand* parent)
    : QUndoCommand(parent), project_(project), rows_(std::move(rows)), what_(what) {
    setText(what + QLatin1Char(' ') + openingsGenitive(static_cast<int>(rows_.size())));
}

void AddOpeningsCommand::redo() {
    orders::OrderList& list = project_.list();
    // indexes_ is empty only on the first redo, the one the push runs. That redo appends at the
    // end and records the positions. For example, with a list of 10 rows and 3 added, indexes_
    // becomes 10, 11, 12.
    if (indexes_.empty()) {
        // The first time the list gives the marks; later the same ones.
        const int first = list.size();
        list.append(rows_);
        indexes_.resize(rows_.size());
        std::iota(indexes_.begin(), indexes_.end(), first);
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i].opening.mark = list.rows()[static_cast<std::size_t>(first) + i].opening.mark;
        // A single opening is named by its mark, which is known only after the list has given it.
        if (rows_.size() == 1)
            setText(QStringLiteral("%1 проема %2").arg(what_, rows_.front().opening.mark));
        return;
    }
    // A later redo puts the stored rows back at the recorded positions instead of appending them
    // again.
    list.insertAt(indexes_, rows_);
}

void AddOpeningsCommand::undo() {
    // The rows taken out are not kept: rows_ already holds them for the next redo.
    project_.list().take(indexes_);
}

ReplaceOpeningsCommand::ReplaceOpeningsCommand(orders::Project& project, std::vector<int> indexes,
                                               std::vector<orders::OpeningRow> rows,
                                               const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), project_(project), indexes_(std::move(indexes)),
      rows_(std::move(rows)) {}

// Takes out the rows at indexes_, puts the stored ones in at the same indexes and keeps the taken
// ones. Running it again restores the list, which is why redo and undo both call it.
void ReplaceOpeningsCommand::swap() {
    orders::OrderList& list = project_.list();
    std::vector<orders::OpeningRow> there = list.take(indexes_);
    list.insertAt(indexes_, std::move(rows_));
    rows_ = std::move(there);
}

EditOpeningCommand::EditOpeningCommand(orders::Project& project, int index, orders::OpeningRow row,
                                       const QString& what)
    : project_(project), index_(index), row_(std::move(row)) {
    // The mark is read from the list now, so `index` must be a valid row when the command is
    // built.
    setText(QStringLiteral("изменение %1 проема «%2»")
                .arg(what, project.list().rows()[static_cast<std::size_t>(index)].opening.mark));
}

void EditOpeningCommand::swap() {
    // A copy of the current row is made before setRow replaces it, so the swap can be run again.
    orders::OpeningRow there = project_.list().rows()[static_cast<std::size_t>(index_)];
    project_.list().setRow(index_, std::move(row_));
    row_ = std::move(there);
}

DeleteOpeningsCommand::DeleteOpeningsCommand(orders::Project& project, std::vector<int> indexes)
    : project_(project), indexes_(std::move(indexes)) {
    // Sorting and removing duplicates give take and insertAt ascending, distinct indexes. For
    // example, {5,2,5} becomes {2,5}, and the text counts 2 openings.
    std::sort(indexes_.begin(), indexes_.end());
    indexes_.erase(std::unique(indexes_.begin(), indexes_.end()), indexes_.end());
    setText(QStringLiteral("удаление ") + openingsGenitive(static_cast<int>(indexes_.size())));
}

void DeleteOpeningsCommand::redo() {
    rows_ = project_.list().take(indexes_);
}

void DeleteOpeningsCommand::undo() {
    // insertAt puts each row back at its old index. rows_ is cleared because its rows were moved
    // into the list.
    project_.list().insertAt(indexes_, std::move(rows_));
    rows_.clear();
}

MoveOpeningsCommand::MoveOpeningsCommand(orders::Project& project, std::vector<int> indexes,
                                         int before)
    : project_(project), indexes_(std::move(indexes)) {
    std::sort(indexes_.begin(), indexes_.end());
    indexes_.erase(std::unique(indexes_.begin(), indexes_.end()), indexes_.end());
    const int size = project.list().size();
    // Out-of-range indexes are dropped, and `before` is clamped to 0..size, where size means the
    // end. Targets start at before minus the rows above it. For example, in a 6-row list a b c d e
    // f, moving {1,3} before 5 gives targets {3,4}, and the list becomes a c e b d f.
    std::erase_if(indexes_, [size](int i) { return i < 0 || i >= size; });
    before = std::clamp(before, 0, size);
    const auto above =
        std::count_if(indexes_.begin(), indexes_.end(), [before](int i) { return i < before; });
    targets_.resize(indexes_.size());
    std::iota(targets_.begin(), targets_.end(), before - static_cast<int>(above));
    setText(QStringLiteral("перемещение ") + openingsGenitive(static_cast<int>(indexes_.size())));
}

void MoveOpeningsCommand::redo() {
    // Redo takes the rows from their old places and inserts them at the targets; undo does the
    // reverse. Both lists are ascending positions in the list that results.
    project_.list().insertAt(targets_, project_.list().take(indexes_));
}

void MoveOpeningsCommand::undo() {
    project_.list().insertAt(indexes_, project_.list().take(targets_));
}

MarkCommand::MarkCommand(orders::Project& project, int index, const QString& mark)
    : project_(project), index_(index),
      before_(project.list().rows()[static_cast<std::size_t>(index)].opening.mark), after_(mark) {
    // before_ is read from the row when the command is built, so undo restores that mark.
    setText(QStringLiteral("изменение марки «%1» на «%2»").arg(before_, after_));
}

void MarkCommand::redo() {
    project_.list().setMark(index_, after_);
}

void MarkCommand::undo() {
    project_.list().setMark(index_, before_);
}

HeaderCommand::HeaderCommand(orders::Project& project, int field, const QString& text, int visit)
    : project_(project), field_(field), visit_(visit), before_(project.header()),
      after_(project.header()) {
    // after_ is a copy of the whole header with one field changed. Redo and undo set the whole
    // header.
    headerField(after_, field) = text;
    setText(QStringLiteral("изменение поля «%1»").arg(fieldName(field)));
}

QString HeaderCommand::fieldName(int field) {
    return QString::fromUtf8(orders::kProjectHeaderFields[static_cast<std::size_t>(field)].caption);
}

void HeaderCommand::redo() {
    project_.setHeader(after_);
}

void HeaderCommand::undo() {
    project_.setHeader(before_);
}

bool HeaderCommand::mergeWith(const QUndoCommand* other) {
    // The cast relies on id 1 belonging to HeaderCommand alone, since QUndoStack asks for a merge
    // only between commands with the same id.
    const auto* typed = static_cast<const HeaderCommand*>(other);
    if (typed->field_ != field_ || typed->visit_ != visit_)
        return false;
    // The merged command keeps its own before_ and takes the newer after_, so one undo restores
    // the header from before the visit began.
    after_ = typed->after_;
    return true;
}

} // namespace talir::app
