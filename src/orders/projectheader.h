#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace talir::orders {

// What a project says about itself at the top of the order window and on
// every page of its documents: the building (Объект), the customer
// (Заказчик), the order or offer number (Номер), the date as the user
// writes it (Дата), the engineer who prepared it (Исполнитель) and a free
// note (Примечание). All are texts as typed; any may be empty.
struct ProjectHeader {
    QString object;
    QString customer;
    QString number;
    QString date;
    QString engineer;
    QString note;

    bool isEmpty() const {
        return object.isEmpty() && customer.isEmpty() && number.isEmpty() && date.isEmpty() &&
               engineer.isEmpty() && note.isEmpty();
    }
    bool operator==(const ProjectHeader&) const = default;
};

// The header's fields in the order the order window and the documents show
// them, each with its caption.
struct ProjectHeaderField {
    const char* caption; // UTF-8
    QString ProjectHeader::*text;
};
inline constexpr std::array<ProjectHeaderField, 6> kProjectHeaderFields = {{
    {.caption = "Объект", .text = &ProjectHeader::object},
    {.caption = "Заказчик", .text = &ProjectHeader::customer},
    {.caption = "Номер", .text = &ProjectHeader::number},
    {.caption = "Дата", .text = &ProjectHeader::date},
    {.caption = "Исполнитель", .text = &ProjectHeader::engineer},
    {.caption = "Примечание", .text = &ProjectHeader::note},
}};

// The day a header's date text names, written as people here write a date
// ("13.12.2026", "3.1.2026") or as ISO 8601 ("2026-12-13"); an invalid date
// for any other text ("декабрь 2026", "13.12.26").
inline QDate projectDate(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"})
        if (const QDate date = QDate::fromString(trimmed, QString::fromLatin1(format));
            date.isValid())
            return date;
    return {};
}

} // namespace talir::orders
