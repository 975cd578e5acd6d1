#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace talir::app {

// One running copy per user: a second start hands what it was given to the
// copy already running and ends, so that a user never meets their own
// project held read-only by themselves.

// The local socket's name: one per user and data folder (after setIdentity()).
QString copyServerName();

// Hands the files (none: "come to the front") to a running copy; true when
// it took them, false when no copy runs or it did not answer in time.
bool handOver(const QStringList& files);

// The running copy's end: hands every list of files that a later start
// sends to `received`. A socket left behind by a copy that died is taken
// over.
class CopyServer : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QStringList& files)>;
    explicit CopyServer(Receiver received, QObject* parent = nullptr);

    // False when another live copy holds the name.
    bool listen();

private:
    void accept();

    QLocalServer* server_;
    Receiver received_;
};

} // namespace talir::app
