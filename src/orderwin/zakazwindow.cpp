/*
 * Builds the order window. It holds the project's header fields, the editable openings table, the
 * read-only order table, the totals, a warning bar, the buttons and a status line. Edits from the
 * delegates, the model callbacks and the keys become undoable commands sent through edit(). The
 * list's and the project's signals (changed, fileChanged, headerChanged, written) then refresh the
 * title, the enabled controls, the totals, the row heights and column widths, and the bar. The
 * geometry and column state are saved on every hide and restored when the window is built. Closing
 * only hides the window, after asking about changes that would be lost.
 */
#include "zakazwindow.h"

#include "zakazcommands.h"
#include "zakazmodels.h"
#include "zakazstore.h"

#include "calcwin/controls.h"
#include "calcwin/windowregistry.h"
#include "orders/orderlisttexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace talir::app {
namespace {

// How long a success stays in the status line.
constexpr int kNoteShown = 5000;
// Column widths are measured on this many rows, so that a long list opens
// as quickly as a short one.
constexpr int kRowsMeasured = 200;

// The widest a column of the openings grows by itself.
constexpr int kWidestColumn = 420;

// keepLayout writes these keys on every hide, and restoreLayout reads them.
const QString kGeometry = QStringLiteral("Zakaz/geometry");
const QString kColumns = QStringLiteral("Zakaz/openingsColumns");

// Shows a cell's whole text as a tooltip where the column cuts it.
class CutTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only tooltip events are handled here. The model's own tooltip comes first; otherwise the
    // cell's whole text is shown when its size hint is wider than the cell. Returning true even
    // when nothing is shown keeps the base class from showing its own tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        if (const QString tip = index.data(Qt::ToolTipRole).toString(); !tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view, option.rect);
            return true;
        }
        const QString text = index.data().toString();
        if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
        // Removes any tooltip still shown for a previous cell.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
};

// The openings' cells: the type is chosen from the list of types, the rest
// typed as in any cell.
class OpeningCells : public CutTextTips {
public:
    using CutTextTips::CutTextTips;
    // Only the Type column gets a combo box of the known type names. Its text is handed to the
    // model like typed text, so the model's own checks still apply.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (static_cast<orders::ListColumn>(index.column()) != orders::ListColumn::Type)
            return CutTextTips::createEditor(parent, option, index);
        auto* types = new QComboBox(parent);
        types->addItems(ZakazWindow::typeNames());
        return types;
    }
    // A stored type that matches none of the names leaves the combo box on its first item.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* types = qobject_cast<QComboBox*>(editor))
            types->setCurrentText(index.data(Qt::EditRole).toString());
        else
            CutTextTips::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* types = qobject_cast<QComboBox*>(editor))
            model->setData(index, types->currentText());
        else
            CutTextTips::setModelData(editor, model, index);
    }
};

// Shared setup for both tables. The row height is line spacing + 8 (13 px spacing gives 21 px),
// which fitRows uses as the one-line height. The resize precision limits content measuring to the
// first kRowsMeasured rows.
QTableView* makeTable(const char* name, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    // The openings table replaces this delegate with OpeningCells.
    table->setItemDelegate(new CutTextTips(table));
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().lineSpacing() + 8);
    table->verticalHeader()->hide();
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setResizeContentsPrecision(kRowsMeasured);
    header->setMinimumSectionSize(40);
    return table;
}

QPushButton* makeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(calcwin::helvetica(9.75));
    // Keeps Enter in a cell or a header field from clicking a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ZakazWindow::ZakazWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint) {
    setWindowIcon(QIcon(QStringLiteral(":/emblem.svg")));
    setFont(calcwin::helvetica(8.25));

    orders::OrderList& list = project().list();
    openingsModel_ = new OpeningsModel(list, decimalPoint(), this);
    openingsModel_->markEditor = [this](int row, const QString& mark) {
        // Checked before the edit, because afterwards the row's own new mark would count as taken.
        // The warning appears only when the rename went through and the mark was already in use.
        const bool taken = !mark.isEmpty() && openingsModel_->markCount(mark) > 0;
        if (!edit(new MarkCommand(project(), row, mark)) || !taken)
            return;
        // Allowed, as a sheet allows it, but never unnoticed: the rows are
        // marked, and one Ctrl+Z takes it back.
        auto* box = new QMessageBox(
            QMessageBox::Warning, QStringLiteral("ЗАКАЗ"),
            QStringLiteral("Марка «%1» уже есть в проекте. Строки с ней отмечены в таблице; "
                           "проем с повторной маркой легко заказать дважды.\nОтменить "
                           "переименование: Ctrl+Z.")
                .arg(mark),
            QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("msgDuplicateMark"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Non-modal, and deleted when closed.
        box->open();
    };
    // A move that changes nothing is deleted before it reaches the stack, so dropping rows in
    // place leaves no empty undo step. Returns the first moved row's new index, or -1.
    openingsModel_->mover = [](std::vector<int> rows, int before) {
        auto* move = new MoveOpeningsCommand(project(), std::move(rows), before);
        if (move->isNoMove()) {
            delete move;
            return -1;
        }
        const int first = move->first();
        return edit(move) ? first : -1;
    };
    openingsModel_->cellEditor = [this](int row, orders::ListColumn column, const QString& text) {
        return editCell(row, column, text);
    };
    orderModel_ = new OrderModel(list, decimalPoint(), this);

    openings_ = makeTable("tblOpenings", this);
    openings_->setModel(openingsModel_);
    openings_->setItemDelegate(new OpeningCells(openings_));
    openings_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(openings_, &QWidget::customContextMenuRequested, this, &ZakazWindow::showRowMenu);
    openings_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter catches Delete and Ctrl+Up/Down on the table itself (see eventFilter).
    openings_->installEventFilter(this);
    openings_->setDragEnabled(true);
    openings_->setAcceptDrops(true);
    openings_->setDropIndicatorShown(true);
    // With overwrite off, a drop inserts between rows instead of replacing one; rowsDropped then
    // selects the moved block.
    openings_->setDragDropOverwriteMode(false);
    openings_->setDragDropMode(QAbstractItemView::InternalMove);
    openings_->setDefaultDropAction(Qt::MoveAction);
    QHeaderView* header = openings_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    // Fixed to fit header titles wrapped onto two lines, as fitColumns sizes them.
    header->setFixedHeight(36);

    order_ = makeTable("tblOrder", this);
    order_->setModel(orderModel_);
    order_->setSelectionMode(QAbstractItemView::SingleSelection);
    order_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first order column takes the spare width; the others are 130 px each.
    order_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < orders::kOrderColumns; ++c)
        order_->setColumnWidth(c, 130);

    auto* openingsCaption = new QLabel(QStringLiteral("Проемы"), this);
    auto* orderCaption = new QLabel(QStringLiteral("Заказ по изделиям"), this);
    for (QLabel* caption : {openingsCaption, orderCaption})
        caption->setFont(calcwin::helvetica(9.75, true));
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("lblTotals"));
    totals_->setFont(calcwin::helvetica(9.75, true));
    // Above the openings, where it cannot be missed: why the project is
    // read-only or its changes do not reach its file, and the way out.
    auto* bar = new QFrame(this);
    // The bar stays hidden until showMessages finds something to say.
    bar_ = bar;
    bar->setObjectName(QStringLiteral("barUnsaved"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("#barUnsaved { background: #fff1c2; border: 1px solid "
                                      "#c08000; } #barUnsaved QLabel { color: #7a0000; }"));
    message_ = new QLabel(bar);
    message_->setObjectName(QStringLiteral("lblMessage"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* barSaveAs = makeButton("btnBarSaveAs", QStringLiteral("Сохранить как…"), bar);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    barLayout->addWidget(message_, 1);
    barLayout->addWidget(barSaveAs, 0, Qt::AlignVCenter);
    connect(barSaveAs, &QPushButton::clicked, this, &ZakazWindow::mnuSaveAs_Click);
    bar->hide();
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("stsZakaz"));
    status_->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton("btnDelete", QStringLiteral("УДАЛИТЬ"), this));
    buttons->addWidget(makeButton("btnSave", QStringLiteral("СОХРАНИТЬ…"), this));
    buttons->addWidget(makeButton("btnPrint", QStringLiteral("ПЕЧАТЬ…"), this));
    buttons->addWidget(makeButton("btnOpen", QStringLiteral("ОТКРЫТЬ СПИСОК ПРОЕМОВ…"), this));
    buttons->addStretch();
    buttons->addWidget(makeButton("btnClose", QStringLiteral("ЗАКРЫТЬ"), this));

    auto* layout = new QVBoxLayout(this);
    // The menus must exist before the first headerChanged() below: projectChanged uses delete_ and
    // looks up mnuCut, mnuPaste and mnuImport by name without a null check.
    buildMenus();
    layout->addWidget(buildHeader());
    layout->addWidget(bar_);
    layout->addWidget(openingsCaption);
    layout->addWidget(openings_, 3);
    layout->addWidget(orderCaption);
    layout->addWidget(order_, 2);
    layout->addWidget(totals_);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    // Buttons are found again by object name, so the names here must match those given to
    // makeButton.
    const auto connectButton = [this](const char* name, void (ZakazWindow::*handler)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    // Tab leaves the openings for the buttons (not from cell to cell), as
    // in a form; the order table, which is only read, comes last.
    openings_->setTabKeyNavigation(false);
    order_->setTabKeyNavigation(false);
    QWidget* previous = openings_;
    // Tab order chain: openings, then each button from left to right, then the order table.
    for (const char* name : {"btnDelete", "btnSave", "btnPrint", "btnOpen", "btnClose"}) {
        QWidget* next = findChild<QPushButton*>(QString::fromLatin1(name));
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, order_);
    connectButton("btnDelete", &ZakazWindow::btnDelete_Click);
    connectButton("btnSave", &ZakazWindow::btnSave_Click);
    connectButton("btnPrint", &ZakazWindow::btnPrint_Click);
    connectButton("btnOpen", &ZakazWindow::btnOpen_Click);
    connectButton("btnClose", &ZakazWindow::btnClose_Click);

    // After the view has taken the new rows in.
    connect(openingsModel_, &QAbstractItemModel::modelReset, this,
            [this] { fitRows(0, openingsModel_->rowCount() - 1); });
    // Two rowsInserted handlers run in the order they are connected: first the row heights, then
    // the column widths.
    connect(openingsModel_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitRows(first, last); });
    // After every addition, import, paste and edit the columns widen to
    // the texts of the rows that changed.
    connect(openingsModel_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { widenColumns(first, last); });
    connect(openingsModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                widenColumns(from.row(), to.row());
            });
    // Selects the dropped block across every column up to kVelocityColumn and puts the current
    // index on its first row.
    connect(openingsModel_, &OpeningsModel::rowsDropped, this, [this](int first, int last) {
        openings_->setCurrentIndex(openingsModel_->index(first, 0));
        openings_->selectionModel()->select(
            QItemSelection(openingsModel_->index(first, 0),
                           openingsModel_->index(last, OpeningsModel::kVelocityColumn)),
            QItemSelectionModel::ClearAndSelect);
    });
    connect(&list, &orders::OrderList::changed, this, &ZakazWindow::listChanged);
    connect(&project(), &orders::Project::fileChanged, this, &ZakazWindow::projectChanged);
    connect(&project(), &orders::Project::headerChanged, this, &ZakazWindow::headerChanged);
    connect(&project(), &orders::Project::written, this, &ZakazWindow::showMessages);
    // The first refresh: totals and height share come first, then the header, which also runs
    // projectChanged (title, edit rights, columns, bar). restoreLayout comes last, so saved column
    // widths win over the fitted ones.
    listChanged();
    headerChanged(); // and the rest of the project
    fitRows(0, openingsModel_->rowCount() - 1);
    restoreLayout();
}

QWidget* ZakazWindow::buildHeader() {
    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    // Both arrays are indexed by header field number, in HeaderCommand::fieldName's order.
    const char* const names[HeaderCommand::kFields] = {"txtObject", "txtCustomer", "txtNumber",
                                                       "txtDate",   "txtEngineer", "txtNote"};
    // Object and customer take the wide column, number and date the narrow one.
    const struct {
        // Labels sit in grid columns 0, 2 and 4, with their fields to the right in 1, 3 and 5.
        // These field columns stretch 4 : 1 : 3.
        int row, column, span;
    } places[HeaderCommand::kFields] = {
        {.row = 0, .column = 0, .span = 1}, {.row = 1, .column = 0, .span = 1},
        {.row = 0, .column = 2, .span = 1}, {.row = 1, .column = 2, .span = 1},
        {.row = 0, .column = 4, .span = 1}, {.row = 1, .column = 4, .span = 1}};
    for (int field = 0; field < HeaderCommand::kFields; ++field) {
        auto* label = new QLabel(HeaderCommand::fieldName(field), form);
        auto* text = new QLineEdit(form);
        text->setObjectName(QString::fromLatin1(names[field]));
        label->setBuddy(text);
        header_[field] = text;
        grid->addWidget(label, places[field].row, places[field].column);
        grid->addWidget(text, places[field].row, places[field].column + 1, 1, places[field].span);
        // textEdited, unlike textChanged, does not fire for setText in headerChanged, so
        // refreshing never creates commands. Each command carries headerVisit_, which changes each
        // time focus enters or leaves a field.
        connect(text, &QLineEdit::textEdited, this, [this, field](const QString& typed) {
            edit(new HeaderCommand(project(), field, typed, headerVisit_));
        });
        text->installEventFilter(this);
    }
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 3);
    return form;
}

void ZakazWindow::headerChanged() {
    orders::ProjectHeader header = project().header();
    for (int field = 0; field < HeaderCommand::kFields; ++field) {
        const QString& text = headerField(header, field);
        // Only differing text is set, so the caret of the field being typed in is not reset.
        if (header_[field]->text() != text)
            header_[field]->setText(text);
    }
    projectChanged();
}

void ZakazWindow::projectChanged() {
    const orders::Project& current = project();
    QString title = QStringLiteral("ЗАКАЗ");
    // A project held only in memory has no path, and the title shows no name.
    if (!current.path().isEmpty())
        title += QStringLiteral(" — ") + current.title();
    if (current.isReadOnly())
        title += QStringLiteral(" (только чтение)");
    setWindowTitle(title);
    const bool editable = !current.isReadOnly();
    for (QLineEdit* text : header_)
        text->setReadOnly(!editable);
    // AnyKeyPressed lets typing start editing a cell; a read-only project gets no edit triggers at
    // all.
    openings_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                              QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
    openings_->setDragEnabled(editable);
    delete_->setEnabled(editable);
    for (const char* name : {"mnuCut", "mnuPaste"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(editable);
    findChild<QAction*>(QStringLiteral("mnuImport"))->setEnabled(editable);
    for (const char* name : {"btnDelete", "btnOpen"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(editable);
    // Columns are refitted only when a different file is shown; header edits and writes keep the
    // widths the user set. The last path is stored as a widget property.
    if (current.path() != property("shownPath").toString())
        fitColumns();
    setProperty("shownPath", current.path());
    showMessages();
}

void ZakazWindow::fitRows(int first, int last) {
    // Rows are as tall as their order lines (ПТ-ЛД has three), measured from
    // the lines rather than by the view, which would measure every cell.
    const auto& rows = project().list().rows();
    QHeaderView* header = openings_->verticalHeader();
    const int single = header->defaultSectionSize();
    const int line = openings_->fontMetrics().lineSpacing();
    // The bounds are clamped to 0 and the list size, so stale or negative ranges are harmless.
    for (int row = std::max(first, 0); row <= last && row < static_cast<int>(rows.size()); ++row) {
        // Only ПТ-ЛД orders and messages run to several lines.
        const orders::OpeningRow& opening = rows[static_cast<std::size_t>(row)];
        // Skips accepted composite openings other than PTLD. Rejected rows, other outcomes and
        // PTLD composites are measured.
        if (!opening.rejected() && opening.result->outcome == core::Outcome::Composite &&
            opening.opening.window != QLatin1String("PTLD"))
            continue;
        const qsizetype lines = orders::listCell(rows[static_cast<std::size_t>(row)],
                                                 orders::ListColumn::Order, decimalPoint())
                                    .count(QLatin1Char('\n')) +
                                1;
        // Three lines at 15 px spacing give 3 × 15 + 8 = 53 px, never less than the default
        // height. Rows of one line are left as they are.
        if (lines > 1)
            header->resizeSection(row, std::max(single, static_cast<int>(lines) * line + 8));
    }
}

void ZakazWindow::fitColumns() {
    // Each column as wide as its texts (measured on the first rows), the
    // headers wrapped on two lines.
    QHeaderView* header = openings_->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < openingsModel_->columnCount(); ++c) {
        // Measures content on the first kRowsMeasured rows, then widens to the longest header word
        // + 16 so the title wraps only at spaces, capped at kWidestColumn. A 60 px content column
        // with a 90 px word becomes 106 px.
        openings_->resizeColumnToContents(c);
        const QString title =
            openingsModel_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int widest = 0;
        for (const QString& word : title.split(QLatin1Char(' ')))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        const int width = std::max(openings_->columnWidth(c), widest + 16);
        openings_->setColumnWidth(c, std::min(width, kWidestColumn));
    }
}

void ZakazWindow::widenColumns(int first, int last) {
    // Never narrower than the user left a column; no wider than the cap
    // (a tooltip shows what is cut). Measured on the rows that changed, at
    // most as many as the opening of the window measures.
    last = std::min({last, first + kRowsMeasured - 1, openingsModel_->rowCount() - 1});
    for (int c = 0; c < openingsModel_->columnCount(); ++c) {
        int needed = 0;
        for (int row = std::max(first, 0); row <= last; ++row)
            needed = std::max(needed,
                              openings_->sizeHintForIndex(openingsModel_->index(row, c)).width());
        // Adds 2 px of slack and caps the width; a column only ever widens here.
        needed = std::min(needed + 2, kWidestColumn);
        if (needed > openings_->columnWidth(c))
            openings_->setColumnWidth(c, needed);
    }
}

void ZakazWindow::shareHeight() {
    // The order table is no taller than its rows; the openings take the rest.
    const int rows = orderModel_->rowCount();
    const int rowHeight = order_->verticalHeader()->defaultSectionSize();
    // Height = header + rows × row height + both frames + 4 + any horizontal scroll bar. A 30 px
    // header, 5 rows of 21 px and a 1 px frame give 141 px, and the cap is never under three rows.
    const int needed =
        order_->horizontalHeader()->sizeHint().height() + std::max(rows, 1) * rowHeight +
        2 * order_->frameWidth() + 4 +
        (order_->horizontalScrollBar()->isVisible() ? order_->horizontalScrollBar()->height() : 0);
    order_->setMaximumHeight(std::max(needed, 3 * rowHeight));
    // Below that, the two share the height by their rows.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    // 100 openings against 5 order lines gives stretch 60 : 5; the clamps keep each table visible
    // at the extremes.
    layout->setStretchFactor(openings_, std::clamp(openingsModel_->rowCount(), 3, 60));
    layout->setStretchFactor(order_, std::clamp(rows, 2, 40));
}

QChar ZakazWindow::decimalPoint() const {
    // Only the first character of the locale's decimal point is used; the models and texts format
    // numbers with it.
    return QLocale().decimalPoint().front();
}

void ZakazWindow::listChanged() {
    QString totals = orders::totalsText(project().list().order().totals(), decimalPoint());
    // The count of repeated marks is appended only when it is non-zero.
    if (const int repeated = openingsModel_->repeatedMarks())
        totals += QStringLiteral(". Повторяющихся марок: %1").arg(repeated);
    totals_->setText(totals);
    shareHeight();
}

void ZakazWindow::setNote(const QString& note) {
    status_->showMessage(note, kNoteShown);
}

void ZakazWindow::showFailure(const QString& text) {
    // Non-modal and deleted when closed, so it never blocks start-up.
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("ЗАКАЗ"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("msgFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ZakazWindow::showMessages() {
    // What stays true until the user acts: the project is read-only, or its
    // file does not follow.
    QStringList lines;
    // The bar shows the read-only reason and/or the write problem with its way out; with neither,
    // it hides.
    if (project().isReadOnly())
        lines << project().readOnlyReason();
    if (!project().writeProblem().isEmpty())
        lines << project().writeProblem()
              << QStringLiteral("Изменения хранятся только в памяти программы. Чтобы не потерять "
                                "их, сохраните проект в другое место: «Сохранить как…».");
    message_->setText(lines.join(QLatin1Char('\n')));
    bar_->setVisible(!lines.isEmpty());
}

// True at once when nothing would be lost. Otherwise the window is shown first so the modal
// question has a visible parent.
bool ZakazWindow::mayDropChanges() {
    if (!changesWouldBeLost())
        return true;
    if (!isVisible())
        calcwin::registry().show(objectName());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ЗАКАЗ"),
                    QStringLiteral("Изменения проекта «%1» не сохранены.").arg(project().title()),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("msgUnsaved"));
    box.setInformativeText(project().writeProblem() +
                           QStringLiteral("\nСохранить проект в другое место, чтобы они не "
                                          "пропали?"));
    QPushButton* saveAs = box.addButton(QStringLiteral("Сохранить как…"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    // Escape and closing the box count as Отмена, which returns false.
    box.exec();
    if (box.clickedButton() == drop)
        return true;
    // A cancelled or failed Save As leaves unsaved changes, so the result is false and the close
    // is refused.
    if (box.clickedButton() == saveAs) {
        mnuSaveAs_Click();
        return !project().hasUnsavedChanges();
    }
    return false;
}

// A header field has no undo of its own: Ctrl+Z, Ctrl+Y and its context
// menu's Отменить and Повторить act on the project's stack, as everywhere
// in the window, so that one Ctrl+Z never undoes two different things.
bool ZakazWindow::headerFieldEvent(QLineEdit* field, QEvent* event) {
    // Ctrl+Y and Ctrl+Shift+Z are listed explicitly as well, for platforms whose standard Undo and
    // Redo sequences lack them.
    const auto isUndoKey = [](const QKeyEvent* key) {
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
               (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier) ||
               (key->key() == Qt::Key_Z &&
                key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
    };
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Returns false so the field still gets its focus event.
        ++headerVisit_;
        return false;
    case QEvent::ShortcutOverride:
        if (!isUndoKey(static_cast<QKeyEvent*>(event)))
            return false;
        // Ignoring the override lets the window's shortcut take the key; returning true keeps the
        // field from claiming it.
        event->ignore(); // the window's Отменить and Повторить take it
        return true;
    case QEvent::KeyPress:
        // With nothing to undo the window's items are disabled: the key
        // still never reaches the field's own undo.
        return isUndoKey(static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu: {
        QMenu* menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The field's own Отменить and Повторить come first while it is
        // editable; the project's take their places.
        const QList<QAction*> items = menu->actions();
        // The field's first two standard actions are taken to be its own undo and redo. undo_ and
        // redo_ are inserted before the first of them, and both originals are then removed. A
        // read-only field keeps its standard menu.
        if (!field->isReadOnly() && items.size() > 2) {
            menu->insertAction(items[0], undo_);
            menu->insertAction(items[0], redo_);
            menu->removeAction(items[0]);
            menu->removeAction(items[1]);
        }
        // popup rather than exec; WA_DeleteOnClose frees the menu afterwards.
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

bool ZakazWindow::eventFilter(QObject* watched, QEvent* event) {
    // Header fields come first; every event they get goes through headerFieldEvent.
    for (QLineEdit* field : header_)
        if (watched == field)
            return headerFieldEvent(field, event);
    if (watched == openings_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete removes the selected rows. The filter watches only the table, so a cell editor
        // that is open keeps its own Delete.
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

// The target index counts positions before the move. Row 2 going down gives to = 3 and inserts
// before 4, so it lands on 3; going up it inserts before 1 and lands on 1.
void ZakazWindow::moveCurrent(int step) {
    const QModelIndex current = openings_->currentIndex();
    if (!current.isValid())
        return;
    const int to = current.row() + step;
    if (to < 0 || to >= project().list().size())
        return;
    if (!edit(new MoveOpeningsCommand(project(), {current.row()}, step < 0 ? to : to + 1)))
        return;
    openings_->setCurrentIndex(openingsModel_->index(to, current.column()));
    openings_->selectRow(to);
}

void ZakazWindow::btnDelete_Click() {
    std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // Taken before the rows are moved into the command.
    const int first = *std::min_element(rows.begin(), rows.end());
    // No question: the deletion can be undone.
    if (!edit(new DeleteOpeningsCommand(project(), std::move(rows))))
        return;
    // The row that moved into the place of the first one deleted.
    const int next = std::min(first, project().list().size() - 1);
    if (next >= 0) {
        openings_->setCurrentIndex(openingsModel_->index(next, 0));
        openings_->selectRow(next);
    }
}

void ZakazWindow::mnuSelectAll_Click() {
    // Focus comes first so the selection shows as active.
    openings_->setFocus();
    openings_->selectAll();
}

void ZakazWindow::restoreLayout() {
    QSettings settings;
    // Inside the screen's available area (the taskbar left out), at any
    // display scale: as large as is useful up to that, or as it was left.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
    // Room for the frame the window manager adds.
    const QSize most = available.size() - QSize(16, 40);
    // An empty or invalid saved geometry gives the default size, bounded by the screen.
    if (!restoreGeometry(settings.value(kGeometry).toByteArray()))
        resize(QSize(1280, 900).boundedTo(most));
    // Bounded again because the saved geometry may come from a larger screen.
    resize(size().boundedTo(most));
    QRect frame = frameGeometry();
    // Right and bottom are pulled in first, then left and top, so a frame too large for the area
    // keeps its top-left corner visible.
    if (!available.contains(frame)) {
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        move(frame.topLeft());
    }
    // With no saved state the columns are fitted to their contents.
    if (!openings_->horizontalHeader()->restoreState(settings.value(kColumns).toByteArray()))
        fitColumns();
}

// Runs on every hide, so both closing and hiding keep the layout.
void ZakazWindow::keepLayout() const {
    QSettings settings;
    settings.setValue(kGeometry, saveGeometry());
    settings.setValue(kColumns, openings_->horizontalHeader()->saveState());
}

void ZakazWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shareHeight();
    openings_->setFocus();
    // Puts the current cell on the first row so the keys act on the table at once.
    if (!openings_->currentIndex().isValid() && openingsModel_->rowCount() > 0)
        openings_->setCurrentIndex(openingsModel_->index(0, 0));
}

void ZakazWindow::hideEvent(QHideEvent* event) {
    keepLayout();
    QWidget::hideEvent(event);
}

// A refused question keeps the window open; otherwise it hides and the project stays loaded.
void ZakazWindow::closeEvent(QCloseEvent* event) {
    // Unlike the tool's other windows, closing this one only hides it: the
    // project stays. It asks only when the project's changes are not in
    // its file.
    if (!mayDropChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    hide();
}

// The same check as closing the window, without a close event.
void ZakazWindow::btnClose_Click() {
    if (mayDropChanges())
        hide();
}

} // namespace talir::app
