// Differential libFuzzer target of the number reader: every input, as the
// text of an input box, is read in the C and the Russian notation by the
// core's reader and by QLocale (the reference the windows used before); any
// difference in acceptance or in the value, down to the sign of a zero,
// aborts with both answers.

#include "core/numbers.h"
#include "orders/coretext.h"
#include "qlocalenumber.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool same(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

void compare(std::string_view bytes, const QLocale& locale, const talir::core::Notation& notation) {
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto expected = talir::reference::readNumberWithQLocale(text, locale);
    // The bytes as they come, and the text as a window hands it on.
    for (const std::string& utf8 : {std::string(bytes), talir::toUtf8(text)}) {
        const auto read = talir::core::readNumber(utf8, notation);
        if (!same(read, expected)) {
            std::fprintf(stderr, "number reader differs (%s): [%s] QLocale %s%.17g, core %s%.17g\n",
                         qPrintable(locale.name()), utf8.c_str(), expected ? "" : "none ",
                         expected.value_or(0), read ? "" : "none ", read.value_or(0));
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QLocale c = QLocale::c();
    static const QLocale russian(QStringLiteral("ru_RU"));
    static const talir::core::Notation cNotation = talir::notationOf(c);
    static const talir::core::Notation russianNotation = talir::notationOf(russian);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    compare(bytes, c, cNotation);
    compare(bytes, russian, russianNotation);
    return 0;
}
