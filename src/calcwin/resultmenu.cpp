/*
 * Builds the context menu shared by calculation windows, plus the shownOpening rule that decides
 * what it may act on. The window passes a callback returning its current opening, and every action
 * calls it again at the moment it runs. For copy, print and save, reported() pairs that row with
 * its report. The four result actions are enabled by refresh() only while the callback returns an
 * opening. The order-list item is enabled once, at construction, from the registry.
 */
#include "resultmenu.h"

#include "documentdialogs.h"
#include "drawings/ordersheet.h"
#include "orderbook.h"
#include "orders/resultreport.h"
#include "windowregistry.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QToolTip>
#include <QWidget>

namespace talir::calcwin {
namespace {

// Also passed as the initially selected filter, so the save dialog opens on PDF.
const QString kPdfFilter = QStringLiteral("Документ PDF (*.pdf)");
const QString kPdfSuffix = QStringLiteral(".pdf");

} // namespace

std::optional<orders::OpeningRow>
shownOpening(const QString& window, const calculators::Input& input, const core::Result& result) {
    // A non-composite result gives no opening, which disables every result action.
    if (result.outcome != core::Outcome::Composite)
        return std::nullopt;
    return orders::calculatedRow(window, input, result);
}

// Both this object and the menu are children of the window, so they are destroyed with it.
ResultMenu::ResultMenu(QWidget* window, CurrentOpening current)
    : QObject(window), window_(window), current_(std::move(current)), menu_(new QMenu(window)) {
    menu_->setObjectName(QStringLiteral("mnuContext"));
    // Ctrl+C stays the text boxes' own copy of their selection.
    onResult_ = {
        addItem("mnuCopyResult", QStringLiteral("Копировать результат"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &ResultMenu::copyResult),
        addItem("mnuAddToOrder", QStringLiteral("Добавить в заказ"),
                QKeySequence(Qt::CTRL | Qt::Key_D), &ResultMenu::addToOrder),
        addItem("mnuPrint", QStringLiteral("Печать…"), QKeySequence(Qt::CTRL | Qt::Key_P),
                &ResultMenu::print),
        addItem("mnuSavePdf", QStringLiteral("Сохранить в PDF…"),
                QKeySequence(Qt::CTRL | Qt::Key_S), &ResultMenu::savePdf),
    };
    menu_->addSeparator();
    QAction* orderList =
        addItem("mnuZakaz", QStringLiteral("Заказ…"), QKeySequence(), &ResultMenu::showOrderList);
    // Set only here: if the registry gains an order-list window later, this item stays disabled.
    orderList->setEnabled(!registry().orderListWindow().isEmpty());

    // Labels, buttons and pictures pass a right click on to the window;
    // text boxes answer it with their edit menu.
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection is tied to menu_, so it ends when the menu is destroyed. The click point is
    // mapped from window to screen coordinates for the popup.
    connect(window, &QWidget::customContextMenuRequested, menu_,
            [this](const QPoint& at) { menu_->popup(window_->mapToGlobal(at)); });
    refresh();
}

QAction* ResultMenu::addItem(const char* name, const QString& text, const QKeySequence& keys,
                             void (ResultMenu::*slot)()) {
    QAction* action = menu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // Items without keys, such as "Заказ…", are not added to the window and act only from the
    // menu.
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // WindowShortcut limits the key to times when this window is active, so several
        // calculation windows do not compete for it.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        // On the window, so that the shortcut works while the menu is closed.
        window_->addAction(action);
    }
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ResultMenu::refresh() {
    const bool composite = current_().has_value();
    for (QAction* action : onResult_)
        action->setEnabled(composite);
}

std::optional<ResultMenu::Reported> ResultMenu::reported() const {
    auto row = current_();
    if (!row)
        return std::nullopt;
    // A row whose report is missing also gives nothing, so copy, print and save then do nothing
    // even though the items are enabled.
    auto report = orders::resultReport(*row);
    if (!report)
        return std::nullopt;
    return Reported{std::move(*row), std::move(*report)};
}

void ResultMenu::copyResult() {
    const auto current = reported();
    if (!current)
        return;
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(orders::reportText(current->report));
    data->setHtml(orders::reportHtml(current->report));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Two identical openings are two rows: adding again is what a user does
// for the second one. The list proposes the mark. A tooltip at the pointer
// says where the opening went, and leaves the window as it is.
void ResultMenu::addToOrder() {
    auto row = current_();
    if (!row)
        return;
    const orders::Project& project = currentProject();
    // The index is looked up in the project list after the add, so the mark shown is the one the
    // list assigned. A negative index means the project is read-only.
    const int index = addOpening(std::move(*row));
    const QString text =
        index < 0 ? QStringLiteral("Проект «%1» открыт только для чтения: проем не добавлен")
                        .arg(project.title())
                  : QStringLiteral("Проем %1 добавлен в проект «%2»")
                        .arg(project.list().rows()[static_cast<std::size_t>(index)].opening.mark,
                             project.title());
    QToolTip::showText(QCursor::pos(), text, window_, {}, 4000);
}

void ResultMenu::print() {
    const auto current = reported();
    if (!current)
        return;
    const orders::OpeningRow& row = current->row;
    const QDate date = QDate::currentDate();
    // The date is taken once, so the preview and the printed pages show the same day. The row is
    // captured by reference, which holds because the standard print function paints only inside
    // its exec, while current is still alive.
    documentDialogs().print(window_, current->report.fileStem, [&row, date](QPrinter& printer) {
        drawings::paintOrderSheet(printer, row, {}, QLocale(), date);
    });
}

void ResultMenu::savePdf() {
    const auto current = reported();
    if (!current)
        return;
    QString filter = kPdfFilter;
    QString path = documentDialogs().saveFileName(window_, QStringLiteral("Сохранить в PDF"),
                                                  current->report.fileStem + kPdfSuffix,
                                                  {kPdfFilter}, &filter);
    if (path.isEmpty())
        return;
    // The suffix is checked case-insensitively: "sheet.PDF" is kept, and "sheet" becomes
    // "sheet.pdf".
    if (!path.endsWith(kPdfSuffix, Qt::CaseInsensitive))
        path += kPdfSuffix;
    QString error;
    if (drawings::writeOrderSheetPdf(path, current->row, currentProject().header(), QLocale(),
                                     QDate::currentDate(), &error))
        return;
    // Opened with open() rather than exec(), so the window is not blocked. WA_DeleteOnClose frees
    // the box when it is dismissed.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Сохранить в PDF"),
                                QStringLiteral("Лист заказа не сохранен в %1:\n%2")
                                    .arg(QDir::toNativeSeparators(path), error),
                                QMessageBox::Ok, window_);
    box->setObjectName(QStringLiteral("msgSavePdf"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ResultMenu::showOrderList() {
    // With no order-list window registered, the item does nothing.
    const QString name = registry().orderListWindow();
    if (!name.isEmpty())
        registry().show(name);
}

} // namespace talir::calcwin
