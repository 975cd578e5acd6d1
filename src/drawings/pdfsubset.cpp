#include "pdfsubset_p.h"

// The one place the build's choice shows: without HarfBuzz's subsetter
// (found by CMake) fonts are embedded whole.
#ifdef TALIR_FONT_SUBSETTING
#include <hb-subset.h>
#include <hb.h>
#endif

namespace talir::drawings::pdf {

#ifdef TALIR_FONT_SUBSETTING

namespace {

QByteArray bytesOf(hb_face_t* face) {
    hb_blob_t* blob = hb_face_reference_blob(face);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray bytes = data && length > 0 ? QByteArray(data, qsizetype(length)) : QByteArray();
    hb_blob_destroy(blob);
    return bytes;
}

// The subset of `face`, its glyphs numbered anew or keeping their numbers;
// null when HarfBuzz refuses.
hb_face_t* subsetOf(hb_face_t* face, const std::vector<CharacterGlyph>& used, bool keepNumbers) {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return nullptr;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_t* characters = hb_subset_input_unicode_set(input);
    hb_set_add(glyphs, 0);
    for (const CharacterGlyph& each : used) {
        hb_set_add(glyphs, each.glyph);
        hb_set_add(characters, each.character);
    }
    // Layout and hinting a PDF viewer does not use.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING |
                                         (keepNumbers ? HB_SUBSET_FLAGS_RETAIN_GIDS : 0));
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag :
         {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
          HB_TAG('B', 'A', 'S', 'E'), HB_TAG('k', 'e', 'r', 'n')})
        hb_set_add(drop, tag);
    hb_face_t* subset = hb_subset_or_fail(face, input);
    hb_subset_input_destroy(input);
    return subset;
}

// The new numbers, read from the subset's own character map: each glyph
// the pages use is the glyph of its character.
bool renumber(hb_face_t* subset, const std::vector<CharacterGlyph>& used,
              std::map<quint32, quint32>& numbers) {
    hb_font_t* font = hb_font_create(subset);
    bool found = true;
    for (const CharacterGlyph& each : used) {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(font, each.character, &glyph)) {
            found = false;
            break;
        }
        const auto [at, inserted] = numbers.emplace(each.glyph, glyph);
        if (!inserted && at->second != glyph) {
            found = false;
            break;
        }
    }
    hb_font_destroy(font);
    return found;
}

} // namespace

bool subsettingFonts() {
    return true;
}

FontSubset subsetFont(const QByteArray& font, const std::vector<CharacterGlyph>& used) {
    hb_blob_t* blob = hb_blob_create(font.constData(), static_cast<unsigned>(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    FontSubset result{font, {}};
    if (hb_face_t* compact = subsetOf(face, used, false)) {
        std::map<quint32, quint32> numbers;
        const QByteArray bytes = bytesOf(compact);
        if (!bytes.isEmpty() && renumber(compact, used, numbers))
            result = {bytes, std::move(numbers)};
        hb_face_destroy(compact);
    }
    if (result.renumbered.empty() && !used.empty()) {
        // Glyphs the character map does not lead to: a subset that keeps
        // their numbers.
        if (hb_face_t* kept = subsetOf(face, used, true)) {
            const QByteArray bytes = bytesOf(kept);
            if (!bytes.isEmpty())
                result.file = bytes;
            hb_face_destroy(kept);
        }
    }
    hb_face_destroy(face);
    return result;
}

#else

bool subsettingFonts() {
    return false;
}

FontSubset subsetFont(const QByteArray& font, const std::vector<CharacterGlyph>&) {
    return {font, {}};
}

#endif

} // namespace talir::drawings::pdf
