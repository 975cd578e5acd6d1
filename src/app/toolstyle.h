#pragma once

#include <QProxyStyle>

namespace talir::app {

// The platform's style, with one difference no one sees: the arrows of the
// menu bar's overflow button are asked of that style only when the button is
// first drawn. A menu bar makes its overflow button, hidden until its menus
// no longer fit, as it is made; the arrow's picture would otherwise be read
// then, and reading it loads every image-format plugin while the main window
// opens.
class ToolStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes ToolStyle the application's style; the program calls it before its
// first window.
void useToolStyle();

} // namespace talir::app
