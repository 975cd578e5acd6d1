/*
 * Spells PDF values as bytes and writes numbered objects to a device, counting every byte so that
 * each object's offset is known. newObject hands out numbers from 1, and writeObject or
 * writeStream later records the object's offset and writes it. writeTrailer comes last: it lists
 * the offsets in the cross-reference table and points at the catalog and information objects.
 */
#include "pdfobjects_p.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace talir::drawings::pdf {

void appendNumber(QByteArray& out, double value, int decimals) {
    static constexpr long long scales[] = {1, 10, 100, 1000, 10000};
    decimals = std::clamp(decimals, 0, 4);
    // Values that are not finite or are beyond ±1e12 are written as 0, which keeps the scaled
    // value and its digits within the buffer.
    if (!std::isfinite(value) || std::abs(value) > 1e12)
        value = 0;
    long long scaled = std::llround(value * double(scales[decimals]));
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* at = end;
    const bool negative = scaled < 0;
    if (negative)
        scaled = -scaled;
    // The fraction without its trailing zeros, then the whole part.
    int digits = decimals;
    // With 2 decimals, 12.5 scales to 1250; one zero is stripped, leaving 125 with one fraction
    // digit, so "12.5 " is written, and 3.0 becomes "3 ".
    while (digits > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --digits;
    }
    for (int i = 0; i < digits; ++i) {
        *--at = char('0' + scaled % 10);
        scaled /= 10;
    }
    if (digits > 0)
        *--at = '.';
    do {
        *--at = char('0' + scaled % 10);
        scaled /= 10;
    } while (scaled > 0);
    if (negative && !(at[0] == '0' && at + 1 == end))
        *--at = '-';
    out.append(at, end - at);
    out += ' ';
}

void appendHex4(QByteArray& out, quint32 value) {
    static const char digits[] = "0123456789ABCDEF";
    // Only the low 16 bits are written, in upper-case digits.
    out += digits[(value >> 12) & 15];
    out += digits[(value >> 8) & 15];
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

QByteArray textString(const QString& text) {
    QByteArray out = "<FEFF";
    // Each UTF-16 code unit becomes four digits, so a character outside the BMP gives its two
    // surrogates.
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    return out + '>';
}

QByteArray deflated(const QByteArray& bytes) {
    // qCompress puts the length before the zlib stream.
    return qCompress(bytes, 6).mid(4);
}

QByteArray reference(int object) {
    return QByteArray::number(object) + " 0 R";
}

ObjectWriter::ObjectWriter(QIODevice* out) : out_(out) {}

void ObjectWriter::write(const QByteArray& bytes) {
    // After a short write, the rest of the file is skipped, and failed() reports it.
    if (failed_)
        return;
    if (out_->write(bytes) != bytes.size())
        failed_ = true;
    written_ += bytes.size();
}

int ObjectWriter::newObject() {
    // Entry 0 is the free head, so the first number handed out is 1; its offset stays 0 until
    // beginObject.
    offsets_.push_back(0);
    return int(offsets_.size() - 1);
}

void ObjectWriter::beginObject(int number) {
    // The offset is the byte count written through this writer, taken before the "N 0 obj" line.
    offsets_[std::size_t(number)] = written_;
    write(QByteArray::number(number) + " 0 obj\n");
}

void ObjectWriter::writeObject(int number, const QByteArray& body) {
    beginObject(number);
    write(body);
    write("\nendobj\n");
}

void ObjectWriter::writeStream(int number, const QByteArray& dictionary, const QByteArray& bytes,
                               bool compress) {
    const QByteArray data = compress ? deflated(bytes) : bytes;
    beginObject(number);
    write("<<" + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length " +
          QByteArray::number(data.size()) + ">>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void ObjectWriter::writeTrailer(int catalog, int info) {
    const qint64 xref = written_;
    // Size counts entry 0 along with the objects.
    const auto size = QByteArray::number(qulonglong(offsets_.size()));
    QByteArray table = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        char entry[24];
        // Each entry is exactly 20 bytes, as the table needs.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", (long long)offsets_[i]);
        table += entry;
    }
    table += "trailer\n<</Size " + size + " /Root " + reference(catalog) + " /Info " +
             reference(info) + ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
}

} // namespace talir::drawings::pdf
