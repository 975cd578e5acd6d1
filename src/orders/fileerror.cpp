#include "fileerror.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace talir::orders {

QString systemReason(int errnum) {
    static const std::pair<int, const char*> kReasons[] = {
        {ENOSPC, "на диске нет места"},
#ifdef EDQUOT
        {EDQUOT, "превышена дисковая квота"},
#endif
        {EACCES, "нет прав доступа"},
        {EPERM, "операция не разрешена"},
        {ENOENT, "нет такого файла или папки"},
        {ENOTDIR, "в пути есть файл там, где должна быть папка"},
        {EISDIR, "это папка, а не файл"},
        {EROFS, "диск доступен только для чтения"},
        {EIO, "ошибка ввода-вывода на диске"},
        {ENAMETOOLONG, "слишком длинное имя файла"},
        {EEXIST, "файл уже существует"},
        {EMFILE, "открыто слишком много файлов"},
        {EFBIG, "файл слишком велик"},
        {EBUSY, "файл занят другой программой"},
    };
    for (const auto& [value, reason] : kReasons)
        if (value == errnum)
            return QString::fromUtf8(reason);
    return QString::fromLocal8Bit(std::strerror(errnum));
}

QString fileErrorText(const QFileDevice& file, int errnum) {
    if (errnum != 0)
        return systemReason(errnum);
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("неизвестная ошибка");
    return file.errorString();
}

QString fileErrorText(const QFileDevice& file) {
    return fileErrorText(file, errno);
}

} // namespace talir::orders
