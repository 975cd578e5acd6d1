/*
 * Builds the embedded fonts of a PDF file. Fonts::use finds or creates one Font per family, style
 * and weight, and rebuilds its sfnt file from the tables QRawFont gives, or from a built-in font
 * when those tables are missing. Font::code gives each painted glyph a byte in one of the font's
 * encodings, and Font::measure records its advance. Fonts::write runs after the text is painted:
 * it subsets each used font to the glyphs its encodings hold, writes a Type0 font with a byte CMap
 * and a ToUnicode CMap for each encoding, then writes the resource dictionary that names them.
 */
#include "pdffonts_p.h"

#include "pdfobjects_p.h"
#include "pdfsubset_p.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace talir::drawings::pdf {

QByteArray sfntFile(const QRawFont& raw, bool& trueType) {
    // The tags are in sorted order, as the sfnt table directory expects, and a table that QRawFont
    // cannot give is left out.
    static const char* const tags[] = {"BASE", "CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "cmap",
                                       "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx",
                                       "kern", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char* tag : tags) {
        const QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace_back(QByteArray(tag, 4), table);
    }
    const auto has = [&tables](const char* tag) {
        return std::any_of(tables.begin(), tables.end(),
                           [tag](const auto& t) { return t.first == QByteArray(tag, 4); });
    };
    // TrueType outlines need both glyf and loca, otherwise CFF outlines are needed; head, cmap and
    // hmtx are needed in either case, or no file is built.
    trueType = has("glyf") && has("loca");
    if (!(trueType || has("CFF ")) || !has("head") || !has("cmap") || !has("hmtx"))
        return {};
    const auto numTables = quint16(tables.size());
    // power is the largest power of two not above the table count and log2 is its exponent: with
    // 15 tables, power is 8 and log2 is 3, so the header gets searchRange 128, entrySelector 3 and
    // rangeShift 15*16-128 = 112.
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= numTables) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    const auto put16 = [&file](quint16 v) {
        file += char(v >> 8);
        file += char(v & 0xFF);
    };
    const auto put32 = [&file](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file += char((v >> shift) & 0xFF);
    };
    put32(trueType ? 0x00010000 : 0x4F54544F); // "OTTO"
    put16(numTables);
    put16(quint16(power * 16));
    put16(log2);
    put16(quint16(numTables * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte directory entry per table. Each
    // table is padded to a multiple of four so the next offset stays aligned, but the length
    // recorded is the unpadded one.
    quint32 offset = 12 + 16 * quint32(numTables);
    for (const auto& [tag, table] : tables) {
        // The checksum sums the padded table as big-endian 32-bit words, wrapping in quint32.
        quint32 sum = 0;
        QByteArray padded = table;
        padded.append((4 - padded.size() % 4) % 4, '\0');
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += qFromBigEndian<quint32>(padded.constData() + i);
        file += tag;
        put32(sum);
        put32(offset);
        put32(quint32(table.size()));
        offset += quint32(padded.size());
    }
    for (const auto& [tag, table] : tables) {
        file += table;
        file.append((4 - table.size() % 4) % 4, '\0');
    }
    return file;
}

// A glyph already coded keeps its first code, so a glyph met again under another character still
// shows the character first recorded. Otherwise the preferred byte is the character itself for
// printable ASCII and its Windows-1251 byte for the Cyrillic letters: U+042F gives 0xC0 + 0x1F =
// 0xDF, and U+0401 gives 0xA8.
GlyphCode Font::code(quint32 glyph, char32_t character) {
    const auto known = codes.constFind(glyph);
    if (known != codes.cend())
        return *known;
    int preferred = -1;
    if (character >= 0x20 && character < 0x7F)
        preferred = int(character);
    else if (character >= 0x410 && character <= 0x44F)
        preferred = 0xC0 + int(character - 0x410);
    else if (character == 0x401)
        preferred = 0xA8;
    else if (character == 0x451)
        preferred = 0xB8;
    const auto take = [&](int e, int c) {
        FontEncoding& encoding = encodings[std::size_t(e)];
        encoding.used.set(std::size_t(c));
        encoding.glyph[std::size_t(c)] = glyph;
        encoding.text[std::size_t(c)] = character;
        const GlyphCode result{e, uchar(c)};
        codes.insert(glyph, result);
        return result;
    };
    // The preferred byte is taken in the first encoding where it is still free.
    for (int e = 0; e < int(encodings.size()); ++e)
        if (preferred >= 0 && !encodings[std::size_t(e)].used.test(std::size_t(preferred)))
            return take(e, preferred);
    // Bytes no character prefers first; the byte 0 never.
    static const std::array<int, 255> order = [] {
        std::array<int, 255> bytes{};
        int n = 0;
        // 64 bytes from 0x80, then 127 from 0x01, then 64 from 0xC0: 255 in all, which fills the
        // array exactly.
        for (int c = 0x80; c < 0xC0; ++c)
            bytes[std::size_t(n++)] = c;
        for (int c = 1; c < 0x80; ++c)
            bytes[std::size_t(n++)] = c;
        for (int c = 0xC0; c < 0x100; ++c)
            bytes[std::size_t(n++)] = c;
        return bytes;
    }();
    // With no free preferred byte, the first free byte in this order is taken, from the first
    // encoding that has one, so full encodings are passed over.
    for (int e = 0; e < int(encodings.size()); ++e)
        for (const int c : order)
            if (!encodings[std::size_t(e)].used.test(std::size_t(c)))
                return take(e, c);
    // Reached when every encoding is full or none exists yet. The first encoding takes the font's
    // name and later ones add a suffix, so the second encoding of F1 is F1_2; because the new
    // encoding is empty, the preferred byte is free.
    FontEncoding next;
    next.name =
        encodings.empty() ? name : name + '_' + QByteArray::number(int(encodings.size()) + 1);
    encodings.push_back(next);
    return take(int(encodings.size()) - 1, preferred >= 0 ? preferred : order[0]);
}

// Only glyphs with no width yet are asked for. The raw font's pixel size is unitsPerEm, so
// advances come in font units and x * 1000 / unitsPerEm gives thousandths: 1229 units at 2048 per
// em rounds to 600. A glyph whose advance is missing gets 0.
void Font::measure(const QList<quint32>& glyphs) {
    QList<quint32> unknown;
    for (const quint32 glyph : glyphs)
        if (widths.find(glyph) == widths.end())
            unknown << glyph;
    if (unknown.isEmpty())
        return;
    const QList<QPointF> advances =
        raw.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < unknown.size(); ++i)
        widths[unknown[i]] = int(std::lround(advances.value(i).x() * 1000 / unitsPerEm));
}

namespace {

// The fonts built into the program (":/fonts"), for a system that reads
// the same font from a file a PDF cannot embed.
const QRawFont* builtInFont(const QRawFont& like) {
    // Loaded once, on the first call: every .otf and .ttf under :/fonts that opens and that
    // QRawFont reads as valid.
    static const std::vector<QRawFont> fonts = [] {
        std::vector<QRawFont> found;
        QDirIterator files(QStringLiteral(":/fonts"),
                           {QStringLiteral("*.otf"), QStringLiteral("*.ttf")});
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QRawFont raw(file.readAll(), 12);
            if (raw.isValid())
                found.push_back(raw);
        }
        return found;
    }();
    // The first font with the same family and style, and on the same side of DemiBold, is taken;
    // weights are told apart no further.
    for (const QRawFont& font : fonts) {
        if (font.familyName() == like.familyName() && font.style() == like.style() &&
            (font.weight() >= QFont::DemiBold) == (like.weight() >= QFont::DemiBold))
            return &font;
    }
    return nullptr;
}

QByteArray postScriptName(const QRawFont& raw) {
    QByteArray name;
    // Keeps the printable ASCII of family-style without spaces or the delimiters PDF names cannot
    // hold plainly: "Serif Mono" and "Bold" give "SerifMono-Bold".
    for (const QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
        if (c.unicode() > 32 && c.unicode() < 127 &&
            !QByteArray("()<>[]{}/%#").contains(char(c.unicode())))
            name += char(c.unicode());
    return name;
}

// Six capitals from the glyphs a subset holds.
QByteArray subsetTag(const std::vector<CharacterGlyph>& used) {
    // This is an MD5 of the glyph numbers, each followed by a space. Each of the digest's first
    // six bytes modulo 26 gives one letter, so the same glyphs in the same order always give the
    // same tag.
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const CharacterGlyph& each : used)
        hash.addData(QByteArray::number(each.glyph) + ' ');
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += char('A' + uchar(digest[i]) % 26);
    return tag;
}

} // namespace

FontUse Fonts::use(const QFont& font) {
    // Uses are cached by the QFont's key, so each distinct QFont is resolved once. The size is its
    // pixel size when that is set, and its point size otherwise.
    const QString key = font.key();
    auto known = uses_.constFind(key);
    if (known != uses_.cend())
        return *known;
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    QRawFont raw = QRawFont::fromFont(font);
    Font* embedded = nullptr;
    if (raw.isValid()) {
        // QFonts that QRawFont resolves to the same family, style name, weight and style share one
        // Font, and with it one file and one set of encodings.
        const QString fontKey = raw.familyName() + QLatin1Char('\n') + raw.styleName() +
                                QLatin1Char('\n') + QString::number(int(raw.weight())) +
                                QLatin1Char('\n') + QString::number(int(raw.style()));
        auto& slot = fonts_[fontKey];
        // A slot is filled once, even when no file can be built. A font that cannot be embedded is
        // therefore not tried again, and each of its uses gets a null font.
        if (!slot) {
            slot = std::make_unique<Font>();
            QByteArray file = sfntFile(raw, slot->trueType);
            if (file.isEmpty()) {
                // A font the system reads from a file without tables (a
                // Type 1 font): the same font built into the program.
                if (const QRawFont* builtIn = builtInFont(raw)) {
                    raw = *builtIn;
                    file = sfntFile(raw, slot->trueType);
                }
            }
            slot->file = file;
            slot->unitsPerEm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
            // Setting the pixel size to unitsPerEm makes the advances and metrics read from raw
            // come in font units.
            raw.setPixelSize(slot->unitsPerEm);
            slot->raw = raw;
            // fonts_ already holds the new slot here, so the first font is named F1 and the second
            // F2.
            slot->name = "F" + QByteArray::number(int(fonts_.size()));
            const QByteArray postScript = postScriptName(raw);
            slot->postScriptName = postScript.isEmpty() ? slot->name : postScript;
        }
        if (!slot->file.isEmpty())
            embedded = slot.get();
    }
    const FontUse use{embedded, size};
    uses_.insert(key, use);
    return use;
}

void Fonts::write(ObjectWriter& writer, int dictionary) {
    QByteArray names = "<<";
    for (auto& [key, font] : fonts_) {
        // A font whose glyphs were never coded has no encodings and is not written.
        if (!font || font->encodings.empty())
            continue;
        // The object numbers are reserved first so that the descriptor can refer to the file
        // before the file is written.
        const int descriptor = writer.newObject();
        const int file = writer.newObject();
        // Only the glyphs the pages use.
        std::vector<CharacterGlyph> used;
        for (const FontEncoding& encoding : font->encodings)
            for (int c = 0; c < 256; ++c)
                if (encoding.used.test(std::size_t(c)))
                    used.push_back({encoding.text[std::size_t(c)], encoding.glyph[std::size_t(c)]});
        const FontSubset subset = subsetFont(font->file, used);
        // A subset is named as PDF readers know one: six capitals of its
        // own before the font's name.
        QByteArray name = font->postScriptName;
        // A subset no smaller than the full font keeps the bare name, without a tag.
        if (subset.file.size() != font->file.size())
            name.prepend(subsetTag(used) + '+');
        // Converts font units to the thousandths of an em that PDF font metrics use.
        const double em = font->unitsPerEm;
        const auto thousandths = [em](double units) {
            return QByteArray::number(std::lround(units * 1000 / em));
        };
        const QByteArray head = font->raw.fontTable("head");
        QByteArray box = "[-200 -300 1200 1000]";
        // The head table holds xMin, yMin, xMax and yMax as signed 16-bit values at bytes 36 to
        // 43. A shorter table keeps the fixed fallback box.
        if (head.size() >= 44) {
            const auto at = [&head](int offset) {
                return double(qFromBigEndian<qint16>(head.constData() + offset));
            };
            box = '[' + thousandths(at(36)) + ' ' + thousandths(at(38)) + ' ' +
                  thousandths(at(40)) + ' ' + thousandths(at(42)) + ']';
        }
        const bool bold = font->raw.weight() >= QFont::DemiBold;
        // QRawFont gives the descent as a positive distance, so a minus sign is written before it.
        // A TrueType file goes in FontFile2 with its length as Length1, and a CFF file goes in
        // FontFile3 as OpenType.
        writer.writeObject(
            descriptor,
            "<</Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox " + box +
                " /ItalicAngle 0 /Ascent " + thousandths(font->raw.ascent()) + " /Descent -" +
                thousandths(font->raw.descent()) + " /CapHeight " +
                thousandths(font->raw.capHeight()) + " /StemV " + (bold ? "140" : "80") +
                (font->trueType ? " /FontFile2 " : " /FontFile3 ") + reference(file) + ">>");
        writer.writeStream(file,
                           font->trueType ? "/Length1 " + QByteArray::number(subset.file.size())
                                          : QByteArray("/Subtype /OpenType"),
                           subset.file);
        // Each encoding becomes its own Type0 font, named in the dictionary by the encoding's
        // name, and all of them share the descriptor and the subset file.
        for (const FontEncoding& encoding : font->encodings) {
            const int type0 = writer.newObject();
            names += '/' + encoding.name + ' ' + reference(type0) + ' ';
            writeEncoding(writer, *font, name, encoding, subset.renumbered, descriptor, type0);
        }
    }
    // The dictionary and the subsets hold only the glyphs coded before this call.
    writer.writeObject(dictionary, names + ">>");
}

// The font once more for the bytes of one encoding: a CMap from the bytes
// to the glyphs (the glyph's number is its CID), the glyphs' widths, and the
// characters they show, for copying and searching.
void Fonts::writeEncoding(ObjectWriter& writer, const Font& font, const QByteArray& name,
                          const FontEncoding& encoding,
                          const std::map<quint32, quint32>& renumbered, int descriptor, int type0) {
    // The glyph's number in the font file embedded.
    const auto embedded = [&renumbered](quint32 glyph) {
        // A glyph the subset did not renumber keeps its number.
        const auto found = renumbered.find(glyph);
        return found == renumbered.end() ? glyph : found->second;
    };
    const int cid = writer.newObject();
    const int cmap = writer.newObject();
    const int toUnicode = writer.newObject();
    const QByteArray cmapName = "Talir-" + encoding.name;
    const QByteArray system = "<</Registry (Adobe) /Ordering (Identity) /Supplement 0>>";
    writer.writeObject(type0, "<</Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                                  reference(cmap) + " /DescendantFonts [" + reference(cid) +
                                  "] /ToUnicode " + reference(toUnicode) + ">>");
    // Widths are keyed by the embedded number, so the map sorts them for the W array, which is
    // written as "cid [width]" for each glyph; a glyph never measured gets width 0.
    std::map<quint32, int> widths;
    std::vector<int> codes;
    for (int c = 0; c < 256; ++c)
        if (encoding.used.test(std::size_t(c))) {
            codes.push_back(c);
            const quint32 glyph = encoding.glyph[std::size_t(c)];
            const auto width = font.widths.find(glyph);
            widths[embedded(glyph)] = width == font.widths.end() ? 0 : width->second;
        }
    QByteArray w = "[";
    for (const auto& [glyph, width] : widths)
        w += QByteArray::number(glyph) + " [" + QByteArray::number(width) + "] ";
    w += ']';
    // For TrueType the CID is the glyph's number in the embedded file, which is why the
    // CIDToGIDMap is Identity.
    writer.writeObject(cid, "<</Type /Font /Subtype /" +
                                QByteArray(font.trueType ? "CIDFontType2" : "CIDFontType0") +
                                " /BaseFont /" + name + " /CIDSystemInfo " + system +
                                " /FontDescriptor " + reference(descriptor) + " /W " + w +
                                (font.trueType ? " /CIDToGIDMap /Identity" : "") + ">>");
    const QByteArray start = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
    // Codes are single bytes, 00 to FF, in both CMaps.
    const QByteArray space = "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    QByteArray bytes = start + "/CIDSystemInfo " + system + " def\n/CMapName /" + cmapName +
                       " def\n/CMapType 1 def\n" + space;
    QByteArray unicode = start +
                         "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                         "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n" +
                         space;
    static const char digits[] = "0123456789ABCDEF";
    // Gives two uppercase hex digits in angle brackets: byte 0xDF gives <DF>.
    const auto hex2 = [](int c) {
        const char text[] = {'<', digits[c >> 4], digits[c & 15], '>'};
        return QByteArray(text, 4);
    };
    // Each CMap block holds at most 100 entries, so the codes are written in runs: 230 codes give
    // blocks of 100, 100 and 30.
    for (std::size_t from = 0; from < codes.size(); from += 100) {
        const std::size_t count = std::min<std::size_t>(100, codes.size() - from);
        bytes += QByteArray::number(qulonglong(count)) + " begincidchar\n";
        unicode += QByteArray::number(qulonglong(count)) + " beginbfchar\n";
        for (std::size_t i = from; i < from + count; ++i) {
            const auto c = std::size_t(codes[i]);
            bytes += hex2(codes[i]) + ' ' + QByteArray::number(embedded(encoding.glyph[c])) + '\n';
            unicode += hex2(codes[i]) + " <";
            const char32_t character = encoding.text[c];
            // The character is written as UTF-16 units, so a character above U+FFFF is written as
            // two units.
            for (const QChar unit : QString::fromUcs4(&character, 1))
                appendHex4(unicode, unit.unicode());
            unicode += ">\n";
        }
        bytes += "endcidchar\n";
        unicode += "endbfchar\n";
    }
    const QByteArray tail = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writer.writeStream(cmap, "/Type /CMap /CMapName /" + cmapName + " /CIDSystemInfo " + system,
                       bytes + tail);
    writer.writeStream(toUnicode, {}, unicode + tail);
}

} // namespace talir::drawings::pdf
