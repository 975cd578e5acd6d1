// libFuzzer target of the workbook reader that reaches inside the workbook:
// the fuzzer's bytes are the parts of an XLSX package, separated by
// kSeparator, in the order of kPartNames, packed into a zip with stored
// (uncompressed) entries in memory. Mutations so land in the XML of the
// relationships, the workbook, the shared strings and the sheets instead of
// in deflated bytes, which almost never inflate to a well-formed part. The
// mutator works a part at a time, so a small part (the relationships) is
// mutated as often as a long sheet, and now and then it puts a value that
// readers get wrong (a path out of the package, a huge or negative number,
// a reference past the sheet's edge) into an attribute.
// Whatever the parts say ends in openings, rejected rows with a reason, or
// a stop with a message; never in a crash, a sanitizer report, a hang or
// unbounded memory.

#include "listcheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QLocale>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t most);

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

QByteArray joinParts(const QList<QByteArray>& parts) {
    QByteArray bytes;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            bytes += kSeparator;
        bytes += parts[i];
    }
    return bytes;
}

// Attribute values that readers of packages and sheets get wrong.
constexpr std::array kTrickyValues = {
    "..",
    "../",
    "../xl/workbook.xml",
    "./..",
    "/..",
    ".",
    "/",
    "",
    "xl/../../x",
    "//",
    "0",
    "-1",
    "1e309",
    "99999999999999999999",
    "XFD1048577",
    "A0",
    "ZZZZ1",
    "s",
    "str",
    "inlineStr",
    "e",
    "External",
    "rId1",
    "\\..\\x",
};

// Puts one of kTrickyValues into the value of a random attribute of `part`.
bool putTrickyValue(QByteArray& part, std::minstd_rand& random) {
    QList<qsizetype> starts;
    for (qsizetype at = part.indexOf("=\""); at >= 0; at = part.indexOf("=\"", at + 2))
        starts << at + 2;
    if (starts.isEmpty())
        return false;
    const qsizetype start = starts[qsizetype(random() % std::uint32_t(starts.size()))];
    const qsizetype end = part.indexOf('"', start);
    if (end < 0)
        return false;
    part.replace(start, end - start, kTrickyValues[random() % kTrickyValues.size()]);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray zip = storedZip(splitParts(bytes));
    QBuffer buffer(&zip);
    buffer.open(QIODevice::ReadOnly);
    // The notation follows the last byte, so both are explored.
    talir::fuzz::readListChecked(buffer, size > 0 ? data[size - 1] : 0, size);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t most, unsigned seed) {
    std::minstd_rand random(seed);
    QList<QByteArray> parts =
        splitParts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    while (parts.size() < qsizetype(kPartNames.size()))
        parts << QByteArray();
    QByteArray& part = parts[qsizetype(random() % kPartNames.size())];
    if (random() % 8 != 0 || !putTrickyValue(part, random)) {
        // The part mutated as bytes, with room to grow by half.
        const std::size_t room = std::max<std::size_t>(64, std::size_t(part.size()) * 3 / 2);
        const std::size_t length = std::size_t(part.size());
        part.resize(qsizetype(room));
        part.resize(qsizetype(
            LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(part.data()), length, room)));
    }
    const QByteArray joined = joinParts(parts);
    if (std::size_t(joined.size()) > most)
        return size;
    std::memcpy(data, joined.constData(), std::size_t(joined.size()));
    return std::size_t(joined.size());
}
