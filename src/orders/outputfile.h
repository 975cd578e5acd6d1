#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace talir::orders {

// A file the user named to be written. A regular file (or a new one) is
// written beside its place and renamed over it only when whole (QSaveFile),
// so a failure leaves the old file as it was. A character device or a pipe
// (/dev/null, /dev/stdout, a FIFO, NUL) is written straight, as the user
// asked: it is never replaced by a file. A folder or anything else is
// refused before a byte is written. Every reason is in Russian.
class OutputFile {
public:
    enum class Streams { Allowed, Refused };
    explicit OutputFile(const QString& path, Streams streams = Streams::Allowed);

    bool open(QString& reason);
    QIODevice& device();
    // Written as it goes, with nothing to commit: a device or a pipe.
    bool straight() const { return straight_; }
    bool write(const QByteArray& bytes, QString& reason);
    bool commit(QString& reason);
    void cancel();
    // Why the last write through device() failed.
    QString failure() const;
    QString path() const { return path_; }

private:
    QString path_;
    Streams streams_;
    bool straight_ = false;
    QSaveFile whole_;
    QFile stream_;
};

// Why `path` cannot be written to, before trying; empty where it may be.
QString outputRefusal(const QString& path, OutputFile::Streams streams);

} // namespace talir::orders
