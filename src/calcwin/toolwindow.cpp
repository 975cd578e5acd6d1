#include "toolwindow.h"

#include "controls.h"
#include "windowregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIconEngine>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <utility>

namespace talir::calcwin {

namespace {

// A window icon drawn from its SVG picture at each size asked for, as Qt's
// SVG icon engine draws it: the same pixels, without loading that engine's
// plugin while the first window opens.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString resource) : resource_(std::move(resource)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const auto key = std::make_pair(std::make_pair(size.width(), size.height()), mode);
        if (const auto found = drawn_.find(key); found != drawn_.end())
            return found->second;
        if (!renderer_)
            renderer_ = std::make_shared<QSvgRenderer>(resource_);
        QSize fitted = renderer_->defaultSize();
        fitted.scale(size, Qt::KeepAspectRatio);
        if (!renderer_->isValid() || fitted.isEmpty())
            return {};
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer_->render(&painter);
        painter.end();
        QPixmap drawn = QPixmap::fromImage(image);
        if (mode != QIcon::Normal) {
            const QStyleOption option;
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        drawn_.emplace(key, drawn);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("talir-svg"); }

private:
    QString resource_;
    std::shared_ptr<QSvgRenderer> renderer_; // read on the first use, shared by clones
    std::map<std::pair<std::pair<int, int>, QIcon::Mode>, QPixmap> drawn_;
};

} // namespace

ToolWindow::ToolWindow(const FrameSpec& frame, QWidget* parent)
    : QWidget(parent, Qt::Window), client_(new QWidget(this)), closeBox_(frame.closeBox),
      centred_(frame.centred) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    setWindowTitle(frame.caption);
    if (!frame.icon.isEmpty())
        setWindowIcon(QIcon(new SvgIconEngine(frame.icon)));

    // The tool's default face: controls without a font of their own use it.
    client_->setFont(helvetica(8.25));
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(frame.client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(client_);

    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &ToolWindow::pressEnter);
    }
}

QMenuBar* ToolWindow::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        layout()->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void ToolWindow::pressEnter() {
    // As on the tool's home platform: Enter presses the focused button, and
    // anywhere else the window's default button.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && focused->window() == this && focused->isVisible()) {
        focused->click();
        return;
    }
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled())
        defaultButton_->click();
}

void ToolWindow::openHelp(const QString& page, bool keepThisShown) {
    if (!registry().knows(page))
        return;
    registry().show(page);
    if (!keepThisShown)
        registry().hide(objectName());
}

void ToolWindow::openAbout() {
    if (registry().knows(QStringLiteral("Prog")))
        registry().show(QStringLiteral("Prog"));
}

void ToolWindow::askToExit() {
    registry().show(QStringLiteral("Eksit"));
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (closeBox_) {
        event->accept();
        registry().close(objectName());
        return;
    }
    // No window but the About window has a close box; a close request from
    // the window manager (Alt+F4) asks the exit question instead.
    event->ignore();
    askToExit();
}

void ToolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    if (!centred_)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace talir::calcwin
