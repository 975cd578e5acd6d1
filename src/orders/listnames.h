#pragma once

#include <QString>

#include <optional>

// The names a list of openings may use: for its columns, in Russian as the
// order list shows them or as the batch writes them, and for the grille
// types, as the type list writes them or as window names.
namespace talir::orders {

enum class ListField { Mark, Window, A, B, Q, Sub };

// "Марка", "mark", "A (L), мм", "В, мм" (a Cyrillic В), "Q [м3/ч]", "Подтип":
// without regard to case, units after a comma or in brackets, and the
// Latin and Cyrillic letters that look alike.
std::optional<ListField> listFieldNamed(const QString& header);

struct GrilleType {
    QString window; // "PTF"
    QString sub;    // "1" for ПТ-Ф1 and ПТ-Ж1, else empty
};

// "ПТ-Д5", "пт-д6 с сеткой", "ПТ-Ф1", "PTD5", "ptd6set"; nothing for a text
// that names no type.
std::optional<GrilleType> grilleTypeNamed(const QString& text);

} // namespace talir::orders
