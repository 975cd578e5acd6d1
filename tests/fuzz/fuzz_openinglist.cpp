// libFuzzer target of the list reader: whatever bytes a user opens as a list
// of openings (CSV text in any encoding, a workbook, a damaged or hostile
// zip) end in openings, rejected rows with a reason, or a stop with a
// message; never in a crash, a sanitizer report, a hang or unbounded memory.

#include "listcheck.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The notation follows the first byte, so both are explored.
    talir::fuzz::readListChecked(buffer, size > 0 ? data[0] : 0, size);
    return 0;
}
