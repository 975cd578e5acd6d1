#pragma once

// Shared by the order window's tests: the window, its named parts, and
// openings calculated as the window's own would be.

#include "guitest.h"

#include "orders/opening.h"
#include "orderwin/zakazwindow.h"

namespace zakaztest {

inline const QString kZakaz = QStringLiteral("Zakaz");

inline talir::orders::OpeningRow opening(const char* window, const char* a, const char* b,
                                         const char* q, const char* mark = "") {
    return talir::orders::calculate({.line = 0,
                                     .mark = QString::fromUtf8(mark),
                                     .window = QString::fromLatin1(window),
                                     .a = QString::fromLatin1(a),
                                     .b = QString::fromLatin1(b),
                                     .q = QString::fromLatin1(q),
                                     .sub = {}},
                                    QLocale::c());
}

inline talir::app::ZakazWindow* zakaz() {
    return guitest::registry().windowAs<talir::app::ZakazWindow>(kZakaz);
}

template <typename T = QWidget> T* part(const char* name) {
    return guitest::childOf<T>(kZakaz, name);
}

} // namespace zakaztest
