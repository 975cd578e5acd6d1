#include "documentprogress.h"

#include <QCoreApplication>
#include <QProgressDialog>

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

} // namespace talir::app
