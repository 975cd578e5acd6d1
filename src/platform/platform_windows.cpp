#include "platform.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace talir::platform {
namespace {

UINT consoleCodePage = 0; // the console's own, put back when the program ends

void restoreConsole() {
    if (consoleCodePage != 0)
        SetConsoleOutputCP(consoleCodePage);
}

} // namespace

void prepareConsole() {
    // Redirected to a file or a pipe, the bytes are written as they are; in
    // a console window, the console shows them as UTF-8. A console that
    // cannot switch (none attached, or a system without the code page)
    // keeps its own code page and shows the Cyrillic letters garbled, but
    // what is redirected stays exact.
    const UINT current = GetConsoleOutputCP();
    if (current != 0 && current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleCodePage = current;
        std::atexit(restoreConsole);
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void prepareFonts() {
    // The faces are built into the program (":/fonts"): Windows has no
    // Nimbus Sans, and Wine not even Arial. Helvetica, the name the
    // drawings and documents ask for, leads to the same face, as
    // fontconfig's alias does on Linux.
    // The off-screen platform (talir-calc's sketches and sheets) reads the
    // faces of a folder beside Qt's libraries, which a Windows machine does
    // not have, and warns about it on standard error: its folder is the
    // program's own faces. Read before the first face is looked up.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", ":/fonts");
    QDirIterator faces(QStringLiteral(":/fonts"), {QStringLiteral("*.otf")});
    while (faces.hasNext())
        QFontDatabase::addApplicationFont(faces.next());
    QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans"));
}

} // namespace talir::platform
