#pragma once

// What the PDF engine says it could not draw (the logging category
// "talir.drawings.pdf"), caught for a test to fail on: a painting the engine
// drew other than asked. Passed on to the test's log as well.

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace pdfwarnings {

inline QStringList& caught() {
    static QStringList messages;
    return messages;
}

inline QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strcmp(context.category, "talir.drawings.pdf") == 0)
        caught() << message;
    if (previous())
        previous()(type, context, message);
}

// Forgets what was caught; installs the handler the first time (after
// QtTest has installed its own, which it then passes messages on to).
inline void clear() {
    static const bool installed = [] {
        previous() = qInstallMessageHandler(handle);
        return true;
    }();
    Q_UNUSED(installed);
    caught().clear();
}

inline bool none() {
    return caught().isEmpty();
}

inline QString all() {
    return caught().join(QLatin1Char('\n'));
}

} // namespace pdfwarnings
