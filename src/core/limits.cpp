/*
 * Supplies the invalid-input message for a size or flow beyond the limits.
 */
#include "limits.h"

namespace talir::core {

std::string beyondLimitsMessage() {
    return "НЕКОРРЕКТНЫЕ ИСХОДНЫЕ ДАННЫЕ. Размер A или B>100000 мм, либо Q>1000000 м3/ч";
}

} // namespace talir::core
