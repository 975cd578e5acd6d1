/*
 * Draws the face pattern of a panel inside a rectangle: parallel blades, crossed blades, a mesh
 * patch or a perforated patch. drawFace is the entry point. It converts the face's pitch from
 * millimetres to logical units through facePitch, splits the field with faceFields around an
 * optional divider bar, draws the pattern into each part and finally paints the bar white with an
 * outline over them. Mesh and perforation appear only in a corner patch bounded by the
 * quarter-circle break line from patchEdge; cornerPatch closes that line into a region used for
 * clipping and hole tests. Pitches never go below a legible minimum, so small scales still show
 * separate lines.
 */
#include "faces.h"

#include "calculators/pitches.h"
#include "draft.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talir::drawings {

namespace {

// How each face is drawn: the pitch of the real product (for the mesh and
// the perforation, which the calculations do not count, a typical one) and
// the closest pitch that still reads as separate lines on screen.
struct FacePattern {
    double pitchMm;
    double legiblePitch; // logical units
};

// The blade kinds take their millimetre pitch from the calculators' constants, while mesh and
// perforation use fixed values. A value not listed in the switch falls through to 20 mm with a
// legible pitch of 6 units.
FacePattern patternOf(FaceKind kind) {
    switch (kind) {
    case FaceKind::WideBlades:
        return {double(calculators::kLouvrePitch), 12.0};
    case FaceKind::NarrowBlades:
        return {double(calculators::kBladePitch), 5.0};
    case FaceKind::CrossedBlades:
        return {double(calculators::kBladePitch), 7.0};
    case FaceKind::Mesh:
        return {12.0, 5.0};
    case FaceKind::Perforation:
        return {10.0, 6.5};
    }
    return {20.0, 6.0};
}

// Equal steps that fill `length` with about `pitch` between neighbours.
int stepCount(double length, double pitch) {
    // The count is floored and kept at least 1: length 100 at pitch 12 gives 8, and length 5 gives
    // 1. Callers divide the length by the count, so the real step (12.5 here) is never below the
    // pitch.
    return std::max(1, int(std::floor(length / pitch)));
}

// The corner of a plain panel on which its pattern is shown is bounded by a
// break line bowed like a quarter circle.
QPainterPath patchEdge(const QRectF& field, double pitch) {
    // The radius is 42% of the shorter side but at least four pitches, then capped by both sides
    // so the arc stays inside the field. For a 200×100 field at pitch 5 the reach is 42; for 30×20
    // at pitch 6 it is max(8.4, 24) = 24, capped to 20.
    const double size = std::max(std::min(field.width(), field.height()) * 0.42, 4 * pitch);
    const double reach = std::min({size, field.width(), field.height()});
    QPolygonF arc;
    constexpr int points = 24;
    for (int i = 0; i <= points; ++i) {
        const double angle = std::numbers::pi / 2 * i / points;
        // The 25 points sweep from (left + reach, top) to (left, top + reach) around the top-left
        // corner. They become the break line's course, with three waves and an amplitude of at
        // least 1.2.
        arc << field.topLeft() + QPointF(reach * std::cos(angle), reach * std::sin(angle));
    }
    return breakLine(arc, std::max(1.2, pitch * 0.3), 3);
}

QPainterPath cornerPatch(const QRectF& field, double pitch) {
    const QPainterPath edge = patchEdge(field, pitch);
    // The patch runs from the corner to the wavy edge's start, follows the edge and closes back to
    // the corner. The region is bounded by the field's top and left edges and the break line.
    // breakLine starts at the arc's first point, so pointAtPercent(0) is that point.
    QPainterPath patch(field.topLeft());
    patch.lineTo(edge.pointAtPercent(0));
    patch.connectPath(edge);
    patch.closeSubpath();
    return patch;
}

void drawPatchEdge(QPainter& painter, const QRectF& field, double pitch) {
    painter.save();
    painter.setPen(draftPen(LineKind::Thin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(patchEdge(field, pitch));
    painter.restore();
}

} // namespace

QRectF dividerBar(const QRectF& field, Divider divider, double barWidth) {
    switch (divider) {
    case Divider::None:
        return {};
    case Divider::Vertical:
        // The bar is centred on the field's centre line, barWidth across and full length;
        // Divider::None gives an empty rectangle.
        return {field.center().x() - barWidth / 2, field.top(), barWidth, field.height()};
    case Divider::Horizontal:
        return {field.left(), field.center().y() - barWidth / 2, field.width(), barWidth};
    }
    return {};
}

QList<QRectF> faceFields(const QRectF& field, Divider divider, double barWidth) {
    const QRectF bar = dividerBar(field, divider, barWidth);
    switch (divider) {
    case Divider::None:
        return {field};
    case Divider::Vertical:
        // The two parts lie on either side of the bar and exclude it, so no pattern is drawn under
        // the bar.
        return {QRectF(field.topLeft(), QPointF(bar.left(), field.bottom())),
                QRectF(QPointF(bar.right(), field.top()), field.bottomRight())};
    case Divider::Horizontal:
        return {QRectF(field.topLeft(), QPointF(field.right(), bar.top())),
                QRectF(QPointF(field.left(), bar.bottom()), field.bottomRight())};
    }
    return {field};
}

double facePitch(FaceKind kind, double unitsPerMm) {
    const FacePattern pattern = patternOf(kind);
    // The product pitch is scaled to logical units but never finer than the legible one: a 12 mm
    // mesh at 0.1 units per mm gives 1.2, which is raised to 5.
    return std::max(pattern.pitchMm * unitsPerMm, pattern.legiblePitch);
}

double facePitch(const Face& face, double unitsPerMm) {
    // A face pitch of zero or less falls back to the kind's default; otherwise the face's own
    // pitch gets the same legible floor.
    if (face.pitchMm <= 0)
        return facePitch(face.kind, unitsPerMm);
    return std::max(face.pitchMm * unitsPerMm, patternOf(face.kind).legiblePitch);
}

QList<LouvreBlade> louvreBlades(const QRectF& field, double pitch) {
    const int count = stepCount(field.height(), pitch);
    const double step = field.height() / count;
    QList<LouvreBlade> blades;
    for (int i = 0; i < count; ++i)
        blades.append({field.top() + step * (i + 0.22), field.top() + step * (i + 0.68)});
    return blades;
}

void drawWideBlades(QPainter& painter, const QRectF& field, double pitch) {
    // A louvre blade leans towards the viewer: its upper edge shows as a thin
    // line, the lip below it as the outline of a broad band.
    painter.save();
    // The pen is reset for every line because each blade alternates a thin edge with a contour
    // lip.
    for (const LouvreBlade& blade : louvreBlades(field, pitch)) {
        painter.setPen(draftPen(LineKind::Thin));
        painter.drawLine(QPointF(field.left(), blade.edge), QPointF(field.right(), blade.edge));
        painter.setPen(draftPen(LineKind::Contour));
        painter.drawLine(QPointF(field.left(), blade.lip), QPointF(field.right(), blade.lip));
    }
    painter.restore();
}

void drawNarrowBlades(QPainter& painter, const QRectF& field, double pitch) {
    const int count = stepCount(field.height(), pitch);
    const double step = field.height() / count;
    painter.save();
    painter.setPen(draftPen(LineKind::Thin));
    // Only the interior lines are drawn, so count steps give count − 1 lines and the field's own
    // edges are left to the outline.
    for (int i = 1; i < count; ++i) {
        const double y = field.top() + step * i;
        painter.drawLine(QPointF(field.left(), y), QPointF(field.right(), y));
    }
    painter.restore();
}

void drawCrossedBlades(QPainter& painter, const QRectF& field, double pitch) {
    // The vertical lines get their own count from the width, so the cells are only roughly square.
    drawNarrowBlades(painter, field, pitch);
    const int count = stepCount(field.width(), pitch);
    const double step = field.width() / count;
    painter.save();
    painter.setPen(draftPen(LineKind::Thin));
    for (int i = 1; i < count; ++i) {
        const double x = field.left() + step * i;
        painter.drawLine(QPointF(x, field.top()), QPointF(x, field.bottom()));
    }
    painter.restore();
}

void drawMeshCorner(QPainter& painter, const QRectF& field, double pitch) {
    const QPainterPath patch = cornerPatch(field, pitch);
    painter.save();
    // IntersectClip keeps any clip the caller already set, and the clip is removed again by the
    // restore.
    painter.setClipPath(patch, Qt::IntersectClip);
    const QPen pen = draftPen(LineKind::Thin);
    painter.setPen(pen);
    // Only the lines the patch shows: a document of thousands of sketches
    // stores every line drawn, clipped or not.
    const double margin = pen.widthF();
    // The test rectangle is widened by one pen width so a grid line lying just on the patch bound
    // still counts as shown; grid lines begin one pitch in from the field's edge.
    const QRectF shown = (patch.boundingRect() & field).adjusted(-margin, -margin, margin, margin);
    for (double x = field.left() + pitch; x < field.right(); x += pitch)
        if (x >= shown.left() && x <= shown.right())
            painter.drawLine(QPointF(x, shown.top()), QPointF(x, shown.bottom()));
    for (double y = field.top() + pitch; y < field.bottom(); y += pitch)
        if (y >= shown.top() && y <= shown.bottom())
            painter.drawLine(QPointF(shown.left(), y), QPointF(shown.right(), y));
    painter.restore();
    // The edge is drawn after the restore so the clip to the patch does not cut it.
    drawPatchEdge(painter, field, pitch);
}

void drawPerforationCorner(QPainter& painter, const QRectF& field, double pitch) {
    // Holes in staggered rows, each row half a pitch along from the last.
    const QPainterPath patch = cornerPatch(field, pitch);
    const double radius = pitch * 0.3;
    // A row pitch of √3/2 of the pitch, with alternate rows shifted half a pitch, puts every hole
    // one pitch from its neighbours in the next row. At pitch 10 the rows are 8.66 apart, the
    // radius is 3, and the first hole sits 6 units in from the corner.
    const double rowPitch = pitch * std::sqrt(3.0) / 2;
    painter.save();
    painter.setPen(draftPen(LineKind::Thin));
    painter.setBrush(Qt::NoBrush);
    int row = 0;
    for (double y = field.top() + pitch * 0.6; y < field.bottom(); y += rowPitch, ++row) {
        const double shift = (row % 2) * pitch / 2;
        for (double x = field.left() + pitch * 0.6 + shift; x < field.right(); x += pitch) {
            const QRectF hole(x - radius, y - radius, 2 * radius, 2 * radius);
            // A hole is drawn only when its whole bounding square lies inside the patch, so the
            // break line never cuts through a hole.
            if (patch.contains(hole))
                painter.drawEllipse(hole);
        }
    }
    painter.restore();
    drawPatchEdge(painter, field, pitch);
}

void drawFace(QPainter& painter, const QRectF& field, const Face& face, double unitsPerMm) {
    const double pitch = facePitch(face, unitsPerMm);
    // However small the scale, the bar is at least 4 units wide.
    const double barWidth = std::max(dividerBarWidth * unitsPerMm, 4.0);

    painter.save();
    for (const QRectF& part : faceFields(field, face.divider, barWidth)) {
        switch (face.kind) {
        case FaceKind::WideBlades:
            drawWideBlades(painter, part, pitch);
            break;
        case FaceKind::NarrowBlades:
            drawNarrowBlades(painter, part, pitch);
            break;
        case FaceKind::CrossedBlades:
            drawCrossedBlades(painter, part, pitch);
            break;
        case FaceKind::Mesh:
            drawMeshCorner(painter, part, pitch);
            break;
        case FaceKind::Perforation:
            drawPerforationCorner(painter, part, pitch);
            break;
        }
    }
    // The bar comes last: its white fill covers pattern lines that reach it, and its contour
    // outline frames the two parts.
    if (face.divider != Divider::None) {
        painter.setPen(draftPen(LineKind::Contour));
        painter.setBrush(Qt::white);
        painter.drawRect(dividerBar(field, face.divider, barWidth));
    }
    painter.restore();
}

} // namespace talir::drawings
