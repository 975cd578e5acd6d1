// A build without local sockets (QtNetwork): no copy is found running and
// none listens, so every start is a copy of its own.
#include "singlecopy.h"

namespace talir::app {

QString copyServerName() {
    return {};
}

bool handOver(const QStringList&) {
    return false;
}

CopyServer::CopyServer(Receiver received, QObject* parent)
    : QObject(parent), server_(nullptr), received_(std::move(received)) {}

bool CopyServer::listen() {
    return false;
}

void CopyServer::accept() {}

} // namespace talir::app
