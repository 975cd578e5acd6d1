/*
 * Copies the selected opening rows to the clipboard in two forms, tab-separated text and an HTML
 * table, and pastes clipboard text back as openings. It also builds the rows' context menu. Copy
 * works from selectedRows. Cut is a copy followed by a delete. Paste goes through pasteRows, which
 * first reads the text as a list with its own header row. If that fails, it reads the text again
 * behind a header made from this table's column names, then hands the rows to addListed.
 */
#include "zakazwindow.h"

#include "zakazmodels.h"
#include "zakazstore.h"

#include "orders/openingreader.h"
#include "orders/orderlistfiles.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTableView>

#include <algorithm>

// The openings and the clipboard: the selected rows copied as tab-separated
// text and as an HTML table, which spreadsheets paste into columns; rows
// copied in a spreadsheet pasted as openings; the rows' context menu.

namespace talir::app {
namespace {

// A field of tab-separated text: quoted where a tab, a line break or a
// quote would split it.
QString tabField(const QString& text) {
    // A field is quoted only when it holds a tab, a line break or a quote. Any other text passes
    // unchanged, so plain cells paste into a sheet exactly as shown.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    // Inside a quoted field each quote is doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// Takes the rows whose cells are all selected. When no whole row is selected, it falls back to the
// current cell's row, so a right-click or a single focused cell still gives one row.
std::vector<int> ZakazWindow::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : openings_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty() && openings_->currentIndex().isValid())
        rows.push_back(openings_->currentIndex().row());
    // The selection model's order need not be the table's order, and copies and deletes want rows
    // top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ZakazWindow::mnuCopy_Click() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    QStringList lines;
    // Both forms are built in one pass over the same cells. In the HTML form each cell is escaped
    // and its line breaks become <br>, so a spreadsheet keeps each cell in one place.
    QString html = QStringLiteral("<table>");
    for (int row : rows) {
        QStringList fields;
        html += QStringLiteral("<tr>");
        // Every model column is copied, the velocity column after the list's columns included.
        for (int column = 0; column < openingsModel_->columnCount(); ++column) {
            const QString text = openingsModel_->index(row, column).data().toString();
            fields << tabField(text);
            html += QStringLiteral("<td>") +
                    text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                    QStringLiteral("</td>");
        }
        lines << fields.join(QLatin1Char('\t'));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    // The last row also ends in a line break, as a sheet's own copy does.
    data->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    setNote(QStringLiteral("Скопировано проемов: %1").arg(rows.size()));
}

void ZakazWindow::mnuCut_Click() {
    // The copy must run first: it reads the selected rows before the delete removes them.
    mnuCopy_Click();
    btnDelete_Click();
}

void ZakazWindow::mnuPaste_Click() {
    pasteRows(QApplication::clipboard()->text());
}

// Returns false when the project is read-only, the text is blank, no openings could be read, or
// addListed adds nothing. It returns true once rows are added, even when some lines were skipped;
// those are reported afterwards.
bool ZakazWindow::pasteRows(const QString& text) {
    if (project().isReadOnly() || text.trimmed().isEmpty())
        return false;
    // The pasted bytes go through an in-memory buffer, so the same reader that reads list files
    // parses the paste, with the default locale for numbers.
    const auto read = [](const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        orders::OpeningReader reader(buffer);
        return orders::readOpenings(reader, QLocale());
    };
    orders::ImportedOpenings pasted = read(text.toUtf8());
    if (!pasted.ok()) {
        // Rows without their header row: their fields stand in the columns
        // of this table, the mark first.
        const QString first = text.section(QLatin1Char('\n'), 0, 0);
        // The field count comes from the tabs in the first line, capped at the table's columns.
        // For example, a line with 4 tabs has 5 fields and gets the headers of columns 0 to 4.
        const int fields = std::min(static_cast<int>(first.count(QLatin1Char('\t'))) + 1,
                                    openingsModel_->columnCount());
        QStringList header;
        for (int column = 0; column < fields; ++column)
            header
                << openingsModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The second read sees this table's own header names, so rows copied from this table, or
        // laid out in its order, parse.
        pasted = read((header.join(QLatin1Char('\t')) + QLatin1Char('\n') + text).toUtf8());
    }
    if (!pasted.ok() || pasted.rows.empty()) {
        // At most five of the reader's problems are shown. The reader's error, when there is one,
        // goes first.
        QStringList why = pasted.problems.mid(0, 5);
        if (!pasted.error.isEmpty())
            why.prepend(pasted.error);
        showFailure(QStringLiteral("Вставленные строки — не проемы: в них нужны марка, тип, A, "
                                   "B и Q, как в этой таблице или в списке проемов.\n") +
                    why.join(QLatin1Char('\n')));
        return false;
    }
    const QString done = addListed(std::move(pasted.rows), QStringLiteral("вставку"));
    // An empty text from addListed means nothing was added.
    if (done.isEmpty())
        return false;
    setNote(QStringLiteral("Вставка: %1").arg(done));
    // These problems are lines the reader skipped while other rows went in; up to 15 are listed.
    if (!pasted.problems.isEmpty())
        showFailure(QStringLiteral("Не вставлены строки (%1):\n").arg(pasted.problems.size()) +
                    pasted.problems.mid(0, 15).join(QLatin1Char('\n')));
    return true;
}

void ZakazWindow::showRowMenu(const QPoint& where) {
    // `where` is in viewport coordinates, the same ones indexAt and the mapToGlobal below use.
    const QModelIndex index = openings_->indexAt(where);
    // A click on a row not selected makes it the selection, as in a sheet.
    if (index.isValid() && !openings_->selectionModel()->isRowSelected(index.row()))
        openings_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuRows"));
    // A menu is created on each request, and this attribute frees it when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An empty name stands for a separator. The actions are found by object name among the
    // window's children, so the menu shows the same QAction objects as the window's own menu.
    for (const char* name : {"mnuCut", "mnuCopy", "mnuPaste", "mnuDelete", "", "mnuSelectAll"}) {
        if (!*name)
            menu->addSeparator();
        else
            menu->addAction(findChild<QAction*>(QString::fromLatin1(name)));
    }
    menu->popup(openings_->viewport()->mapToGlobal(where));
}

} // namespace talir::app
