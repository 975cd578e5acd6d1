/*
 * Turns a failed file operation into a Russian reason for the user. An errno value is looked up in
 * a fixed table. When the call left errno at zero, the kind of failure that Qt recorded on the
 * file is named instead. The one-argument fileErrorText reads errno as it stands at the call, so
 * it belongs right after the failed operation, with errno set to 0 before it, as the openers in
 * inputfile.cpp do.
 */
#include "fileerror.h"

#include <cerrno>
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
        {EPIPE, "читающая программа закрыла канал"},
        {ENXIO, "у канала или устройства нет другой стороны"},
        {ENODEV, "нет такого устройства"},
        {EINVAL, "система не принимает такой путь или такую запись"},
        {ETXTBSY, "файл занят: его выполняет система"},
        {ELOOP, "ссылки в пути ведут по кругу"},
        {EAGAIN, "устройство временно недоступно"},
        {EINTR, "запись прервана"},
    };
    // A linear search of a short table: the first pair with the same value gives the text. A
    // number not in the table comes back inside a generic text, so the user still sees it.
    for (const auto& [value, reason] : kReasons)
        if (value == errnum)
            return QString::fromUtf8(reason);
    // The C library's own texts are English here: the number is what a
    // helper can look up.
    return QStringLiteral("системная ошибка %1").arg(errnum);
}

QString fileErrorText(const QFileDevice& file, int errnum) {
    // A nonzero errno wins over Qt's kind of failure, whatever that kind says.
    if (errnum != 0)
        return systemReason(errnum);
    // Qt's own texts are English: its kind of failure is told instead.
    switch (file.error()) {
    case QFileDevice::NoError:
        return QStringLiteral("неизвестная ошибка");
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
        return QStringLiteral("ошибка записи");
    // Qt's resource and permission failures reuse the table's texts for a full disk and for
    // missing rights.
    case QFileDevice::ResourceError:
        return systemReason(ENOSPC);
    case QFileDevice::PermissionsError:
        return systemReason(EACCES);
    case QFileDevice::OpenError:
        return QStringLiteral("файл не открывается");
    case QFileDevice::RenameError:
        return QStringLiteral("готовый файл не удалось поставить на место прежнего");
    default:
        return QStringLiteral("ошибка файла");
    }
}

QString fileErrorText(const QFileDevice& file) {
    return fileErrorText(file, errno);
}

} // namespace talir::orders
