#pragma once

#include "orders/project.h"

#include <QUndoCommand>

#include <vector>

// The edits of a project, each one a command on the project's undo stack;
// their texts name what "Отменить" and "Повторить" would do
// ("удаление 3 проемов").
namespace talir::app {

// Openings added at the end: from a calculation window or read from a list.
class AddOpeningsCommand : public QUndoCommand {
public:
    // `what`: "добавление" or "импорт".
    AddOpeningsCommand(orders::Project& project, std::vector<orders::OpeningRow> rows,
                       const QString& what, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;
    // Where the first opening stands once added.
    int first() const { return indexes_.empty() ? -1 : indexes_.front(); }

private:
    orders::Project& project_;
    std::vector<orders::OpeningRow> rows_;
    std::vector<int> indexes_;
    QString what_;
};

// Openings replaced where they stand by others: an opening edited in its
// cells, or updated from a list the office sent again.
class ReplaceOpeningsCommand : public QUndoCommand {
public:
    // `indexes` ascending, one row for each.
    ReplaceOpeningsCommand(orders::Project& project, std::vector<int> indexes,
                           std::vector<orders::OpeningRow> rows, const QString& text,
                           QUndoCommand* parent = nullptr);
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap();

    orders::Project& project_;
    std::vector<int> indexes_;
    std::vector<orders::OpeningRow> rows_; // those not in the list now
};

// One opening recalculated from a cell typed into: its type, A, B or Q.
class EditOpeningCommand : public QUndoCommand {
public:
    EditOpeningCommand(orders::Project& project, int index, orders::OpeningRow row,
                       const QString& what);
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap();

    orders::Project& project_;
    int index_;
    orders::OpeningRow row_; // the one not in the list now
};

class DeleteOpeningsCommand : public QUndoCommand {
public:
    DeleteOpeningsCommand(orders::Project& project, std::vector<int> indexes);
    void redo() override;
    void undo() override;

private:
    orders::Project& project_;
    std::vector<int> indexes_; // ascending
    std::vector<orders::OpeningRow> rows_;
};

// Openings moved, keeping their order, to stand before the row at `before`.
class MoveOpeningsCommand : public QUndoCommand {
public:
    MoveOpeningsCommand(orders::Project& project, std::vector<int> indexes, int before);
    void redo() override;
    void undo() override;
    int first() const { return targets_.empty() ? -1 : targets_.front(); }
    // Whether the openings would stand where they are.
    bool isNoMove() const { return indexes_ == targets_; }

private:
    orders::Project& project_;
    std::vector<int> indexes_; // ascending, where they stood
    std::vector<int> targets_; // where they stand after the move
};

class MarkCommand : public QUndoCommand {
public:
    MarkCommand(orders::Project& project, int index, const QString& mark);
    void redo() override;
    void undo() override;

private:
    orders::Project& project_;
    int index_;
    QString before_;
    QString after_;
};

// One header field typed into; the typing of one field in a row is one
// command: edits of the same `visit` of the field (from the focus coming in
// to its going out) merge.
class HeaderCommand : public QUndoCommand {
public:
    HeaderCommand(orders::Project& project, int field, const QString& text, int visit = 0);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

    // The fields in the order of the window, their names as it shows them.
    static QString fieldName(int field);
    static constexpr int kFields = static_cast<int>(orders::kProjectHeaderFields.size());

private:
    orders::Project& project_;
    int field_;
    int visit_;
    orders::ProjectHeader before_;
    orders::ProjectHeader after_;
};

// The field of the header at the window's position `field`.
QString& headerField(orders::ProjectHeader& header, int field);

} // namespace talir::app
