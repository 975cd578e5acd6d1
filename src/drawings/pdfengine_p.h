#pragma once

// The paint engine of PdfPages: what a painter paints, written as the
// content streams of pages and forms. It claims only the painting features
// it draws (solid colours, paths, transformed images, text in embedded
// fonts), so that QPainter rasterises the rest (gradients, patterns,
// translucency, opacity) into images, which keep their alpha as a soft
// mask. What still reaches it undrawable is said once through the logging
// category "talir.drawings.pdf". Private to PdfPages and its tests.

#include "pdfcontent_p.h"
#include "pdffonts_p.h"
#include "pdfforms_p.h"
#include "pdfimages_p.h"
#include "pdfobjects_p.h"

#include <QBrush>
#include <QLoggingCategory>
#include <QPaintEngine>
#include <QPen>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <bitset>
#include <vector>

class QIODevice;

namespace talir::drawings {

Q_DECLARE_LOGGING_CATEGORY(pdfEngineLog)

namespace pdf {

// What the engine claims: everything but what it cannot draw itself.
QPaintEngine::PaintEngineFeatures engineFeatures();

class Engine : public QPaintEngine {
public:
    Engine(QIODevice* out, const QSizeF& page);

    QString title;
    QString creator;

    bool failed() const { return writer_.failed(); }
    // Forms remembered now (memory that must stay flat over the pages).
    qsizetype formsKept() const { return forms_.size(); }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    bool newPage();
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawLines(const QLine* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawEllipse(const QRectF& r) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;

    // Text on the baseline `p` in `font`, the pen's colour, one run.
    void drawText(const QPointF& p, const QString& text, const QFont& font);
    // What is painted from beginForm() to endForm() is one form, placed at
    // `origin` (the painter's coordinates).
    void beginForm(const QPointF& origin);
    void endForm();

private:
    // What the engine cannot draw, each said once.
    enum class Unsupported {
        FillPattern,
        StrokePattern,
        Translucency,
        Opacity,
        CompositionMode,
        Perspective,
        Count
    };
    void report(Unsupported what, const char* description);
    void checkPainterState(bool fill, bool stroke);

    void startPage();
    void endPage();
    bool fillable();
    bool strokable();
    bool clipPending() const { return clipDirty_ && !inForm_; }
    QByteArray stateChanges(bool fill, bool stroke, const QColor& fillColour = {});
    void fillOutline(const QPainterPath& outline, const QColor& colour);
    void beginPath(bool fill, bool stroke, bool evenOdd);
    void endPath();
    void beginText(const QColor& colour);
    void place(const XObject& xobject, const QTransform& at);
    void drawImage(const QRectF& r, qint64 key, const QImage& image, const QRectF& source);
    pdf::LineStyle lineStyle() const { return lineStyleOf(pen_, transform_); }

    ObjectWriter writer_;
    QSizeF page_;
    bool started_ = false;
    bool finished_ = false;
    int pageTree_ = 0;
    int fontDictionary_ = 0;
    std::vector<int> pages_;
    Content content_; // the page's, or the form's being painted

    QTransform painterTransform_;
    QTransform shift_;     // to a form's origin
    QTransform transform_; // the painter's, to the page or the form being painted
    QPen pen_;
    QBrush brush_;
    bool clipDirty_ = true;
    QByteArray pathOp_;
    qsizetype pathStart_ = 0;
    std::bitset<std::size_t(Unsupported::Count)> reported_;

    Fonts fonts_;
    Images images_;
    Forms forms_;
    bool inForm_ = false;
    QPointF formOrigin_;
    Content pageContent_; // the page's while a form is painted
};

} // namespace pdf
} // namespace talir::drawings
