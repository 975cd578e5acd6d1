/*
 * Records what a QPainter draws as device-coordinate strokes and circles, each tagged with the
 * line kind of its pen, instead of pixels. DrawingRecorder owns a RecordingEngine and returns it
 * as its paint engine, so a QPainter opened on the recorder sends every drawing call to that
 * engine. The engine keeps the last pen and brush from updateState and reads the transform and
 * clip from the painter at each call. Lines, rectangles, polygons, paths and non-circular ellipses
 * all end in addStroke; take() hands over the accumulated Recording and leaves an empty one.
 */
#include "sketchdxfrecorder.h"

#include "vectordevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

namespace talir::drawings {

namespace {

// The first kind whose draftPen equals the pen exactly wins, so a pen that differs in width or
// colour from every draftPen counts as Thin; NoPen gives no kind at all.
std::optional<LineKind> lineKindOf(const QPen& pen) {
    if (pen.style() == Qt::NoPen)
        return std::nullopt;
    for (const LineKind kind :
         {LineKind::Contour, LineKind::Thin, LineKind::Hidden, LineKind::Centre})
        if (pen == draftPen(kind))
            return kind;
    // A pen of no draughting kind (the painter's default) draws thin lines.
    return LineKind::Thin;
}

// The pieces of a segment that lie inside a closed polygon.
QList<QLineF> clippedSegment(const QLineF& segment, const QPolygonF& clip) {
    // Cuts are positions along the segment, 0 at p1 and 1 at p2. Example: segment (0,0)–(10,0),
    // clip square from x 2 to 6: the crossings add 0.2 and 0.6, sorted 0, 0.2, 0.6, 1; the
    // midpoints 0.1 and 0.8 lie outside and 0.4 inside, giving the single piece (2,0)–(6,0).
    QList<double> cuts = {0.0, 1.0};
    for (qsizetype i = 0; i < clip.size(); ++i) {
        const QLineF edge(clip[i], clip[(i + 1) % clip.size()]);
        QPointF crossing;
        if (segment.intersects(edge, &crossing) != QLineF::BoundedIntersection)
            continue;
        const QPointF along = segment.p2() - segment.p1();
        const double lengthSquared = QPointF::dotProduct(along, along);
        // A zero-length segment adds no cuts, so only [0, 1] is tested, by whether its single
        // point lies inside.
        if (lengthSquared > 0)
            cuts.append(QPointF::dotProduct(crossing - segment.p1(), along) / lengthSquared);
    }
    std::sort(cuts.begin(), cuts.end());
    QList<QLineF> inside;
    for (qsizetype i = 1; i < cuts.size(); ++i) {
        const double from = std::clamp(cuts[i - 1], 0.0, 1.0);
        const double to = std::clamp(cuts[i], 0.0, 1.0);
        // Two edges meeting at a polygon corner on the segment give the same cut twice; the empty
        // interval between them is skipped here.
        if (to - from <= 1e-9)
            continue;
        // Between neighbouring cuts the segment crosses no edge, so its midpoint decides for the
        // whole piece; odd-even fill treats self-overlapping clips by parity.
        if (clip.containsPoint(segment.pointAt((from + to) / 2), Qt::OddEvenFill))
            inside.append(QLineF(segment.pointAt(from), segment.pointAt(to)));
    }
    return inside;
}

} // namespace

class RecordingEngine : public QPaintEngine {
public:
    // With every feature claimed, QPainter does not emulate anything itself and passes each call
    // to the overrides below.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    Recording recording;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Only pen and brush are kept; the transform and clip are asked of painter() at every drawing
    // call.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush();
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            addStroke(QPolygonF({lines[i].p1(), lines[i].p2()}), false);
    }
    // Each rectangle becomes a closed four-corner outline in the order top left, top right, bottom
    // right, bottom left.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            addStroke(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}),
                      true);
        }
    }
    // Polyline mode gives an open stroke; the fill modes give a closed outline.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        addStroke(QPolygonF(QList<QPointF>(points, points + count)), mode != PolylineMode);
    }
    // Only an outlined, unclipped true circle under a pure translate or equal scale is kept as a
    // circle, radius scaled by |m11|: a 10 × 10 rect at scale 2 gives radius 10. Anything else
    // goes through drawPath as polygons.
    void drawEllipse(const QRectF& rect) override {
        const QTransform transform = painter()->transform();
        const bool round = std::abs(rect.width() - rect.height()) < 1e-9 &&
                           transform.type() <= QTransform::TxScale &&
                           std::abs(transform.m11() - transform.m22()) < 1e-12;
        if (round && !painter()->hasClipping() && pen.style() != Qt::NoPen) {
            recording.circles.append({transform.map(rect.center()),
                                      rect.width() / 2 * std::abs(transform.m11()),
                                      lineKindOf(pen)});
            return;
        }
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }
    // A closed subpath repeats its first point at the end; that point is dropped and the stroke
    // marked closed instead.
    void drawPath(const QPainterPath& path) override {
        for (QPolygonF polygon : path.toSubpathPolygons()) {
            const bool closed = polygon.size() > 2 && polygon.isClosed();
            if (closed)
                polygon.removeLast();
            addStroke(polygon, closed);
        }
    }
    // Pictures, points and glyph outlines have no place in a drawing's lines;
    // the texts of a sketch are written as texts by its writer.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}

private:
    QPen pen;
    QBrush brush;

    void addStroke(const QPolygonF& logical, bool closed) {
        const std::optional<LineKind> kind = lineKindOf(pen);
        // White fills only mask what lies under them on paper; a drawing of
        // lines has nothing to mask.
        const bool filled = brush.style() != Qt::NoBrush && brush.color() != Qt::white;
        // Fewer than two points gives nothing; a shape without a pen survives only as a non-white
        // fill, recorded with no kind.
        if (logical.size() < 2 || (!kind && !filled))
            return;
        const QTransform transform = painter()->transform();
        const QPolygonF points = transform.map(logical);
        // Filled shapes without a pen are recorded whole even under a clip.
        if (!painter()->hasClipping() || !kind) {
            recording.strokes.append({points, closed, kind});
            return;
        }
        // Lines drawn under a clip (a pattern shown on part of a panel) are
        // cut to it piece by piece.
        const QPolygonF clip = transform.map(painter()->clipPath()).toFillPolygon();
        // A closed outline has one segment per point, the last joining back to the first; an open
        // one has one fewer.
        const qsizetype segments = closed ? points.size() : points.size() - 1;
        for (qsizetype i = 0; i < segments; ++i)
            for (const QLineF& piece :
                 clippedSegment(QLineF(points[i], points[(i + 1) % points.size()]), clip))
                recording.strokes.append({QPolygonF({piece.p1(), piece.p2()}), false, kind});
    }
};

// The destructor is defaulted here because RecordingEngine is complete only in this file.
DrawingRecorder::DrawingRecorder() : engine(std::make_unique<RecordingEngine>()) {}

DrawingRecorder::~DrawingRecorder() = default;

QPaintEngine* DrawingRecorder::paintEngine() const {
    return engine.get();
}

Recording DrawingRecorder::take() {
    // The recording is moved out and replaced by an empty one, so the next painting starts from
    // nothing.
    return std::exchange(engine->recording, {});
}

int DrawingRecorder::metric(PaintDeviceMetric metric) const {
    // A large device at 96 dpi: the painter never clips to it, and fonts
    // asked for in pixels keep their size.
    return vectorDeviceMetric(metric, QSizeF(1 << 20, 1 << 20), 96);
}

} // namespace talir::drawings
