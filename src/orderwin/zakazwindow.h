#pragma once

#include "orders/opening.h"
#include "orders/orderlisttexts.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableView;

namespace talir::app {

class OpeningsModel;
class OrderModel;

// The project window: the header of the current project, its openings
// collected from the calculation windows or read from a file, the order they
// add up to and its totals, kept up to date as rows change. The user edits
// the header and the marks, deletes (Del) and moves rows (Ctrl+Up,
// Ctrl+Down, or dragged with the mouse), undoes and redoes every edit,
// starts, opens and saves projects, exports the order as CSV, XLSX or PDF
// and prints it. Its close box hides it, as "ЗАКРЫТЬ" does.
class ZakazWindow : public QWidget {
    Q_OBJECT
public:
    ZakazWindow();

    // Adds the openings of a file in the batch format; the lines that could
    // not be openings are listed in a message box, with the batch's words.
    void importFile(const QString& path);
    // Writes the list in the format the name's extension (else the filter)
    // says; a success is shown in the status line, a failure in a message box.
    bool saveTo(const QString& path, const QString& filter = {});
    // The project file operations; a failure is shown in a message box.
    bool openProjectFile(const QString& path);
    bool saveProjectTo(const QString& path);
    // A failure, in a message box over the window.
    void showFailure(const QString& text);
    // Before the project's changes that are not in its file would be lost
    // (the window closed, the program ended, another project opened): asks
    // whether to save them elsewhere first. True when nothing is lost, the
    // changes were saved, or the user lets them go.
    bool mayDropChanges();

public slots:
    void btnDelete_Click();
    void btnSave_Click();
    void btnPrint_Click();
    void btnOpen_Click();
    void btnClose_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSaveAs_Click();
    void mnuSave_Click();
    void mnuFind_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    // Selects the next opening after the current one (from the top again
    // past the last) whose mark holds `text`; false, said in the status
    // line, when none does.
    bool findMark(const QString& text);
    // Adds openings read from a list (a file or rows pasted) as one step.
    // Where their marks are already in the project, asks once whether they
    // replace those openings (the office sent an update), are added as new
    // ones, or are skipped. Says what was done; empty when nothing was.
    // `what`: "импорт" or "вставку", as the undo item names the step.
    QString addListed(std::vector<orders::OpeningRow> rows, const QString& what);
    // Rows copied in a spreadsheet (or in this table) added as openings,
    // with or without their header row; false, said, when none could be.
    bool pasteRows(const QString& text);
    // The grille types a cell of the type column offers, as the type list
    // names them, with the panels' sub-types ("ПТ-Ф1").
    static QStringList typeNames();
    void mnuSelectAll_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool headerFieldEvent(QLineEdit* field, QEvent* event);

private:
    void buildMenus();
    QWidget* buildHeader();
    void fillRecent(QMenu* menu);
    void moveCurrent(int step);
    void fitRows(int first, int last);
    void fitColumns();
    void widenColumns(int first, int last);
    void shareHeight();
    void listChanged();
    void projectChanged();
    void headerChanged();
    void setNote(const QString& note);
    bool editCell(int row, orders::ListColumn column, const QString& text);
    std::vector<int> selectedRows() const;
    void showRowMenu(const QPoint& where);
    void refuseCell(const QString& text, const QString& reason);
    void showMessages();
    void restoreLayout();
    void keepLayout() const;
    QChar decimalPoint() const;

    QTableView* openings_;
    QTableView* order_;
    QLabel* totals_;
    QWidget* bar_;
    QLabel* message_;
    QStatusBar* status_;
    QLineEdit* header_[6];
    QAction* undo_;
    QAction* redo_;
    QAction* delete_;
    // Counts the header fields' visits: the typing of one is one undo step.
    int headerVisit_ = 0;
    QString sought_; // the mark looked for last
    OpeningsModel* openingsModel_;
    OrderModel* orderModel_;
};

} // namespace talir::app
