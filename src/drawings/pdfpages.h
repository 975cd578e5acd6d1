#pragma once

// A compact PDF of many pages for the documents a customer receives: a list
// of ten thousand openings with a sheet for each. Pages are written out as
// they are finished, so memory stays flat; each font is embedded once with
// the widths of the glyphs used, text is written a run at a time (not a
// glyph at a time), a picture painted on every page is stored once, and
// coordinates carry the hundredths of a point a page needs.
//
// Painted with QPainter like any paint device. The page is in points (72 to
// the inch), the origin at its top left. Solid colours only: a gradient or
// a pattern is painted in its first colour, transparency as opaque.

#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;

namespace talir::drawings {

class PdfPagesEngine;

class PdfPages : public QPaintDevice {
public:
    // Pages of `pagePoints`, written to `out` (open for writing) as they are
    // finished; the file is whole once the painter has ended.
    PdfPages(QIODevice* out, const QSizeF& pagePoints);
    ~PdfPages() override;
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);

    // Ends the page being painted and starts the next; false when the file
    // cannot be written.
    bool newPage();
    // Text on the baseline at `baseline` in the painter's coordinates, pen
    // and transform, written without the layout QPainter::drawText does:
    // for text already broken into lines, in one script or not, unshaped.
    void drawText(const QPointF& baseline, const QString& text, const QFont& font);

    // What is painted from beginStamp() to endStamp() is one piece, placed
    // at `origin` (the painter's coordinates); a piece painted the same
    // again, on this page or another, is stored once and placed again: a
    // page's frame, a table's grid and captions. The clip must not change
    // within, nor the page.
    void beginStamp(const QPointF& origin);
    void endStamp();

    // Whether writing to the file has failed.
    bool failed() const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF page_;
    std::unique_ptr<PdfPagesEngine> engine_;
};

} // namespace talir::drawings
