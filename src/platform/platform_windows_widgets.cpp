#include "platform.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMenuBar>
#include <QString>
#include <QWidget>

namespace talir::platform {
namespace {

const QString kFace = QStringLiteral("Nimbus Sans");

// The tool's face at the size of the system's font: a font of its own, not
// the system's with another family, which would keep what Windows set for
// its own face.
QFont toolFace(const QFont& system) {
    QFont font(kFace);
    font.setStyleHint(QFont::Helvetica);
    if (system.pointSizeF() > 0)
        font.setPointSizeF(system.pointSizeF());
    else
        font.setPixelSize(system.pixelSize());
    font.setBold(system.bold());
    return font;
}

// Windows gives the menu bars, menus, tooltips and message boxes faces of
// their own (Segoe UI, Tahoma; Wine has neither and falls back on a serif
// face), per kind of widget, and gives them again whenever its settings
// change (the application's font alone does not reach them). Each such
// widget without a font of its own gets the tool's face, at the size the
// system gives it, as it is made ready to be shown; the controls of the
// tool's windows have their own fonts.
class ToolFace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if ((widget->isWindow() || qobject_cast<QMenuBar*>(widget)) &&
                !widget->testAttribute(Qt::WA_SetFont))
                widget->setFont(toolFace(widget->font()));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void prepareWindowFonts() {
    QApplication::setFont(toolFace(QApplication::font()));
    qApp->installEventFilter(new ToolFace(qApp));
}

} // namespace talir::platform
