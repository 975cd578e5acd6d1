/*
 * Holds the table of the nine composite-grille calculation windows and answers lookups by window
 * name. Each entry is a WindowDescriptor with its caption, input captions, menu and help names,
 * extra controls and calculator. The table is built once, on the first call of patternWindows, and
 * lives until the program exits, so pointers and references into it stay valid. PTLD has a
 * calculator here but no descriptor.
 */
#include "calculator.h"

#include "ptd5.h"
#include "ptd6.h"
#include "ptf.h"
#include "ptl.h"
#include "ptld.h"
#include "ptm.h"
#include "ptmw.h"

#include <algorithm>

namespace talir::calculators {
namespace {

// Input captions: the types sized by opening, by mounting size and by nominal size each share one
// pair.
const std::string kOpeningWidth = "Размер строительного проема по горизонтали (A), мм";
const std::string kOpeningHeight = "Размер строительного проема по вертикали (B), мм";
const std::string kMountingWidth = "Посадочный размер решетки по горизонтали (A), мм";
const std::string kMountingHeight = "Посадочный размер решетки по вертикали (B), мм";
const std::string kNominalWidth = "Условный размер решетки по горизонтали (A), мм";
const std::string kNominalHeight = "Условный размер решетки по вертикали (B), мм";

using Kind = ExtraControl::Kind;

// The PTD6 and PTD6set entries name each other's windows in their option buttons, so the
// calculation window can swap one for the other. PTF and PTJ each get one check box, which the
// calculation window reads into the sub-type flag of the input.
std::vector<WindowDescriptor> makePatternWindows() {
    const auto caption = [](const char* type) {
        return "ПОДБОР СОСТАВНЫХ РЕШЕТОК ТАЛИР " + std::string(type);
    };
    return {
        {"PTL",
         caption("ПТ-Л"),
         kMountingWidth,
         kMountingHeight,
         true,
         true,
         "mnuHelp",
         "mnuSpr",
         "mnuProg",
         "HelpL",
         "HelpL1",
         {},
         &calculatePtl},
        {"PTLW",
         caption("ПТ-ЛШ"),
         kMountingWidth,
         kMountingHeight,
         true,
         false,
         "mnuHelpLW",
         "mnuSprLW",
         "mnuProgLW",
         "HelpLW",
         "HelpLW1",
         {},
         &calculatePtlw},
        {"PTM",
         caption("ПТ-М"),
         kNominalWidth,
         kNominalHeight,
         true,
         false,
         "mnuHelp",
         "mnuSpr",
         "mnuProg",
         "HelpM",
         "HelpM1",
         {},
         &calculatePtm},
        {"PTMW",
         caption("ПТ-МШ"),
         kNominalWidth,
         kNominalHeight,
         true,
         false,
         "mnuHelpMW",
         "mnuSprMW",
         "mnuProgMW",
         "HelpMW",
         "HelpMW1",
         {},
         &calculatePtmw},
        {"PTD5",
         caption("ПТ-Д5"),
         kOpeningWidth,
         kOpeningHeight,
         false,
         true,
         "mnuHelpD5",
         "mnuSprD5",
         "mnuProgD5",
         "HelpD5",
         "HelpD51",
         {},
         &calculatePtd5},
        {"PTD6",
         caption("ПТ-Д6"),
         kOpeningWidth,
         kOpeningHeight,
         false,
         true,
         "mnuHelpD6",
         "mnuSprD6",
         "mnuProgD6",
         "HelpD6",
         "HelpD61",
         {{Kind::Option, "Option1", "Без сетки", {16, 264, 81, 17}, true, "PTD6set", "PTD6"},
          {Kind::Option, "Option2", "С сеткой", {16, 288, 81, 17}, false, "PTD6", "PTD6set"}},
         &calculatePtd6,
         false,
         {"EskizD6", "EskizD6_1"}},
        {"PTD6set",
         caption("ПТ-Д6 с сеткой"),
         kOpeningWidth,
         kOpeningHeight,
         false,
         false,
         "mnuHelpD6",
         "mnuSprD6",
         "mnuProgD6",
         "HelpD6",
         "HelpD61",
         {{Kind::Option, "Bezset", "Без сетки", {24, 256, 97, 13}, false, "PTD6set", "PTD6"},
          {Kind::Option, "Option1", "С сеткой", {24, 272, 97, 13}, true}},
         &calculatePtd6Mesh,
         true,
         {"EskizD6", "EskizD6_1"}},
        {"PTF",
         caption("ПТ-Ф"),
         kOpeningWidth,
         kOpeningHeight,
         true,
         false,
         "mnuHelp",
         "mnuSpr",
         "mnuProg",
         "HelpF",
         "HelpF1",
         {{Kind::CheckBox, "F1", "Решетка ПТ-Ф1", {16, 272, 129, 17}, false}},
         &calculatePtf},
        {"PTJ",
         caption("ПТ-Ж"),
         kOpeningWidth,
         kOpeningHeight,
         true,
         false,
         "mnuHelp",
         "mnuSpr",
         "mnuProg",
         "HelpJ",
         "HelpJ1",
         {{Kind::CheckBox, "J1", "Решетка ПТ-Ж1", {16, 272, 129, 17}, false}},
         &calculatePtj},
    };
}

} // namespace

// A function-local static is built once, on first use, and is not destroyed before exit, which
// lets callers keep references into it.
const std::vector<WindowDescriptor>& patternWindows() {
    static const std::vector<WindowDescriptor> windows = makePatternWindows();
    return windows;
}

// True only when some extra control is a check box, which among these entries holds for PTF and
// PTJ; the PTD6 option buttons do not count.
bool WindowDescriptor::hasSubType() const {
    return std::any_of(extras.begin(), extras.end(),
                       [](const ExtraControl& extra) { return extra.kind == Kind::CheckBox; });
}

// Linear search by name, returning the first match, or nullptr for a name without a descriptor,
// PTLD included.
const WindowDescriptor* findPatternWindow(std::string_view name) {
    for (const auto& window : patternWindows())
        if (window.name == name)
            return &window;
    return nullptr;
}

// PTLD is tested only after the table, so it is the one name that yields a calculator without a
// descriptor; any other unknown name gives nullptr.
Calculate calculatorFor(std::string_view window) {
    if (const auto* descriptor = findPatternWindow(window))
        return descriptor->calculate;
    if (window == "PTLD")
        return &calculatePtld;
    return nullptr;
}

// The nine descriptor names plus PTLD, ten in all, in an order that differs from the descriptor
// table.
const std::vector<std::string>& calculationWindowNames() {
    static const std::vector<std::string> names = {"PTD5", "PTD6", "PTD6set", "PTL", "PTLW",
                                                   "PTM",  "PTMW", "PTF",     "PTJ", "PTLD"};
    return names;
}

} // namespace talir::calculators
