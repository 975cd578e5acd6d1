/*
 * Holds the fixed captions of the calculation windows as function-local statics, built on first
 * call and shared afterwards. readPanel turns a calculation result into what a reader sees: it
 * walks panelLines in order, uses the fixed caption where there is one, and fetches computed text
 * from the result by control name. Rows the result does not show are skipped.
 */
#include "panel.h"

namespace talir::calculators {

const std::string& flowCaption() {
    static const std::string caption = "Расход воздуха (Q), м3/ч";
    return caption;
}

const StripCaptions& stripCaptions() {
    static const StripCaptions captions{
        .length = "Размер строительного проема по горизонтали , мм",
        .height = "Размер строительного проема  по вертикали, мм",
        .order = "Необходимо заказать:",
        .freeArea = "Площадь свободного сечения одного изделия, м.кв",
        .mass = "Масса одного изделия, кг",
        .totalArea = "Общая площадь свободного сечения, м.кв",
        .pressure = "Падение давления, Па :",
        .jetThrow = "Дальнобойность струи, м :",
    };
    return captions;
}

const std::vector<PanelLine>& panelLines() {
    static const std::vector<PanelLine> lines = {
        {"Label5", "НЕОБХОДИМО ЗАКАЗАТЬ", false, false},
        {"txtD5", {}, false, false},
        {"txt1", "Габаритные размеры*  :", false, false},
        {"txt2", {}, false, false},
        {"txt3", {}, false, false},
        {"txt5", "Площадь свободного сечения решетки, м.кв.", false, false},
        {"txtFcc", {}, false, false},
        {"txt9", "Общая площадь свободного сечения, м.кв", false, false},
        {"txtSo", {}, false, false},
        {"txt6", "Масса одной решетки, кг :", false, false},
        {"txtm", {}, false, false},
        {"txt7", "Падение давления, Па :", true, false},
        {"txt8", "Δ", true, false},
        {"txtP", {}, true, false},
        {"Label10", "Дальнобойность струи, м", true, true},
        {"txtL02", {}, true, true},
        {"txt4", "*Габаритные размеры решеток являются СПРАВОЧНЫМИ.", false, false},
    };
    return lines;
}

std::vector<std::string> readPanel(const core::Result& result, bool jetThrow) {
    // Any outcome but Composite reads as the single message held in txtNo.
    if (result.outcome != core::Outcome::Composite)
        return {result.text("txtNo")};
    std::vector<std::string> shown;
    for (const auto& line : panelLines()) {
        // Flow rows drop out when the air flow was zero. Label10 and txtL02 are both flow rows and
        // jet-throw rows, so they need jet throw and a non-zero flow.
        if ((line.jetThrowOnly && !jetThrow) || (line.flowRow && !result.flowShown))
            continue;
        if (line.control == "txt8")
            continue; // the delta stands right before the pressure drop: "Δp= …"
        // An empty caption marks a computed text, read from the result under the same control
        // name.
        const std::string text = line.caption.empty() ? result.text(line.control) : line.caption;
        // The skipped delta is prefixed to the pressure text, so the two labels read as one line.
        shown.push_back(line.control == "txtP" ? "Δ" + text : text);
    }
    return shown;
}

} // namespace talir::calculators
