#pragma once

// What the readers' fuzz targets hold true of whatever they read: a list
// refused says why, every row has its line, every rejected row its reason,
// and no more rows come than the bytes could hold.

#include "orders/openingreader.h"

#include <QIODevice>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace talir::fuzz {

[[noreturn]] inline void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// Reads the list on `device` to its end in the notation the `notation`
// byte picks (odd: Russian), failing on any broken promise.
inline void readListChecked(QIODevice& device, std::uint8_t notation, std::size_t size) {
    orders::OpeningReader reader(device);
    if (!reader.start()) {
        if (reader.error().isEmpty())
            fail("a list refused without a reason", {});
        return;
    }
    static const QLocale russian(QStringLiteral("ru_RU"));
    static const QLocale c = QLocale::c();
    const QLocale& locale = (notation & 1) ? russian : c;
    std::int64_t rows = 0;
    while (const auto row = reader.next(locale)) {
        if (row->opening.line <= 0)
            fail("a row without its line", row->opening.mark);
        if (row->rejected() && row->problem.isEmpty())
            fail("a rejected row without a reason", row->opening.mark);
        if (++rows > 1000000)
            fail("more rows than the bytes can hold", QString::number(size));
    }
}

} // namespace talir::fuzz
