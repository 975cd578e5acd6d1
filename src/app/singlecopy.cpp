#include "singlecopy.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace talir::app {
namespace {

// A copy busy with a long document still answers between its steps.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 10000;
// What a later start may send: paths, not a flood.
constexpr qint64 kMostMessage = 1 << 20;
constexpr char kTaken = '+';

QString userName() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QDir::homePath();
}

} // namespace

QString copyServerName() {
    // The data folder names the copy: two copies on one data folder would
    // hold each other's projects; different users never share one.
    const QByteArray who = (userName() + QLatin1Char('\n') +
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .toUtf8();
    return QStringLiteral("talir-") +
           QString::fromLatin1(
               QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(24));
}

bool handOver(const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(copyServerName());
    if (!socket.waitForConnected(kConnectMs))
        return false;
    // Paths as UTF-8, apart by a zero byte, which no path holds.
    QDataStream stream(&socket);
    stream << files.join(QChar(0)).toUtf8();
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

CopyServer::CopyServer(Receiver received, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), received_(std::move(received)) {
    // Only this user may hand files to this copy.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CopyServer::accept);
}

bool CopyServer::listen() {
    const QString name = copyServerName();
    // Listening would take the name from a copy that answers on it (a
    // socket with access options is put in place by a rename), so ask first.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kConnectMs))
        return false;
    if (server_->listen(name))
        return true;
    // A name that nobody answers on is what a copy that died left.
    if (server_->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void CopyServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream stream(socket);
            stream.startTransaction();
            qint64 size = 0;
            {
                // The length comes first: a bad one is refused before it
                // is read.
                QDataStream peek(socket->peek(4));
                quint32 length = 0;
                peek >> length;
                // All ones is the stream's empty (null) array.
                if (peek.status() == QDataStream::Ok && length != 0xFFFFFFFFu)
                    size = length;
            }
            if (size > kMostMessage) {
                socket->abort();
                return;
            }
            QByteArray message;
            stream >> message;
            if (!stream.commitTransaction())
                return; // the rest is still on its way
            QStringList files = QString::fromUtf8(message).split(QChar(0));
            files.removeAll(QString());
            // The sender is answered first, and the files opened once the
            // socket is done with: opening may ask the user something, and
            // the sender would wait for that.
            socket->putChar(kTaken);
            socket->disconnectFromServer();
            QMetaObject::invokeMethod(
                this, [this, files] { received_(files); }, Qt::QueuedConnection);
        });
    }
}

} // namespace talir::app
