#include "platform.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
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

bool writeText(std::FILE* stream, const QString& text) {
    errno = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return std::fputs(text.toUtf8().constData(), stream) >= 0 && std::fflush(stream) == 0 &&
               !std::ferror(stream);
    // A console window: its characters, whatever code page it is in (866,
    // 1251, 65001) and whatever font it shows them in. What was written
    // through the C library before goes out first.
    std::fflush(stream);
    const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
    qsizetype left = text.size();
    constexpr qsizetype kPiece = 8192; // the console takes large writes badly
    while (left > 0) {
        qsizetype piece = std::min(left, kPiece);
        // A character outside the first plane is never cut in two.
        if (piece < left && QChar::isHighSurrogate(next[piece - 1]))
            --piece;
        DWORD written = 0;
        if (!WriteConsoleW(handle, next, static_cast<DWORD>(piece), &written, nullptr) ||
            written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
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
