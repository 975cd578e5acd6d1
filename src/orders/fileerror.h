#pragma once

#include <QFileDevice>
#include <QString>

// Why a file could not be read or written, in Russian words a user
// understands, from the system's reason: "на диске нет места".
namespace talir::orders {

// The reason of an errno value; the system's own text for one not named here.
QString systemReason(int errnum);

// The reason of a file's last failure: the errno of the failed call when
// it names one, else what Qt says.
QString fileErrorText(const QFileDevice& file, int errnum);
QString fileErrorText(const QFileDevice& file);

} // namespace talir::orders
