#pragma once

// The fonts of a PDF file: each embedded once as the sfnt file the font
// engine loaded, its glyphs reached through one-byte encodings of up to 256
// glyphs (a CMap from the bytes to the glyphs, another to the characters
// for copying and searching). Private to the PDF engine and its tests.

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <vector>

namespace talir::drawings::pdf {

class ObjectWriter;

// The whole font file from the font's tables (whatever file or resource it
// came from); empty when the font has no tables a PDF can embed.
QByteArray sfntFile(const QRawFont& raw, bool& trueType);

// A glyph as the pages write it: which encoding, which byte.
struct GlyphCode {
    int encoding = 0;
    uchar byte = 0;
};

// Up to 256 glyphs of a font, each written as one byte on the pages: the
// characters of ASCII as themselves, Cyrillic where Windows-1251 has it, so
// the pages' text compresses like plain text.
struct FontEncoding {
    QByteArray name; // the resource's name on the pages, "F1", "F1_2"
    std::array<quint32, 256> glyph{};
    std::array<char32_t, 256> text{};
    std::bitset<256> used;
};

// A font as the file carries it: embedded once, with the glyphs used.
struct Font {
    QRawFont raw;    // at its design size: advances in font units
    QByteArray file; // empty when the font cannot be embedded
    bool trueType = false;
    QByteArray name;
    QByteArray postScriptName;
    double unitsPerEm = 1000;
    std::map<quint32, int> widths; // glyph: advance in thousandths of the size
    std::vector<FontEncoding> encodings;
    QHash<quint32, GlyphCode> codes;

    GlyphCode code(quint32 glyph, char32_t character);
    // Remembers the advances of glyphs not seen before.
    void measure(const QList<quint32>& glyphs);
};

struct FontUse {
    Font* font = nullptr; // null when the font cannot be embedded
    double size = 0;      // pixels of the painter's coordinates
};

// The fonts of one file, found by the QFont a painter names.
class Fonts {
public:
    FontUse use(const QFont& font);
    // Every font used and `dictionary`, the resource dictionary naming
    // them, which pages and forms refer to.
    void write(ObjectWriter& writer, int dictionary);

private:
    void writeEncoding(ObjectWriter& writer, const Font& font, const QByteArray& name,
                       const FontEncoding& encoding, const std::map<quint32, quint32>& renumbered,
                       int descriptor, int type0);

    std::map<QString, std::unique_ptr<Font>> fonts_;
    QHash<QString, FontUse> uses_;
};

} // namespace talir::drawings::pdf
