// The calculation as a WebAssembly command (WASI): the core and the
// calculators with nothing else, for the web page and for the test that
// compares it with the native talir-calc. Reads
//   calc WINDOW NOTATION SUB A B Q      (NOTATION: C or ru_RU, SUB: 0 or 1)
// and prints the result as talir-calc --json does, one line.

#include "calculators/calculator.h"
#include "core/numbers.h"
#include "core/result.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// The shortest digits that read back as the value, as QJsonDocument writes.
std::string number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string toJson(std::string_view window, const talir::core::Result& result,
                   std::optional<double> v) {
    std::string json = "{\"window\": " + jsonString(window) +
                       ", \"outcome\": " + jsonString(talir::core::outcomeName(result.outcome)) +
                       ", \"texts\": {";
    for (std::size_t i = 0; i < result.texts.size(); ++i)
        json += (i ? ", " : "") + jsonString(result.texts[i].first) + ": " +
                jsonString(result.texts[i].second);
    json += std::string("}, \"flow_shown\": ") + (result.flowShown ? "true" : "false") +
            ", \"sketch\": " + (result.sketch.empty() ? "null" : jsonString(result.sketch)) +
            ", \"products\": [";
    for (std::size_t i = 0; i < result.products.size(); ++i)
        json += std::string(i ? "," : "") +
                "{\"count\":" + std::to_string(result.products[i].count) +
                ",\"product\":" + jsonString(result.products[i].name()) + "}";
    json += "], \"figures\": {";
    const auto& f = result.figures;
    bool first = true;
    const auto put = [&](const char* name, const std::optional<talir::core::Fixed4>& value) {
        if (!value)
            return;
        json += std::string(first ? "" : ",") + "\"" + name + "\":" + number(value->toDouble());
        first = false;
    };
    // In the order of QJsonObject's keys; the pressure drop and the throw
    // where their rows are shown.
    put("A1", f.A1);
    put("B1", f.B1);
    put("Fcc", f.Fcc);
    put("L02", result.flowShown ? f.L02 : std::nullopt);
    put("So", f.So);
    put("m", f.m);
    put("p", result.flowShown ? f.p : std::nullopt);
    json += "}";
    if (v)
        json += ", \"v\": " + number(*v);
    return json + "}";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: calc WINDOW C|ru_RU 0|1 A B Q\n");
        return 2;
    }
    const auto calculate = talir::calculators::calculatorFor(argv[1]);
    if (!calculate) {
        std::fprintf(stderr, "calc: no calculation window %s\n", argv[1]);
        return 2;
    }
    const talir::core::Notation notation = std::strcmp(argv[2], "ru_RU") == 0
                                               ? talir::core::Notation::russian()
                                               : talir::core::Notation::c();
    const talir::calculators::Input input{argv[4], argv[5], argv[6], std::strcmp(argv[3], "1") == 0,
                                          notation};
    const talir::core::Result result = calculate(input);
    std::optional<double> v;
    if (const auto q = talir::core::readNumber(input.q, input.notation))
        v = talir::core::freeAreaVelocity(*q, result);
    std::printf("%s\n", toJson(argv[1], result, v).c_str());
    return 0;
}
