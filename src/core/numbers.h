#pragma once

#include "fixed4.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number rules shared by every calculator: rounding, the three kinds of
// number text the result panels show, and reading what the user typed. Texts
// are UTF-8.
namespace talir::core {

// How a locale writes a number, each sign as UTF-8 text: the decimal
// separator, the zero of its digits (the nine others follow it), the minus and
// plus signs and the exponent mark. ASCII digits, "-", "+", "e"/"E" and the
// typeset minus sign U+2212 are read in every notation as well.
struct Notation {
    std::string decimalPoint = ".";
    std::string zeroDigit = "0";
    std::string minusSign = "-";
    std::string plusSign = "+";
    std::string exponential = "e";

    static Notation c() { return {}; }
    static Notation russian() { return {.decimalPoint = ","}; }
};

// R(x): nearest whole number, halves to the even neighbour (R(2.5) = 2).
double R(double x);

// Single-precision storage: the value as a float keeps it.
inline float single(double x) {
    return static_cast<float>(x);
}

// S(x), the signed-blank number text: " " or "-", then the digits with "." as
// the decimal point, no "0" before the point below 1, no trailing zeros.
std::string S(double x); // at most 15 significant digits
std::string S(float x);  // at most 7 significant digits
std::string S(Fixed4 x); // at most four decimals, exact
std::string S(std::int64_t x);
inline std::string S(int x) {
    return S(static_cast<std::int64_t>(x));
}

// L(x), the locale number text: at most 7 significant digits in ASCII digits
// whatever the locale, the notation's decimal separator, "0" before it below
// 1, no blank and no grouping.
std::string L(double x, const Notation& notation);

// Z(x), the fraction text for 0 <= x < 1: S(x) without its blank, "" for 0.
std::string Z(Fixed4 x);

// The figure lines of the result panels: prefix + "0" + Z(v) below 1
// ("Fc.c.= 0.3346"), prefix + S(v) otherwise ("m=  4.6739").
std::string figureText(std::string_view prefix, Fixed4 value);
// The same with a different prefix for values below 1 ("p= 0.2" / "p= 3").
std::string figureText(std::string_view belowOnePrefix, std::string_view prefix, Fixed4 value);

// A text typed into an input box, read as a number in the notation: blanks
// around it (any Unicode space), an optional sign, digits with at most one
// decimal separator, an optional exponent with its own sign; no digit
// grouping, no "nan" or "inf". Nothing when it is no such number, when it is
// beyond the range of a double, or when a number that is not zero would read
// as zero.
std::optional<double> readNumber(std::string_view text, const Notation& notation);

} // namespace talir::core
