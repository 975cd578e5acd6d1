/*
 * Opens a path the user named for writing. Regular and new files go through QSaveFile and are
 * renamed into place only on commit. Character devices and pipes are written directly through
 * QFile when streams are allowed. Other kinds are refused before opening. straight_, set in open,
 * picks which of the two members every later call uses, so open must come first.
 */
#include "outputfile.h"

#include "fileerror.h"
#include "platform/files.h"

#include <cerrno>

namespace talir::orders {

using platform::NodeKind;

// A missing or regular path may be written. A directory gets the system's text for EISDIR. A
// device or pipe passes only when streams are allowed. Sockets and block devices are always
// refused.
QString outputRefusal(const QString& path, OutputFile::Streams streams) {
    switch (platform::nodeAt(path).kind) {
    case NodeKind::Missing:
    case NodeKind::Regular:
        return {};
    case NodeKind::Directory:
        return systemReason(EISDIR);
    case NodeKind::CharacterDevice:
    case NodeKind::Fifo:
        if (streams == OutputFile::Streams::Allowed)
            return {};
        return QStringLiteral("это устройство или канал, а не файл");
    case NodeKind::Other:
        break;
    }
    return QStringLiteral("это не файл, а сокет или дисковое устройство: в него программа не "
                          "пишет");
}

// Both file objects are built on the path, but only the one open chooses is ever opened.
OutputFile::OutputFile(const QString& path, Streams streams)
    : path_(path), streams_(streams), whole_(path), stream_(path) {}

bool OutputFile::open(QString& reason) {
    reason = outputRefusal(path_, streams_);
    if (!reason.isEmpty())
        return false;
    const NodeKind kind = platform::nodeAt(path_).kind;
    straight_ = kind == NodeKind::CharacterDevice || kind == NodeKind::Fifo;
    QFileDevice& file = straight_ ? static_cast<QFileDevice&>(stream_) : whole_;
    // errno is cleared so that a value left over from earlier calls is not taken as this open's
    // cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = fileErrorText(file);
        return false;
    }
    return true;
}

QIODevice& OutputFile::device() {
    return straight_ ? static_cast<QIODevice&>(stream_) : whole_;
}

bool OutputFile::write(const QByteArray& bytes, QString& reason) {
    errno = 0;
    if (device().write(bytes) == bytes.size())
        return true;
    // errno is copied at once, before building the error text can change it.
    const int errnum = errno;
    reason = fileErrorText(straight_ ? static_cast<QFileDevice&>(stream_) : whole_, errnum);
    return false;
}

bool OutputFile::commit(QString& reason) {
    errno = 0;
    if (straight_) {
        // A full device or a closed pipe shows only when the rest is flushed.
        if (stream_.flush()) {
            stream_.close();
            return true;
        }
        reason = fileErrorText(stream_, errno);
        return false;
    }
    // For a regular file nothing reaches the path until this rename; a failed commit leaves the
    // old file.
    if (whole_.commit())
        return true;
    reason = fileErrorText(whole_, errno);
    return false;
}

QString OutputFile::failure() const {
    return fileErrorText(straight_ ? static_cast<const QFileDevice&>(stream_) : whole_);
}

// whole_ is cancelled only when open got as far as opening it; a refused path has nothing to
// discard.
void OutputFile::cancel() {
    if (straight_)
        stream_.close();
    else if (whole_.isOpen())
        whole_.cancelWriting();
}

} // namespace talir::orders
