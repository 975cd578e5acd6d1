#pragma once

// A content stream (a page's or a form's) and the graphics state it has set
// so far, so that a colour, a line style or a font is written only when it
// changes. Private to the PDF engine and its tests.

#include <QByteArray>
#include <QColor>
#include <QPointF>

#include <map>
#include <utility>
#include <vector>

class QPainterPath;
class QPen;
class QTransform;

namespace talir::drawings::pdf {

// A pen's stroke as the content writes it, each part an operator with its
// operands ("0.5 w\n"); empty until the content sets it.
struct LineStyle {
    QByteArray width;
    QByteArray cap;
    QByteArray join;
    QByteArray miterLimit;
    QByteArray dash;

    bool operator==(const LineStyle&) const = default;
};

// The stroke of `pen` painted through `transform`.
LineStyle lineStyleOf(const QPen& pen, const QTransform& transform);

// Whether a corner of `path` (in the page's units) is sharper than the
// pen's miter limit: Qt cuts such a miter off square, which PDF cannot say
// (it bevels), so the stroke goes as its outline.
bool beyondMiterLimit(const QPainterPath& path, const QPen& pen);

// A colour as the fill ("g", "rg") or stroke ("G", "RG") operator sets it.
QByteArray fillColour(const QColor& colour);
QByteArray strokeColour(const QColor& colour);

// The XObjects a content places, by name: its resources.
using XObjectUses = std::map<QByteArray, int>;

// The resource dictionary of a page or a form: the file's fonts and the
// XObjects it places.
QByteArray resourceDictionary(int fonts, const XObjectUses& xobjects);

struct GraphicsState {
    QByteArray fill;
    QByteArray stroke;
    LineStyle line;
    QByteArray textFont;
    double textSize = 0;
};

// Where an upright text object's line starts, so the next text on it moves
// by a short Td.
struct TextLine {
    bool open = false;    // within BT … ET
    bool upright = false; // the text matrix is the page's, flipped
    QPointF start;
};

struct Content {
    QByteArray bytes;
    GraphicsState state;
    TextLine text;
    XObjectUses xobjects;
    // Strokes wait, grouped by their line style, until something else is
    // painted: lines of one colour look the same in whatever order they are
    // stroked, and a group is written as one path with its style once
    // (blades drawn thin and thick by turns, the lines of a table).
    std::vector<std::pair<LineStyle, QByteArray>> strokes;

    void flushStrokes();
    void closeText();
    // The parts of `style` that differ from the state.
    void setLineStyle(const LineStyle& style);
    // What the content has set is forgotten ("Q q", a new content).
    void forgetState();
    // Drawings to a tenth of a point (0.035 mm), text to a hundredth.
    void appendPoint(const QPointF& point, int decimals = 1);
    void appendPath(const QPainterPath& path);
};

} // namespace talir::drawings::pdf
