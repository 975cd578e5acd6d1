#include "application.h"
#include "givenfiles.h"
#include "platform/platform.h"
#include "singlecopy.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    talir::app::setIdentity();
    const QStringList files = talir::app::filesOfArguments(QApplication::arguments());
    // A copy of this user runs already: it takes the files and comes to
    // the front, this start ends.
    if (talir::app::handOver(files))
        return 0;
    talir::app::CopyServer server(talir::app::openGivenFiles);
    server.listen();
    talir::platform::prepareFonts();
    talir::platform::prepareWindowFonts();
    talir::app::startTool();
    if (!files.isEmpty())
        talir::app::openGivenFiles(files);
    return QApplication::exec();
}
