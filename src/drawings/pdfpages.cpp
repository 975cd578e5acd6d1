/*
 * Connects a QPaintDevice to pdf::Engine: the engine is its paint engine, the metrics come from
 * the page in points at 72 to the inch, and the title, creator and new pages go straight to the
 * engine. The form and line calls do nothing unless a painter is active. They first sync
 * QPainter's state into the engine, so the pen, font and transform set since the last drawing
 * apply.
 */
#include "pdfpages.h"

#include "pdfengine_p.h"
#include "vectordevice.h"

namespace talir::drawings {

PdfPages::PdfPages(QIODevice* out, const QSizeF& pagePoints)
    : page_(pagePoints), engine_(std::make_unique<pdf::Engine>(out, pagePoints)) {}

PdfPages::~PdfPages() = default;

void PdfPages::setTitle(const QString& title) {
    engine_->title = title;
}

void PdfPages::setCreator(const QString& creator) {
    engine_->creator = creator;
}

bool PdfPages::newPage() {
    return engine_->newPage();
}

void PdfPages::beginForm(const QPointF& origin) {
    if (!engine_->isActive())
        return;
    engine_->syncState();
    engine_->beginForm(origin);
}

void PdfPages::endForm() {
    if (!engine_->isActive())
        return;
    engine_->syncState();
    engine_->endForm();
}

void PdfPages::drawLine(const QPointF& baseline, const QString& text, const QFont& font) {
    if (!engine_->isActive())
        return;
    engine_->syncState();
    engine_->drawText(baseline, text, font);
}

bool PdfPages::failed() const {
    return engine_->failed();
}

qsizetype PdfPages::formsKept() const {
    return engine_->formsKept();
}

QPaintEngine* PdfPages::paintEngine() const {
    return engine_.get();
}

int PdfPages::metric(PaintDeviceMetric metric) const {
    return vectorDeviceMetric(metric, page_, 72);
}

} // namespace talir::drawings
