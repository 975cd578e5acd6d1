/*
 * Builds the report of one calculated opening: title, file stem, inputs, order lines, computed
 * figures and a footnote. It then lays the report out as plain text or as an HTML table.
 * resultReport chooses the builder. A known pattern window goes to patternReport, which walks the
 * panel's lines in their order. The PTLD window goes to stripReport, which lists up to three
 * products. A rejected row, an outcome other than Composite, or any other window gives no report.
 * reportText and reportHtml add nothing of their own and keep the same order of parts.
 */
#include "resultreport.h"

#include "calculators/calculator.h"
#include "calculators/panel.h"
#include "core/numbers.h"
#include "coretext.h"

#include <QXmlStreamWriter>

#include <array>

namespace talir::orders {
namespace {

const QString kMm = QStringLiteral("мм");
const QString kFlowUnit = QStringLiteral("м³/ч");
const QString kArea = QStringLiteral("м²");
const QString kKg = QStringLiteral("кг");
const QString kPa = QStringLiteral("Па");
const QString kMetre = QStringLiteral("м");

const QString kStripTitle = QStringLiteral("ТАЛИР ПТ-ЛД");
// The ПТ-ЛД window's product rows: free area and mass of one product.
constexpr std::array<std::array<const char*, 2>, 3> kStripRows = {
    {{"txtS", "txtM"}, {"txtS1", "txtM1"}, {"txtS2", "txtM2"}}};

// Controls not named here get an empty unit.
QString unitOf(std::string_view control) {
    if (control == "txt2" || control == "txt3")
        return kMm;
    if (control == "txtFcc" || control == "txtSo")
        return kArea;
    if (control == "txtm")
        return kKg;
    if (control == "txtP")
        return kPa;
    if (control == "txtL02")
        return kMetre;
    return {};
}

// "ПТ-Д5 1223x600" of "ТАЛИР ПТ-Д5 1223x600".
QString withoutMaker(const QString& name) {
    // Only a leading "ТАЛИР " with its space is cut; any other name is returned whole.
    const QString maker = QStringLiteral("ТАЛИР ");
    return name.startsWith(maker) ? name.mid(maker.size()) : name;
}

// Expects a row that is not rejected, as resultReport ensures, since the result is dereferenced at
// once. Without products the type is the caption's last space-separated word: a caption "Решетка
// ПТ-Д5" gives the title "ТАЛИР ПТ-Д5" and the stem "ПТ-Д5".
ResultReport patternReport(const OpeningRow& row, const calculators::WindowDescriptor& window) {
    const core::Result& result = *row.result;
    ResultReport report;
    const QString type = result.products.empty()
                             ? toQString(window.caption).section(QLatin1Char(' '), -1)
                             : toQString(result.products.front().grille);
    report.title = QStringLiteral("ТАЛИР ") + type;
    report.fileStem =
        result.products.empty() ? type : withoutMaker(toQString(result.products.front().name()));
    report.inputs = {{toQString(window.label1), row.opening.a, kMm},
                     {toQString(window.label2), row.opening.b, kMm},
                     {toQString(calculators::flowCaption()), row.opening.q, kFlowUnit}};
    report.orderLines = orderLines(result);
    // Each computed text under the fixed caption that precedes it.
    QString caption;
    // A caption line sets the caption for every following value line until the next caption, so
    // several figures can share one caption. Lines for jet throw or flow are left out when the
    // window or the result does not show them.
    for (const auto& line : calculators::panelLines()) {
        if ((line.jetThrowOnly && !window.jetThrow) || (line.flowRow && !result.flowShown))
            continue;
        if (line.control == "Label5") {
            report.orderHeading = toQString(line.caption);
        } else if (line.control == "txt4") {
            report.footnote = toQString(line.caption);
        } else if (line.control == "txt8") {
            continue; // the delta stands before the pressure drop
        } else if (!line.caption.empty()) {
            caption = toQString(line.caption);
        } else if (line.control != "txtD5") {
            const QString text = toQString(result.text(line.control));
            report.figures.push_back({caption,
                                      line.control == "txtP" ? QStringLiteral("Δ") + text : text,
                                      unitOf(line.control)});
        }
    }
    return report;
}

// The stem joins the strip's length and height, each trimmed, with 'x'; without a strip it is the
// bare type name.
ResultReport stripReport(const OpeningRow& row) {
    const calculators::StripCaptions& captions = calculators::stripCaptions();
    const core::Result& result = *row.result;
    ResultReport report;
    report.title = kStripTitle;
    if (result.strip)
        report.fileStem = withoutMaker(kStripTitle) + QLatin1Char(' ') +
                          toQString(core::S(result.strip->length)).trimmed() + QLatin1Char('x') +
                          toQString(core::S(result.strip->height)).trimmed();
    else
        report.fileStem = withoutMaker(kStripTitle);
    report.inputs = {{toQString(captions.length), row.opening.a, kMm},
                     {toQString(captions.height), row.opening.b, kMm},
                     {toQString(calculators::flowCaption()), row.opening.q, kFlowUnit}};
    report.orderHeading = toQString(captions.order);
    report.orderLines = orderLines(result);
    // The product rows name their product: the three rows share the
    // window's column headings.
    for (std::size_t i = 0; i < kStripRows.size(); ++i) {
        const QString area = toQString(result.text(kStripRows[i][0]));
        const QString mass = toQString(result.text(kStripRows[i][1]));
        if (area.isEmpty() && mass.isEmpty())
            continue;
        const QString product =
            i < result.products.size()
                ? QStringLiteral(" — ") + withoutMaker(productName(result.products[i]))
                : QString();
        report.figures.push_back({toQString(captions.freeArea) + product, area, kArea});
        report.figures.push_back({toQString(captions.mass) + product, mass, kKg});
    }
    // The total area is always listed; pressure and jet throw follow only when the flow is shown.
    report.figures.push_back(
        {toQString(captions.totalArea), toQString(result.text("txtSob")), kArea});
    if (result.flowShown) {
        report.figures.push_back({toQString(captions.pressure),
                                  QStringLiteral("Δ") + toQString(result.text("txtP1")), kPa});
        report.figures.push_back(
            {toQString(captions.jetThrow), toQString(result.text("txtL02")), kMetre});
    }
    return report;
}

// A line without a caption is its value alone; otherwise caption and value are set apart by two
// spaces, and the unit is left out.
QString textLine(const ReportLine& line) {
    return line.caption.isEmpty() ? line.value : line.caption + QStringLiteral("  ") + line.value;
}

} // namespace

// The rejected test must come first, because the outcome test dereferences the result. A window
// known as a pattern window wins before the literal PTLD test.
std::optional<ResultReport> resultReport(const OpeningRow& row) {
    if (row.rejected() || row.result->outcome != core::Outcome::Composite)
        return std::nullopt;
    const QString window = row.opening.window.trimmed();
    if (const auto* descriptor = calculators::findPatternWindow(toUtf8(window)))
        return patternReport(row, *descriptor);
    if (window == u"PTLD")
        return stripReport(row);
    return std::nullopt;
}

// The order heading is added even when empty, giving a blank line. The text always ends with a
// newline.
QString reportText(const ResultReport& report) {
    QStringList lines{report.title};
    for (const ReportLine& line : report.inputs)
        lines << textLine(line);
    lines << report.orderHeading;
    lines << report.orderLines;
    for (const ReportLine& line : report.figures)
        lines << textLine(line);
    if (!report.footnote.isEmpty())
        lines << report.footnote;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// No document start is written, so the result is a bare table fragment. QXmlStreamWriter escapes
// the texts, so '<' or '&' in a caption stays text. The title and the order heading are header
// cells; single-cell rows span the three columns of caption, value and unit.
QString reportHtml(const ResultReport& report) {
    QString html;
    QXmlStreamWriter xml(&html);
    const auto row = [&xml](const QStringList& cells, bool heading = false) {
        xml.writeStartElement(QStringLiteral("tr"));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            xml.writeStartElement(heading ? QStringLiteral("th") : QStringLiteral("td"));
            // A line alone spans the three columns.
            if (cells.size() == 1)
                xml.writeAttribute(QStringLiteral("colspan"), QStringLiteral("3"));
            xml.writeCharacters(cells[i]);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    };
    xml.writeStartElement(QStringLiteral("table"));
    xml.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
    row({report.title}, true);
    for (const ReportLine& line : report.inputs)
        row({line.caption, line.value, line.unit});
    row({report.orderHeading}, true);
    for (const QString& line : report.orderLines)
        row({line});
    for (const ReportLine& line : report.figures)
        row({line.caption, line.value, line.unit});
    if (!report.footnote.isEmpty())
        row({report.footnote});
    xml.writeEndElement();
    return html;
}

} // namespace talir::orders
