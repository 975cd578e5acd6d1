#include "platform.h"

#include <cerrno>

namespace talir::platform {

// The terminal and the fonts are the system's: fontconfig leads from the
// names the tool uses to the URW faces of the package's dependencies.
void prepareConsole() {}
void prepareFonts() {}
void prepareWindowFonts() {}

bool writeText(std::FILE* stream, const QString& text) {
    errno = 0;
    return std::fputs(text.toUtf8().constData(), stream) >= 0 && std::fflush(stream) == 0 &&
           !std::ferror(stream);
}

} // namespace talir::platform
