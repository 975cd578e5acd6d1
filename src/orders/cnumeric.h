#pragma once

// While alive, this thread formats and reads numbers with the C library in
// the "C" locale's notation (a point, no grouping), whatever setlocale() was told:
// the libraries that write our file formats print numbers with printf, and
// a file format has one notation, not the user's.
#include <clocale>
#include <locale.h>

namespace talir::orders {

class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
#if defined(_WIN32)
    int previousMode_ = 0;
    char previous_[64] = {};
#else
    locale_t c_ = nullptr;
    locale_t previous_ = nullptr;
#endif
};

} // namespace talir::orders
