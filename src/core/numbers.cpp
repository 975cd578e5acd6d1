#include "numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace talir::core {
namespace {

// Digits of a magnitude in the shortest 'g' form with the given precision,
// reshaped to the signed-blank style: ".5" not "0.5", "1E+16" not "1e+16".
std::string signedBlank(double magnitude, bool negative, int significantDigits) {
    if (magnitude == 0.0)
        return " 0";
    char buffer[64];
    buffer[0] = negative ? '-' : ' ';
    const auto written = std::to_chars(buffer + 1, buffer + sizeof buffer, magnitude,
                                       std::chars_format::general, significantDigits);
    std::string text(buffer, written.ptr);
    if (text.compare(1, 2, "0.") == 0)
        text.erase(1, 1);
    if (const auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E'; // 1e+16 -> 1E+16, 1e-05 -> 1E-05
    return text;
}

std::string unsignedDigits(unsigned long long value) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// One code point of well-formed UTF-8 at text[at], moving at past it;
// nothing for a malformed sequence.
inline std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < static_cast<std::size_t>(length))
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += length;
    return code;
}

// The blanks a typed number may have around it: the ASCII white space, the
// next line and no-break spaces, and the space, line and paragraph
// separators of Unicode.
bool isBlank(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// U+2212, the minus of typeset text, read as "-" in every notation.
constexpr char32_t kMinusSign = 0x2212;

bool startsWithAt(std::string_view text, std::size_t at, std::string_view sign) {
    return !sign.empty() && text.substr(at).starts_with(sign);
}

bool startsWithAtIgnoringCase(std::string_view text, std::size_t at, std::string_view sign) {
    if (sign.empty() || text.size() - at < sign.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < sign.size(); ++i)
        if (lower(text[at + i]) != lower(sign[i]))
            return false;
    return true;
}

// The text between its blanks in the ASCII of the C notation ("-1234.5e3"),
// sign by sign; nothing when a character is none of the notation's signs.
std::optional<std::string> toCNotation(std::string_view text, const Notation& notation) {
    char32_t zero = '0';
    if (std::size_t zeroAt = 0; !notation.zeroDigit.empty())
        zero = nextCodePoint(notation.zeroDigit, zeroAt).value_or('0');
    std::string ascii;
    ascii.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        const auto c = nextCodePoint(text, next);
        if (!c)
            return std::nullopt;
        if (*c >= zero && *c <= zero + 9) {
            ascii += static_cast<char>('0' + (*c - zero));
        } else if (*c >= '0' && *c <= '9') {
            ascii += static_cast<char>(*c);
        } else if (startsWithAt(text, at, notation.plusSign) || *c == '+') {
            ascii += '+';
            if (startsWithAt(text, at, notation.plusSign))
                next = at + notation.plusSign.size();
        } else if (startsWithAt(text, at, notation.minusSign) || *c == '-' || *c == kMinusSign) {
            ascii += '-';
            if (startsWithAt(text, at, notation.minusSign))
                next = at + notation.minusSign.size();
        } else if (startsWithAt(text, at, notation.decimalPoint)) {
            ascii += '.';
            next = at + notation.decimalPoint.size();
        } else if (startsWithAtIgnoringCase(text, at, notation.exponential) || *c == 'e' ||
                   *c == 'E') {
            ascii += 'e';
            if (startsWithAtIgnoringCase(text, at, notation.exponential))
                next = at + notation.exponential.size();
        } else {
            return std::nullopt;
        }
        at = next;
    }
    return ascii;
}

// [sign] (digits [. [digits]] | . digits) [e [sign] digits], whole.
bool isDecimalNumber(std::string_view ascii) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9')
            ++at;
        return at - start;
    };
    if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
        ++at;
    std::size_t mantissa = digits();
    if (at < ascii.size() && ascii[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < ascii.size() && ascii[at] == 'e') {
        ++at;
        if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == ascii.size();
}

} // namespace

double R(double x) {
    const double lower = std::floor(x);
    const double rest = x - lower; // exact
    if (rest > 0.5)
        return lower + 1.0;
    if (rest < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::string S(double x) {
    return signedBlank(std::fabs(x), std::signbit(x) && x != 0.0, 15);
}

std::string S(float x) {
    return signedBlank(std::fabs(static_cast<double>(x)), std::signbit(x) && x != 0.0f, 7);
}

std::string S(std::int64_t x) {
    const bool negative = x < 0;
    const auto magnitude =
        negative ? -static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
    std::string text(1, negative ? '-' : ' ');
    text += unsignedDigits(magnitude);
    return text;
}

std::string S(Fixed4 x) {
    const std::int64_t ticks = x.ticks();
    if (ticks == 0)
        return " 0";
    const bool negative = ticks < 0;
    const auto magnitude =
        negative ? -static_cast<unsigned long long>(ticks) : static_cast<unsigned long long>(ticks);
    const auto whole = magnitude / Fixed4::kScale;
    const auto fraction = magnitude % Fixed4::kScale;
    std::string text = negative ? "-" : " ";
    if (whole != 0)
        text += unsignedDigits(whole);
    if (fraction != 0) {
        std::string decimals = unsignedDigits(fraction);
        decimals.insert(0, 4 - decimals.size(), '0');
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += '.';
        text += decimals;
    }
    return text;
}

std::string L(double x, const Notation& notation) {
    // The digits are ASCII under every locale (an Arabic or Persian locale
    // would write its own digits, which the sketch labels must not show);
    // only the decimal separator is the notation's.
    if (x == 0.0)
        return "0";
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 7);
    std::string text(buffer, written.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, notation.decimalPoint);
    return text;
}

std::string Z(Fixed4 x) {
    if (x.ticks() == 0)
        return {};
    return S(x).substr(1);
}

std::string figureText(std::string_view belowOnePrefix, std::string_view prefix, Fixed4 value) {
    if (value < Fixed4::fromWhole(1))
        return std::string(belowOnePrefix) + '0' + Z(value);
    return std::string(prefix) + S(value);
}

std::string figureText(std::string_view prefix, Fixed4 value) {
    return figureText(prefix, prefix, value);
}

std::optional<double> readNumber(std::string_view text, const Notation& notation) {
    // The blanks around the number: the first and the last code point that
    // is no blank bound it.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const auto c = nextCodePoint(text, at);
        if (!c)
            return std::nullopt;
        if (!isBlank(*c)) {
            begin = std::min(begin, start);
            end = at;
        }
    }
    if (begin >= end)
        return std::nullopt;
    const auto ascii = toCNotation(text.substr(begin, end - begin), notation);
    if (!ascii || !isDecimalNumber(*ascii))
        return std::nullopt;
#if defined(__cpp_lib_to_chars)
    // from_chars reads no "+"; it refuses a value beyond the range of a
    // double and one that is not zero but would read as zero.
    const std::size_t first = (*ascii)[0] == '+' ? 1 : 0;
    double value = 0;
    const auto read = std::from_chars(ascii->data() + first, ascii->data() + ascii->size(), value);
    if (read.ec != std::errc() || read.ptr != ascii->data() + ascii->size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
#else
    // A standard library without from_chars for doubles (LLVM's libc++ 14,
    // the WebAssembly build): strtod of a C library that knows only the C
    // locale, with the same refusals made here.
    const double value = std::strtod(ascii->c_str(), nullptr);
    const std::string_view mantissa = std::string_view(*ascii).substr(0, ascii->find('e'));
    if (!std::isfinite(value) ||
        (value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos))
        return std::nullopt;
    return value;
#endif
}

} // namespace talir::core
