#pragma once

// The result of one calculation as a report: the grille type, the inputs as
// typed, the order line(s) and every figure its window shows, with captions
// and units, for the clipboard (plain text or an HTML table) and for the
// order sheet.

#include "opening.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace talir::orders {

struct ReportLine {
    QString caption;
    QString value;
    QString unit;
};

struct ResultReport {
    QString title; // the grille type as its window names it: "ТАЛИР ПТ-Д5", "ТАЛИР ПТ-Ф1"
    QString fileStem;               // the name proposed for files: "ПТ-Д5 1223x600"
    std::vector<ReportLine> inputs; // A, B, Q (ПТ-ЛД: L, B, Q) as typed, with units мм, м³/ч
    QString orderHeading;           // the window's heading over the order lines
    QStringList orderLines;         // the order line(s) exactly as the window writes them
    std::vector<ReportLine> figures; // every figure the window shows, in reading order
    QString footnote; // the window's footnote about the reference sizes; empty where none
};

// nullopt unless the row's result is composite.
std::optional<ResultReport> resultReport(const OpeningRow& row);

// One line each, in the order a person reads the window.
QString reportText(const ResultReport& report);

// One XHTML <table> with a row per line and the cells caption, value, unit,
// so that a paste into a word processor or a spreadsheet gives a table.
QString reportHtml(const ResultReport& report);

} // namespace talir::orders
