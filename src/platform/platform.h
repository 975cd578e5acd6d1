#pragma once

#include <QString>

#include <cstdio>

// What differs between the systems the tool runs on, in one place: the rest
// of the tool is the same code everywhere.
namespace talir::platform {

// Before a console program writes: its output is the UTF-8 it is written
// in, byte for byte. On Windows the console is switched to UTF-8 while the
// program runs (and back when it ends), and the standard streams keep "\n"
// as it is instead of turning it into "\r\n".
void prepareConsole();

// Writes a text to standard output or standard error: to a console as
// characters (a Windows console takes UTF-16 whatever its code page),
// anywhere else (a file, a pipe, a terminal) as UTF-8 bytes. False when it
// was not written whole; errno then says why.
bool writeText(std::FILE* stream, const QString& text);

// After the QGuiApplication is made, before the first window or drawing:
// the faces the tool draws with can be found by their names. Linux has them
// from its font packages; on Windows the program brings its own.
void prepareFonts();

// In the window program, after prepareFonts(): the menus, tooltips and
// standard dialogs, which take their faces from the system rather than from
// the windows, use the tool's face too where the system's would be missing
// or different (Windows); Linux keeps its desktop's.
void prepareWindowFonts();

} // namespace talir::platform
