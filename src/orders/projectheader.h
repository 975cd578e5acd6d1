#pragma once

#include <QString>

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

} // namespace talir::orders
