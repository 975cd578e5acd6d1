#pragma once

#include "batch.h"

namespace talir::cli {

// Whether a batch asks for the order list's document: --format pdf, or no
// format and an output named *.pdf.
bool isPdfBatch(const BatchOptions& options);

// The openings of the batch file calculated and written as the order
// window's PDF: the list, its order and an order sheet per composite
// opening, whole or not at all.
Output runBatchPdf(const BatchOptions& options);

} // namespace talir::cli
