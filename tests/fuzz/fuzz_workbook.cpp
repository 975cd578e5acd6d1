// libFuzzer target of the workbook reader that reaches inside the workbook:
// the fuzzer's bytes are the parts of an XLSX package, separated by
// kSeparator, in the order of kPartNames, packed into a zip with stored
// (uncompressed) entries in memory. Mutations so land in the XML of the
// relationships, the workbook, the shared strings and the sheets instead of
// in deflated bytes, which almost never inflate to a well-formed part.
// Whatever the parts say ends in openings, rejected rows with a reason, or
// a stop with a message; never in a crash, a sanitizer report, a hang or
// unbounded memory.

#include "orders/openingreader.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QLocale>

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kSeparator[] = "\n=PART=\n";

constexpr std::array kPartNames = {
    "[Content_Types].xml",        "_rels/.rels",          "xl/workbook.xml",
    "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml",
    "xl/worksheets/sheet2.xml",
};

void put16(QByteArray& out, unsigned value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void put32(QByteArray& out, unsigned long value) {
    put16(out, static_cast<unsigned>(value & 0xFFFF));
    put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

// A zip of stored entries, as a packer writes one with no compression.
QByteArray storedZip(const QList<QByteArray>& parts) {
    QByteArray zip;
    QByteArray directory;
    int entries = 0;
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(kPartNames.size()); ++i) {
        const QByteArray name = kPartNames[static_cast<std::size_t>(i)];
        const QByteArray& data = parts[i];
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                                        static_cast<uInt>(data.size()));
        const auto offset = static_cast<unsigned long>(zip.size());
        put32(zip, 0x04034b50);
        put16(zip, 20);
        put16(zip, 0); // flags
        put16(zip, 0); // stored
        put16(zip, 0);
        put16(zip, 0x21);
        put32(zip, crc);
        put32(zip, static_cast<unsigned long>(data.size()));
        put32(zip, static_cast<unsigned long>(data.size()));
        put16(zip, static_cast<unsigned>(name.size()));
        put16(zip, 0);
        zip += name;
        zip += data;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, static_cast<unsigned long>(data.size()));
        put32(directory, static_cast<unsigned long>(data.size()));
        put16(directory, static_cast<unsigned>(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
        ++entries;
    }
    const auto start = static_cast<unsigned long>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, static_cast<unsigned>(entries));
    put16(zip, static_cast<unsigned>(entries));
    put32(zip, static_cast<unsigned long>(directory.size()));
    put32(zip, start);
    put16(zip, 0);
    return zip;
}

QList<QByteArray> splitParts(const QByteArray& bytes) {
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf(kSeparator, from);
        if (at < 0) {
            parts << bytes.mid(from);
            return parts;
        }
        parts << bytes.mid(from, at - from);
        from = at + qsizetype(sizeof kSeparator - 1);
    }
}

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray zip = storedZip(splitParts(bytes));
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    talir::orders::OpeningReader reader(buffer);
    if (!reader.start()) {
        if (reader.error().isEmpty())
            fail("a workbook refused without a reason", {});
        return 0;
    }
    static const QLocale russian(QStringLiteral("ru_RU"));
    const QLocale& locale = size > 0 && (data[size - 1] & 1) ? russian : QLocale::c();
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
