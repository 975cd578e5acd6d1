// The tool's own start-up, up to the main window on screen.
#include "app/application.h"
#include "platform/platform.h"
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    talir::platform::prepareFonts();
    talir::platform::prepareWindowFonts();
    talir::app::startTool();
    reportWhenShown();
    return QApplication::exec();
}
