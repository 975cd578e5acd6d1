#pragma once

// The fixed captions of the result panel shared by the calculation windows,
// and the order in which a person reads the panel: the window lays them out,
// the command-line companion prints them.

#include "core/result.h"

#include <string>
#include <vector>

namespace talir::calculators {

struct PanelLine {
    std::string control; // the label that shows the text
    std::string caption; // its fixed text; empty for a computed text
    bool flowRow;        // shown only for a non-zero air flow
    bool jetThrowOnly;   // only in the windows with jet throw
};

// The caption of the air-flow box, the same in every calculation window.
const std::string& flowCaption();

// The fixed captions of the ПТ-ЛД window: its inputs, the heading over the
// order rows, the two columns of the product rows and the totals.
struct StripCaptions {
    std::string length;
    std::string height;
    std::string order;
    std::string freeArea;
    std::string mass;
    std::string totalArea;
    std::string pressure;
    std::string jetThrow;
};
const StripCaptions& stripCaptions();

// The result panel of the common calculation window, in reading order.
const std::vector<PanelLine>& panelLines();

// The texts a person reads after a calculation, one per line, as the common
// calculation window shows them.
std::vector<std::string> readPanel(const core::Result& result, bool jetThrow);

} // namespace talir::calculators
