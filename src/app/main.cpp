#include "application.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    talir::platform::prepareFonts();
    talir::platform::prepareWindowFonts();
    talir::app::startTool();
    return QApplication::exec();
}
