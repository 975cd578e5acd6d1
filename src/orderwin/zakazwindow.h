#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace talir::app {

class OpeningsModel;
class OrderModel;

// The order list: the openings collected from the calculation windows or
// read from a file, the order they add up to and its totals, kept up to date
// as rows change. The user edits marks, deletes (Del) and moves rows
// (Ctrl+Up, Ctrl+Down, or dragged with the mouse), saves the list as CSV, XLSX or PDF and prints
// it. Its close box hides it, as "ЗАКРЫТЬ" does.
class ZakazWindow : public QWidget {
    Q_OBJECT
public:
    ZakazWindow();

    // Adds the openings of a file in the batch format; the lines that could
    // not be openings are listed in a message box, with the batch's words.
    void importFile(const QString& path);
    // Writes the list in the format the name's extension (else the filter)
    // says; the outcome is shown under the tables.
    bool saveTo(const QString& path, const QString& filter = {});

public slots:
    void btnDelete_Click();
    void btnSave_Click();
    void btnPrint_Click();
    void btnOpen_Click();
    void btnClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveCurrent(int step);
    void fitRows(int first, int last);
    void listChanged();
    void setNote(const QString& note);
    void showMessages();
    QChar decimalPoint() const;

    QTableView* openings_;
    QTableView* order_;
    QLabel* totals_;
    QLabel* message_;
    OpeningsModel* openingsModel_;
    OrderModel* orderModel_;
    QString note_;
};

} // namespace talir::app
