// libFuzzer target of the project reader: whatever a `.talir` file holds
// (a damaged save, a newer version, a hand-edited or hostile text) ends in
// a project with every unreadable opening named, or an error with a reason;
// never in a crash, a sanitizer report, a hang or unbounded memory.

#include "listcheck.h"
#include "orders/projectjson.h"

using talir::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QLocale russian(QStringLiteral("ru_RU"));
    const QLocale& locale = size > 0 && (data[size - 1] & 1) ? russian : QLocale::c();
    const talir::orders::ProjectFile project = talir::orders::readProjectJson(text, locale);
    if (!project.ok()) {
        if (!project.rows.empty() || !project.skipped.isEmpty())
            fail("openings kept from a file that is no project", project.error);
        return 0;
    }
    for (const talir::orders::OpeningRow& row : project.rows)
        if (row.rejected() && row.problem.isEmpty())
            fail("an opening refused without a reason", row.opening.mark);
    if (project.rows.size() > size)
        fail("more openings than the bytes can hold", QString::number(size));
    return 0;
}
