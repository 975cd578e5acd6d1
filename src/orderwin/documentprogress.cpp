#include "documentprogress.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryFile>

namespace talir::app {
namespace {

// How often the window's events are handled while pages are painted.
constexpr qint64 kEventsEveryMs = 40;
// Shown only for work that looks like lasting longer than this.
constexpr int kShownAfterMs = 1000;

} // namespace

DocumentProgress::DocumentProgress(QWidget* parent, const QString& label)
    : dialog_(new QProgressDialog(label, QStringLiteral("Отменить"), 0, 0, parent)) {
    dialog_->setObjectName(QStringLiteral("dlgProgress"));
    dialog_->setWindowTitle(QStringLiteral("ЗАКАЗ"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(kShownAfterMs);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
    sinceEvents_.start();
}

DocumentProgress::~DocumentProgress() {
    delete dialog_.data();
}

drawings::Progress DocumentProgress::callback() {
    return [this](int done, int total) { return report(done, total); };
}

bool DocumentProgress::report(int done, int total) {
    if (!dialog_ || cancelled_)
        return false;
    // The last step is shown at once; a total of 0 is work of unknown length.
    if (sinceEvents_.elapsed() >= kEventsEveryMs || (done == total && total > 0)) {
        if (dialog_->maximum() != total)
            dialog_->setMaximum(total);
        // A window-modal dialog handles the pending events here.
        dialog_->setValue(std::min(done, total));
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    cancelled_ = !dialog_ || dialog_->wasCanceled();
    return !cancelled_;
}

int printWhole(QPrinter& printer, const std::function<int()>& paint) {
    const QString target = printer.outputFileName();
    // The preview paints through an engine of its own and writes nothing.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !target.isEmpty() &&
                        printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    if (!toFile)
        return paint();
    const QFileInfo info(target);
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX.pdf"));
    part.setAutoRemove(false);
    if (!part.open())
        return paint(); // the printer tells that the folder cannot be written
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    const QString partPath = part.fileName();
    part.close();
    printer.setOutputFileName(partPath);
    const int pages = paint();
    printer.setOutputFileName(target);
    if (pages > 0 && (!QFile::exists(target) || QFile::remove(target)) &&
        QFile::rename(partPath, target))
        return pages;
    QFile::remove(partPath);
    return pages;
}

} // namespace talir::app
