#include "zakazwindow.h"

#include "zakazmodels.h"
#include "zakazstore.h"

#include "calcwin/controls.h"
#include "calcwin/orderbook.h"
#include "orders/orderlisttexts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace talir::app {
namespace {

QTableView* makeTable(const char* name, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().lineSpacing() + 8);
    table->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    return table;
}

QPushButton* makeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(calcwin::helvetica(9.75));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ZakazWindow::ZakazWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("ЗАКАЗ"));
    setWindowIcon(QIcon(QStringLiteral(":/emblem.svg")));
    setFont(calcwin::helvetica(8.25));
    resize(980, 620);

    orders::OrderList& list = calcwin::orderList();
    openingsModel_ = new OpeningsModel(list, decimalPoint(), this);
    orderModel_ = new OrderModel(list, decimalPoint(), this);

    openings_ = makeTable("tblOpenings", this);
    openings_->setModel(openingsModel_);
    openings_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    openings_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    openings_->installEventFilter(this);
    openings_->setDragEnabled(true);
    openings_->setAcceptDrops(true);
    openings_->setDropIndicatorShown(true);
    openings_->setDragDropOverwriteMode(false);
    openings_->setDragDropMode(QAbstractItemView::InternalMove);
    openings_->setDefaultDropAction(Qt::MoveAction);
    QHeaderView* header = openings_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(static_cast<int>(orders::ListColumn::Order), QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
    const int widths[orders::kListColumns] = {60, 90, 60, 55, 55, 0, 60, 75, 85, 105};
    for (int c = 0; c < orders::kListColumns; ++c)
        if (widths[c] > 0)
            openings_->setColumnWidth(c, widths[c]);
    header->setFixedHeight(36);

    order_ = makeTable("tblOrder", this);
    order_->setModel(orderModel_);
    order_->setSelectionMode(QAbstractItemView::SingleSelection);
    order_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    order_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < orders::kOrderColumns; ++c)
        order_->setColumnWidth(c, 130);
    order_->verticalHeader()->hide();

    auto* openingsCaption = new QLabel(QStringLiteral("Проемы"), this);
    auto* orderCaption = new QLabel(QStringLiteral("Заказ по изделиям"), this);
    for (QLabel* caption : {openingsCaption, orderCaption})
        caption->setFont(calcwin::helvetica(9.75, true));
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("lblTotals"));
    totals_->setFont(calcwin::helvetica(9.75, true));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet(QStringLiteral("color: #a00000"));
    message_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton("btnDelete", QStringLiteral("УДАЛИТЬ"), this));
    buttons->addWidget(makeButton("btnSave", QStringLiteral("СОХРАНИТЬ…"), this));
    buttons->addWidget(makeButton("btnPrint", QStringLiteral("ПЕЧАТЬ…"), this));
    buttons->addWidget(makeButton("btnOpen", QStringLiteral("ОТКРЫТЬ СПИСОК ПРОЕМОВ…"), this));
    buttons->addStretch();
    buttons->addWidget(makeButton("btnClose", QStringLiteral("ЗАКРЫТЬ"), this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(openingsCaption);
    layout->addWidget(openings_, 3);
    layout->addWidget(orderCaption);
    layout->addWidget(order_, 2);
    layout->addWidget(totals_);
    layout->addWidget(message_);
    layout->addLayout(buttons);

    const auto connectButton = [this](const char* name, void (ZakazWindow::*handler)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    connectButton("btnDelete", &ZakazWindow::btnDelete_Click);
    connectButton("btnSave", &ZakazWindow::btnSave_Click);
    connectButton("btnPrint", &ZakazWindow::btnPrint_Click);
    connectButton("btnOpen", &ZakazWindow::btnOpen_Click);
    connectButton("btnClose", &ZakazWindow::btnClose_Click);

    // After the view has taken the new rows in.
    connect(openingsModel_, &QAbstractItemModel::modelReset, this,
            [this] { fitRows(0, openingsModel_->rowCount() - 1); });
    connect(openingsModel_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitRows(first, last); });
    connect(openingsModel_, &OpeningsModel::rowsDropped, this, [this](int first, int last) {
        openings_->setCurrentIndex(openingsModel_->index(first, 0));
        openings_->selectionModel()->select(
            QItemSelection(openingsModel_->index(first, 0),
                           openingsModel_->index(last, orders::kListColumns - 1)),
            QItemSelectionModel::ClearAndSelect);
    });
    connect(&list, &orders::OrderList::changed, this, &ZakazWindow::listChanged);
    connect(&orderListStore(), &orders::OrderListStore::problemChanged, this,
            &ZakazWindow::showMessages);
    listChanged();
    fitRows(0, openingsModel_->rowCount() - 1);
    showMessages();
}

void ZakazWindow::fitRows(int first, int last) {
    // Rows are as tall as their order lines (ПТ-ЛД has three), measured from
    // the lines rather than by the view, which would measure every cell.
    const auto& rows = calcwin::orderList().rows();
    QHeaderView* header = openings_->verticalHeader();
    const int single = header->defaultSectionSize();
    const int line = openings_->fontMetrics().lineSpacing();
    for (int row = std::max(first, 0); row <= last && row < static_cast<int>(rows.size()); ++row) {
        const qsizetype lines = orders::listCell(rows[static_cast<std::size_t>(row)],
                                                 orders::ListColumn::Order, decimalPoint())
                                    .count(QLatin1Char('\n')) +
                                1;
        if (lines > 1)
            header->resizeSection(row, std::max(single, static_cast<int>(lines) * line + 8));
    }
}

QChar ZakazWindow::decimalPoint() const {
    return QLocale().decimalPoint().front();
}

void ZakazWindow::listChanged() {
    totals_->setText(orders::totalsText(calcwin::orderList().order().totals(), decimalPoint()));
}

void ZakazWindow::setNote(const QString& note) {
    note_ = note;
    showMessages();
}

void ZakazWindow::showMessages() {
    QStringList lines;
    const QString problem = orderListStore().problem();
    if (!problem.isEmpty())
        lines << problem;
    if (!note_.isEmpty())
        lines << note_;
    message_->setText(lines.join(QLatin1Char('\n')));
    message_->setVisible(!lines.isEmpty());
}

bool ZakazWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == openings_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Delete) ||
            (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)) {
            btnDelete_Click();
            return true;
        }
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZakazWindow::moveCurrent(int step) {
    const QModelIndex current = openings_->currentIndex();
    if (!current.isValid())
        return;
    const int to = current.row() + step;
    if (to < 0 || to >= calcwin::orderList().size())
        return;
    calcwin::orderList().move(current.row(), to);
    openings_->setCurrentIndex(openingsModel_->index(to, current.column()));
    openings_->selectRow(to);
}

void ZakazWindow::btnDelete_Click() {
    std::vector<int> rows;
    for (const QModelIndex& index : openings_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty() && openings_->currentIndex().isValid())
        rows.push_back(openings_->currentIndex().row());
    if (rows.empty())
        return;
    const int first = *std::min_element(rows.begin(), rows.end());
    calcwin::orderList().remove(std::move(rows));
    // The row that moved into the place of the first one deleted.
    const int next = std::min(first, calcwin::orderList().size() - 1);
    if (next >= 0) {
        openings_->setCurrentIndex(openingsModel_->index(next, 0));
        openings_->selectRow(next);
    }
}

void ZakazWindow::closeEvent(QCloseEvent* event) {
    // Unlike the tool's other windows, closing this one asks nothing: the
    // list stays, only the window goes.
    event->accept();
    hide();
}

void ZakazWindow::btnClose_Click() {
    hide();
}

} // namespace talir::app
