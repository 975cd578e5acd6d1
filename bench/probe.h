#pragma once

// Started by the benchmark: once the first window has been painted, print
// the peak resident memory and quit.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace probe {

inline void report() {
    QFile status(QStringLiteral("/proc/self/status"));
    long peakKb = -1;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    // TALIR_PROBE_SMAPS=FILE keeps the memory map of that moment: which
    // libraries, fonts and heap make up the peak.
    if (const QString keep = qEnvironmentVariable("TALIR_PROBE_SMAPS"); !keep.isEmpty()) {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copy(keep);
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
    }
    std::printf("shown %ld\n", peakKb);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// A window is painted while its first expose is handled; the report waits
// until that handling is over. (A timer started right after show() fires
// before the window system has even exposed the window.)
class FirstExpose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Expose) {
            if (const auto* window = qobject_cast<QWindow*>(watched);
                window && window->isExposed()) {
                seen_ = true;
                QTimer::singleShot(0, &report);
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace probe

inline void reportWhenShown() {
    QCoreApplication::instance()->installEventFilter(
        new probe::FirstExpose(QCoreApplication::instance()));
}
