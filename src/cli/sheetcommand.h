#pragma once

#include "cli.h"
#include "orders/opening.h"

#include <QString>

namespace talir::cli {

// The problem with a --sheet file name, found before anything is
// calculated; empty for a .pdf file.
QString sheetFileProblem(const QString& fileName);

// Writes the order sheet of a calculated opening to fileName, whole or not
// at all. The status is 0 when written, 1 for an outcome without a
// composite result (nothing is written), 2 when the file cannot be written;
// err says why.
Output writeOpeningSheet(const QString& fileName, const orders::OpeningRow& row);

} // namespace talir::cli
