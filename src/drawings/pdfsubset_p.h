#pragma once

// A font file cut down to the glyphs a document uses: HarfBuzz's
// subsetter, where the build has found it. The pages name glyphs through
// codes whose CMaps are written after the subset, so the glyphs may be
// numbered anew. Private to the PDF engine and its tests.

#include <QByteArray>

#include <map>
#include <vector>

namespace talir::drawings::pdf {

// A character the pages show and the glyph the font has for it.
struct CharacterGlyph {
    char32_t character = 0;
    quint32 glyph = 0;
};

struct FontSubset {
    QByteArray file;
    // The glyphs' numbers in `file`, by their numbers in the whole font;
    // empty when they kept their numbers (or the font is whole).
    std::map<quint32, quint32> renumbered;
};

// Whether this build subsets fonts.
bool subsettingFonts();

// The sfnt file `font` with only the glyphs of `used` (and the glyph 0);
// the whole file when it cannot be subset.
FontSubset subsetFont(const QByteArray& font, const std::vector<CharacterGlyph>& used);

} // namespace talir::drawings::pdf
