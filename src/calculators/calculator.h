#pragma once

#include "core/numbers.h"
#include "core/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace talir::calculators {

// What a calculation reads from its window: the three input texts exactly as
// typed, in UTF-8 (for ПТ-ЛД: txtL, txtB, txtQ), the window's check box
// (ПТ-Ф1, ПТ-Ж1) and the notation of the user's locale the texts are in.
struct Input {
    std::string a;
    std::string b;
    std::string q;
    bool sub = false;
    core::Notation notation;
};

using Calculate = core::Result (*)(const Input&);

// A control's place in its window: left, top, width, height at 96 dpi.
struct ControlRect {
    int left;
    int top;
    int width;
    int height;
};

// A control that only some calculation windows have: the ПТ-Д6 option
// buttons and the ПТ-Ф1 / ПТ-Ж1 check boxes.
struct ExtraControl {
    enum class Kind { Option, CheckBox };
    Kind kind;
    std::string name;
    std::string text;
    ControlRect rect;
    bool checked; // initial state
    // Clicking an option button closes one window and shows another (the
    // two ПТ-Д6 windows switch to each other); empty names do nothing.
    std::string closes = {};
    std::string shows = {};
};

// Everything that distinguishes one window of the shared calculation-window
// layout from another.
struct WindowDescriptor {
    std::string name; // "PTD5"
    std::string caption;
    std::string label1; // caption of txtA
    std::string label2; // caption of txtB
    bool jetThrow;      // Label10 / txtL02 row under the pressure drop
    bool emblemIcon;    // the maker's emblem as window icon
    std::string menu;   // object names of the help menu and its items
    std::string menuHelp;
    std::string menuAbout;
    std::string helpFirst; // first and second help page
    std::string helpSecond;
    std::vector<ExtraControl> extras;
    Calculate calculate; // the type's calculation
    // The mesh twin of ПТ-Д6 stays on screen behind its help page.
    bool staysOnHelp = false;
    // Sketch windows shared with another window that can be on screen at the
    // same time (the two ПТ-Д6 windows): the sketch button hides those of
    // them it did not choose, so that one of them is shown at a time.
    std::vector<std::string> sharedSketches = {};

    // Whether the window has the sub-type check box (ПТ-Ф1, ПТ-Ж1).
    bool hasSubType() const;
};

// The nine windows of the shared layout, in the order of the type list plus
// the ПТ-Д6 mesh twin.
const std::vector<WindowDescriptor>& patternWindows();
const WindowDescriptor* findPatternWindow(std::string_view name);

// The calculation behind a window name, ПТ-ЛД included; nullptr for a name
// that is no calculation window.
Calculate calculatorFor(std::string_view window);

// The names of all ten calculation windows.
const std::vector<std::string>& calculationWindowNames();

} // namespace talir::calculators
