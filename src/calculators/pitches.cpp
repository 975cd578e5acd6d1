/*
 * Maps a calculation window name to the blade pitch its formulas use; any other name gets none.
 */
#include "pitches.h"

namespace talir::calculators {

std::optional<double> facePitch(std::string_view window) {
    if (window == "PTD5" || window == "PTD6" || window == "PTD6set")
        return kLouvrePitch;
    if (window == "PTL" || window == "PTLW" || window == "PTM" || window == "PTMW")
        return kBladePitch;
    return std::nullopt;
}

} // namespace talir::calculators
