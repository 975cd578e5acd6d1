#pragma once

#include "cli.h"
#include "orders/opening.h"

#include <QLocale>
#include <QString>

namespace talir::cli {

// The problem with a --sheet file name, found before anything is
// calculated; empty for a .pdf file.
QString sheetFileProblem(const QString& fileName);

// Writes the order sheet of a calculated opening to fileName, whole or not
// at all, its numbers in the notation of `locale`. The status is 0 when written, 1 for an outcome
// without a composite result (nothing is written), 2 when the file cannot be written; err says why.
Output writeOpeningSheet(const QString& fileName, const orders::OpeningRow& row,
                         const QLocale& locale);

} // namespace talir::cli
