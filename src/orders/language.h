#pragma once

namespace talir::orders {

// Sets up a running Q(Core)Application for the user's language. The C
// library's LC_NUMERIC goes back to "C" (Qt's QCoreApplication applies the
// user's locale to all categories): printf-style formatting inside the
// libraries we call must not write "1277,5" into a file format. When the
// user's locale is Russian, Qt's own texts (dialogs, the edit menu of a text
// box, the command-line parser's errors) are loaded in Russian from Qt's
// translation folder, or from the resource folder ":/translations" where the
// program carries the file itself. Returns whether a translation was loaded.
bool useUserLanguage();

} // namespace talir::orders
