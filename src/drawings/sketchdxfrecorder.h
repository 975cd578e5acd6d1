#pragma once

// A paint device that keeps what is drawn on it as lines, outlines and
// circles instead of pixels, each with the line kind of the pen it was drawn
// with. The DXF of a sketch is taken from the same painting functions that
// draw it on screen, so that no output repeats the geometry.
//
// Coordinates are the device's: the painter's transformation is applied,
// and a clip path or rectangle cuts the lines drawn under it.

#include "draft.h"

#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QPolygonF>

#include <memory>
#include <optional>

namespace talir::drawings {

struct RecordedStroke {
    QPolygonF points;
    bool closed = false;
    // A shape filled and not outlined (an arrowhead): no line kind.
    std::optional<LineKind> kind;
};

struct RecordedCircle {
    QPointF centre;
    double radius = 0;
    std::optional<LineKind> kind;
};

struct Recording {
    QList<RecordedStroke> strokes;
    QList<RecordedCircle> circles;
};

class RecordingEngine;

class DrawingRecorder : public QPaintDevice {
public:
    DrawingRecorder();
    ~DrawingRecorder() override;
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    QPaintEngine* paintEngine() const override;
    // What was drawn since the last take; the recorder starts afresh.
    Recording take();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<RecordingEngine> engine;
};

} // namespace talir::drawings
