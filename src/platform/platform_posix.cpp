#include "platform.h"

namespace talir::platform {

// The terminal and the fonts are the system's: fontconfig leads from the
// names the tool uses to the URW faces of the package's dependencies.
void prepareConsole() {}
void prepareFonts() {}
void prepareWindowFonts() {}

} // namespace talir::platform
