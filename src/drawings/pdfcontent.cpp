/*
 * Turns Qt pens, colours and painter paths into PDF content-stream operators, and keeps for each
 * content the state it has written, so each setting goes out only when it changes. Strokes wait in
 * Content::strokes, grouped by LineStyle, until flushStrokes writes each group's style and path
 * with a single S. After any restore of the graphics state, forgetState must be called, or later
 * settings would be skipped as already set.
 */
#include "pdfcontent_p.h"

#include "pdfobjects_p.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace talir::drawings::pdf {

LineStyle lineStyleOf(const QPen& pen, const QTransform& transform) {
    // The determinant's square root is the transform's mean scale: a 0.5 wide pen under a twofold
    // scale (determinant 4) writes a width of 1. A cosmetic width is already in page units and is
    // kept.
    const double scale = std::sqrt(std::abs(transform.determinant()));
    const double width = pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale;
    LineStyle style;
    appendNumber(style.width, width);
    style.width += "w\n";
    // Qt's flat cap, like any other style not matched, becomes PDF's butt cap, 0.
    style.cap = pen.capStyle() == Qt::RoundCap    ? "1 J\n"
                : pen.capStyle() == Qt::SquareCap ? "2 J\n"
                                                  : "0 J\n";
    style.join = pen.joinStyle() == Qt::RoundJoin   ? "1 j\n"
                 : pen.joinStyle() == Qt::BevelJoin ? "2 j\n"
                                                    : "0 j\n";
    // Qt cuts a miter off at its limit times the width from the corner,
    // PDF bevels one longer than its limit times the width from the inner
    // corner to the tip: twice Qt's number is the same corner. PDF's own
    // default (10) would grow spikes the screen does not show.
    if (pen.joinStyle() == Qt::MiterJoin) {
        appendNumber(style.miterLimit, std::max(1.0, 2 * pen.miterLimit()));
        style.miterLimit += "M\n";
    } else if (pen.joinStyle() == Qt::SvgMiterJoin) {
        // An SVG miter counts its limit as PDF does. Every other join leaves miterLimit empty,
        // which setLineStyle passes over.
        appendNumber(style.miterLimit, std::max(1.0, pen.miterLimit()));
        style.miterLimit += "M\n";
    }
    style.dash = "[";
    if (pen.style() != Qt::SolidLine) {
        // Qt counts dashes in pen widths, never less than one painter unit (one page unit for a
        // cosmetic pen). At width 0.5 and scale 1, dashes of 4 and 2 stay 4 and 2 points.
        const double unit = std::max(width, pen.isCosmetic() ? 1.0 : scale);
        for (const qreal dash : pen.dashPattern())
            appendNumber(style.dash, dash * unit);
        style.dash += "] ";
        appendNumber(style.dash, pen.dashOffset() * unit);
    } else {
        style.dash += "] 0 ";
    }
    style.dash += "d\n";
    return style;
}

bool beyondMiterLimit(const QPainterPath& path, const QPen& pen) {
    if (pen.joinStyle() != Qt::MiterJoin || pen.isCosmetic())
        return false;
    // The sine of half the corner's angle below which PDF bevels.
    const double least = 1 / std::max(1.0, 2 * pen.miterLimit());
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        const qsizetype n = polygon.size();
        // A closed Qt subpath repeats its first point, so its first corner takes the point before
        // that repeat (n - 2) as its incoming side. An open polyline has no corner at its ends.
        const bool closed = n > 3 && polygon.isClosed();
        for (qsizetype i = closed ? 0 : 1; i + 1 < n; ++i) {
            const QPointF before = polygon[i == 0 ? n - 2 : i - 1];
            const QPointF in = polygon[i] - before;
            const QPointF out = polygon[i + 1] - polygon[i];
            const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
            if (lengths <= 0)
                continue;
            // This is the cosine of the corner's angle between the reversed incoming side and the
            // outgoing side. (1 - cos)/2 is the square of the half-angle's sine: a straight run
            // gives 1, a reversal gives 0.
            const double cosine = -(in.x() * out.x() + in.y() * out.y()) / lengths;
            if (std::sqrt(std::max(0.0, (1 - cosine) / 2)) < least)
                return true;
        }
    }
    return false;
}

namespace {

QByteArray colour(const QColor& c, const char* gray, const char* rgb) {
    QByteArray out;
    const QColor plain = c.toRgb();
    // Equal components write one gray operand, e.g. (128, 128, 128) as 0.502 with the gray
    // operator.
    if (plain.red() == plain.green() && plain.green() == plain.blue()) {
        appendNumber(out, plain.redF(), 3);
        return out + gray;
    }
    appendNumber(out, plain.redF(), 3);
    appendNumber(out, plain.greenF(), 3);
    appendNumber(out, plain.blueF(), 3);
    return out + rgb;
}

} // namespace

QByteArray fillColour(const QColor& c) {
    return colour(c, "g\n", "rg\n");
}

QByteArray strokeColour(const QColor& c) {
    return colour(c, "G\n", "RG\n");
}

QByteArray resourceDictionary(int fonts, const XObjectUses& xobjects) {
    QByteArray body = "<</Font " + reference(fonts);
    if (!xobjects.empty()) {
        body += " /XObject <<";
        for (const auto& [name, object] : xobjects)
            body += '/' + name + ' ' + reference(object) + ' ';
        body += ">>";
    }
    return body + ">>";
}

void Content::flushStrokes() {
    for (const auto& [style, path] : strokes) {
        setLineStyle(style);
        bytes += path;
        bytes += "S\n";
    }
    strokes.clear();
}

void Content::closeText() {
    if (text.open) {
        bytes += "ET\n";
        text.open = false;
    }
}

void Content::setLineStyle(const LineStyle& style) {
    const auto set = [this](const QByteArray& wanted, QByteArray& current) {
        // An empty part is one the style leaves unset, such as the miter limit of a round join,
        // and the state's record of it stays.
        if (!wanted.isEmpty() && wanted != current) {
            bytes += wanted;
            current = wanted;
        }
    };
    set(style.width, state.line.width);
    set(style.cap, state.line.cap);
    set(style.join, state.line.join);
    set(style.miterLimit, state.line.miterLimit);
    set(style.dash, state.line.dash);
}

void Content::forgetState() {
    // Needed after Q restores the saved state: everything the content wrote before is gone and
    // must be written again.
    state = GraphicsState();
}

void Content::appendPoint(const QPointF& point, int decimals) {
    appendNumber(bytes, point.x(), decimals);
    appendNumber(bytes, point.y(), decimals);
}

void Content::appendPath(const QPainterPath& path) {
    QPointF start;
    QPointF last;
    int inSubpath = 0;
    // h is written only when the subpath has more than its move and ends on its start point, which
    // is how a closed Qt subpath looks.
    const auto close = [&] {
        if (inSubpath > 1 && last == start)
            bytes += "h\n";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            close();
            start = last = e;
            inSubpath = 1;
            appendPoint(e);
            bytes += "m\n";
            break;
        case QPainterPath::LineToElement:
            last = e;
            ++inSubpath;
            appendPoint(e);
            bytes += "l\n";
            break;
        case QPainterPath::CurveToElement:
            // A cubic is this element (first control point) followed by two data elements (second
            // control point, end), which the i += 2 skips. A curve missing them is dropped.
            if (i + 2 < path.elementCount()) {
                appendPoint(e);
                appendPoint(path.elementAt(i + 1));
                last = path.elementAt(i + 2);
                appendPoint(last);
                bytes += "c\n";
                ++inSubpath;
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    close();
}

} // namespace talir::drawings::pdf
