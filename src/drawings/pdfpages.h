#pragma once

// A compact PDF of many pages for the documents a customer receives: a list
// of ten thousand openings with a sheet for each. Pages are written out as
// they are finished, so memory stays flat; each font is embedded once with
// the widths of the glyphs used, text is written a run at a time (not a
// glyph at a time), an image painted on every page is stored once, a piece
// painted the same on many pages is one form placed again, and coordinates
// carry the hundredths of a point a page needs.
//
// Painted with QPainter like any paint device. The page is in points (72 to
// the inch), the origin at its top left. Solid colours, paths, images and
// text are written as such; QPainter paints gradients, patterns and
// translucency into images (see pdfengine_p.h).

#include "documentpagesdevice.h"

#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;

namespace talir::drawings {

namespace pdf {
class Engine;
}

class PdfPages : public QPaintDevice, public DocumentDevice {
public:
    // Pages of `pagePoints`, written to `out` (open for writing) as they are
    // finished; the file is whole once the painter has ended.
    PdfPages(QIODevice* out, const QSizeF& pagePoints);
    ~PdfPages() override;
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);

    // False also when the file cannot be written.
    bool newPage() override;
    // Written without the layout QPainter::drawText does: for text already
    // broken into lines, in one script or not, unshaped.
    void drawLine(const QPointF& baseline, const QString& text, const QFont& font) override;
    // The piece is a form, stored once however often it is placed, on this
    // page or another.
    void beginForm(const QPointF& origin) override;
    void endForm() override;

    // Whether writing to the file has failed.
    bool failed() const;
    // The forms kept to be placed again (flat however many pages).
    qsizetype formsKept() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF page_;
    std::unique_ptr<pdf::Engine> engine_;
};

} // namespace talir::drawings
