/*
 * Matches the names a user's list may use against the fields and grille types the program knows.
 * Both go through folded(), which makes texts equal when they differ only in case, blanks, kind of
 * dash, or Cyrillic and Latin letters that look alike. listFieldNamed first strips a unit from a
 * column title. grilleTypeNamed tries each calculation window's own name, then the type names
 * built from it.
 */
#include "listnames.h"

#include "calculators/calculator.h"
#include "coretext.h"
#include "orderlisttexts.h"

#include <array>
#include <utility>

namespace talir::orders {
namespace {

// Lower case, Cyrillic letters that look like Latin ones made Latin, every
// kind of dash a hyphen, runs of blanks one blank.
QString folded(const QString& text) {
    // The strings are aligned by position: the Cyrillic letter at index i becomes the Latin letter
    // at the same index, so "в" becomes "b" and "н" becomes "h".
    static const QString cyrillic = QStringLiteral("авсекмнорстухё");
    static const QString latin = QStringLiteral("abcekmhopctyxe");
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (QChar c : text.trimmed().toLower()) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        // A blank is written only before a following non-blank, so a run of blanks leaves one.
        if (blank && !out.isEmpty())
            out += QLatin1Char(' ');
        blank = false;
        if (const qsizetype i = cyrillic.indexOf(c); i >= 0)
            c = latin[i];
        else if (c.unicode() >= 0x2010 && c.unicode() <= 0x2015)
            c = QLatin1Char('-');
        out += c;
    }
    return out;
}

} // namespace

std::optional<ListField> listFieldNamed(const QString& header) {
    // The name without its unit: "A (L), мм" -> "A".
    QString name = header.section(QLatin1Char(','), 0, 0);
    // Worked: "A (L), мм" keeps "A (L)" before the comma, loses "(L)", and folds to "a", which is
    // ListField::A. Only the first pair of each bracket kind is removed; an unclosed bracket takes
    // the rest of the name.
    for (const auto& [open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
        const qsizetype start = name.indexOf(QChar(open));
        if (start >= 0) {
            const qsizetype end = name.indexOf(QChar(close), start);
            name.remove(start, end < 0 ? name.size() - start : end - start + 1);
        }
    }
    static const std::array<std::pair<const char*, ListField>, 12> kNames{{
        {"mark", ListField::Mark},
        {"марка", ListField::Mark},
        {"window", ListField::Window},
        {"тип", ListField::Window},
        {"a", ListField::A},
        {"l", ListField::A},
        {"b", ListField::B},
        {"q", ListField::Q},
        {"sub", ListField::Sub},
        {"подтип", ListField::Sub},
        {"марка проема", ListField::Mark},
        {"тип решетки", ListField::Window},
    }};
    const QString key = folded(name);
    // The aliases are folded too, so a Cyrillic "В" in a header meets the Latin "b".
    for (const auto& [alias, field] : kNames)
        if (key == folded(QString::fromUtf8(alias)))
            return field;
    return std::nullopt;
}

std::optional<GrilleType> grilleTypeNamed(const QString& text) {
    const QString trimmed = text.trimmed();
    const QString key = folded(trimmed);
    for (const std::string& name : calculators::calculationWindowNames()) {
        const QString window = toQString(name);
        // The first window in the calculators' order that matches wins. Here the bare window name
        // is compared without folding, only case-insensitively.
        if (trimmed.compare(window, Qt::CaseInsensitive) == 0)
            return GrilleType{window, {}};
        Opening opening;
        opening.window = window;
        const QString plain = typeName(opening);
        if (key == folded(plain))
            return GrilleType{window, {}};
        opening.sub = QStringLiteral("1");
        const QString sub = typeName(opening);
        // The subtype form is tried only when its type name differs from the plain one, so a
        // window whose name ignores the subtype never matches as "1".
        if (sub != plain && key == folded(sub))
            return GrilleType{window, QStringLiteral("1")};
    }
    return std::nullopt;
}

} // namespace talir::orders
