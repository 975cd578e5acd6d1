#include "cnumeric.h"

#include <cstring>

namespace talir::orders {

#if defined(_WIN32)

// The C runtime of Windows has no uselocale(): the thread gets its own
// locale for the while, set to "C" for numbers, and gives it back.
CNumericScope::CNumericScope() {
    previousMode_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
        std::strncpy(previous_, current, sizeof previous_ - 1);
    std::setlocale(LC_NUMERIC, "C");
}

CNumericScope::~CNumericScope() {
    if (previous_[0] != '\0')
        std::setlocale(LC_NUMERIC, previous_);
    _configthreadlocale(previousMode_);
}

#else

CNumericScope::CNumericScope() {
    c_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c_)
        previous_ = uselocale(c_);
}

CNumericScope::~CNumericScope() {
    if (!c_)
        return;
    uselocale(previous_);
    freelocale(c_);
}

#endif

} // namespace talir::orders
