// libFuzzer target of the list reader: whatever bytes a user opens as a list
// of openings (CSV text in any encoding, a workbook, a damaged or hostile
// zip) end in openings, rejected rows with a reason, or a stop with a
// message; never in a crash, a sanitizer report, a hang or unbounded memory.

#include "orders/openingreader.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    talir::orders::OpeningReader reader(buffer);
    if (!reader.start()) {
        if (reader.error().isEmpty())
            fail("a list refused without a reason", {});
        return 0;
    }
    // The notation follows the first byte, so both are explored.
    static const QLocale russian(QStringLiteral("ru_RU"));
    static const QLocale c = QLocale::c();
    const QLocale& locale = size > 0 && (data[0] & 1) ? russian : c;
    std::int64_t rows = 0;
    while (const auto row = reader.next(locale)) {
        if (row->opening.line <= 0)
            fail("a row without its line", row->opening.mark);
        if (row->rejected() && row->problem.isEmpty())
            fail("a rejected row without a reason", row->opening.mark);
        if (++rows > 1000000)
            fail("more rows than the bytes can hold", QString::number(size));
    }
    return 0;
}
