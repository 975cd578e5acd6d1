// What leaves a sketch window: the context menu and its shortcuts, the
// sketch on the clipboard, as a file and on paper.

#include "documentdialogs.h"
#include "sketchwindow.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <utility>

namespace talir::calcwin {

namespace {

using drawings::SketchFileFormat;
using drawings::sketchFileFormats;

// The picture on the clipboard: as fine as the PNG.
constexpr double clipboardDpi = 300;
const QString svgMimeType = QStringLiteral("image/svg+xml");

QStringList fileFilters() {
    QStringList filters;
    for (const SketchFileFormat& format : sketchFileFormats())
        filters << format.filter;
    return filters;
}

// The extension of the filter chosen in the dialog; the first kind's when
// the dialog told none.
QString extensionOf(const QString& filter) {
    for (const SketchFileFormat& format : sketchFileFormats())
        if (format.filter == filter)
            return format.extension;
    return sketchFileFormats().front().extension;
}

} // namespace

void SketchWindow::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuSketch"));
    struct Item {
        const char* name;
        QString text;
        QKeySequence::StandardKey key;
        void (SketchWindow::*handler)();
    };
    const Item items[] = {
        {"mnuCopy", QStringLiteral("Копировать"), QKeySequence::Copy, &SketchWindow::mnuCopy_Click},
        {"mnuSave", QStringLiteral("Сохранить эскиз…"), QKeySequence::Save,
         &SketchWindow::mnuSave_Click},
        {"mnuPrint", QStringLiteral("Печать…"), QKeySequence::Print, &SketchWindow::mnuPrint_Click},
    };
    for (const Item& item : items) {
        auto* action = new QAction(item.text, this);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.key);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, item.handler);
        menu_->addAction(action);
        // On the window too, so that the shortcut works with the menu shut.
        addAction(action);
    }
}

void SketchWindow::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

drawings::SketchSheet SketchWindow::sheet() const {
    // A zero section keeps the representative drawing.
    return {
        description_,
        section_.value_or(core::SectionGeometry{}),
        {overallWidth_->text(), overallHeight_->text(), partWidth_->text(), partHeight_->text()}};
}

void SketchWindow::mnuCopy_Click() {
    const drawings::SketchSheet sheet = this->sheet();
    auto data = std::make_unique<QMimeData>();
    data->setImageData(drawings::sketchImage(sheet, clipboardDpi));
    data->setData(svgMimeType, drawings::renderSketch(sheet, drawings::SketchFileKind::Svg));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void SketchWindow::mnuSave_Click() {
    const drawings::SketchSheet sheet = this->sheet();
    QString filter = sketchFileFormats().front().filter;
    QString path =
        documentDialogs().saveFileName(this, QStringLiteral("Сохранить эскиз"),
                                       drawings::sketchTitle(*sheet.sketch, sheet.section) +
                                           QLatin1Char('.') + extensionOf(filter),
                                       fileFilters(), &filter);
    if (path.isEmpty())
        return;
    // A name without a known extension takes the one of the chosen filter.
    if (!drawings::sketchFileKind(path))
        path += QLatin1Char('.') + extensionOf(filter);
    saveTo(path);
}

bool SketchWindow::saveTo(const QString& fileName) {
    QString error;
    if (drawings::writeSketch(fileName, sheet(), &error))
        return true;
    auto* box = new QMessageBox(
        QMessageBox::Warning, windowTitle(),
        QStringLiteral("Эскиз не сохранен в %1.").arg(QDir::toNativeSeparators(fileName)),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("msgSketchSave"));
    box->setInformativeText(error);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

void SketchWindow::mnuPrint_Click() {
    const drawings::SketchSheet sheet = this->sheet();
    // The page is drawn across; the first preview turns the paper so, after
    // which the user's choice stands.
    auto turned = std::make_shared<bool>(false);
    documentDialogs().print(
        this, QStringLiteral("Эскиз ") + drawings::sketchTitle(*sheet.sketch, sheet.section),
        [sheet, turned](QPrinter& printer) {
            if (!std::exchange(*turned, true))
                printer.setPageOrientation(QPageLayout::Landscape);
            QPainter painter(&printer);
            drawings::paintSketchPage(painter, sheet);
        });
}

} // namespace talir::calcwin
