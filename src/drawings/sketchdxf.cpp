#include "sketchdxf.h"

#include "sketchdxfrecorder.h"
#include "sketchlayout.h"

#include <QFile>
#include <QPainter>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talir::drawings {

namespace {

enum class Layer { Contour, Face, Hidden, Centre, Dimensions };

// How each layer looks in a CAD program: ACI colour, line weight in
// hundredths of a millimetre, line type.
struct LayerStyle {
    Layer layer;
    const char* name;
    int colour;
    int lineWeight;
    const char* lineType;
};

constexpr std::array layerStyles = {
    LayerStyle{Layer::Contour, "CONTOUR", 7, 50, "CONTINUOUS"},
    LayerStyle{Layer::Face, "FACE", 4, 25, "CONTINUOUS"},
    LayerStyle{Layer::Hidden, "HIDDEN", 6, 25, "HIDDEN"},
    LayerStyle{Layer::Centre, "CENTRE", 1, 18, "CENTER"},
    LayerStyle{Layer::Dimensions, "DIMENSIONS", 3, 18, "CONTINUOUS"},
};

const LayerStyle& styleOf(Layer layer) {
    return *std::find_if(layerStyles.begin(), layerStyles.end(),
                         [layer](const LayerStyle& s) { return s.layer == layer; });
}

// The lines a sketch is drawn with on paper: outlines 0.5 mm, the rest
// 0.25 mm; dimensions and axes thinner still, by their layers.
int lineWeightOf(std::optional<LineKind> kind) {
    return kind == LineKind::Contour ? 50 : -1; // -1: by layer
}

// Dimension texts are as high as 2.5 mm letters on the sketch's PDF page
// at its standard scale, so that the drawing shown whole reads like the
// page; a CAD font's characters are taken as 0.7 of the height wide for
// the room kept beside the views.
struct TextStyle {
    double height;
    double gap() const { return 0.4 * height; } // between a text and its line
    QSizeF size(const QString& text) const {
        return {double(std::max<qsizetype>(text.size(), 1)) * 0.7 * height, 1.5 * height};
    }
};

constexpr double pageLetterHeight = 2.5;

// DXF before 2007 is 8-bit, in the code page its header names: Windows-1251,
// which Russian CAD programs read and write. A character it lacks is
// written as \U+XXXX, which CAD programs read back as the character.
constexpr const char* codePage = "ANSI_1251";

std::string dxfText(const QString& text) {
    QStringEncoder toCodePage("windows-1251");
    QStringDecoder fromCodePage("windows-1251");
    std::string out;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20)
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        const QByteArray byte = toCodePage.isValid() ? QByteArray(toCodePage(character)) : "";
        if (byte.size() == 1 && QString(fromCodePage(byte)) == character)
            out += byte.front();
        else
            out += QStringLiteral("\\U+%1")
                       .arg(uint(c), 4, 16, QLatin1Char('0'))
                       .toUpper()
                       .toStdString();
    }
    return out;
}

// Where a line of the front view belongs: axes and hidden edges by their
// pens; what lies within the frame's opening is the face; thin lines
// outside it are the centre crosses of the fixing holes.
Layer frontLayer(const QRectF& bounds, std::optional<LineKind> kind, const QRectF& field) {
    constexpr double e = 1e-6;
    if (kind == LineKind::Centre)
        return Layer::Centre;
    if (kind == LineKind::Hidden)
        return Layer::Hidden;
    const bool isField = std::abs(bounds.left() - field.left()) < e &&
                         std::abs(bounds.right() - field.right()) < e &&
                         std::abs(bounds.top() - field.top()) < e &&
                         std::abs(bounds.bottom() - field.bottom()) < e;
    if (isField)
        return Layer::Contour;
    // (QRectF::contains is false for a line's empty bounds.)
    const bool inField = bounds.left() >= field.left() - e && bounds.right() <= field.right() + e &&
                         bounds.top() >= field.top() - e && bounds.bottom() <= field.bottom() + e;
    if (inField)
        return Layer::Face;
    return kind == LineKind::Thin ? Layer::Centre : Layer::Contour;
}

Layer profileLayer(const QRectF&, std::optional<LineKind> kind) {
    if (kind == LineKind::Centre)
        return Layer::Centre;
    if (kind == LineKind::Hidden)
        return Layer::Hidden;
    return Layer::Contour;
}

constexpr SketchDimension dimensionOrder[] = {
    SketchDimension::OverallWidth, SketchDimension::OverallHeight, SketchDimension::PartWidth,
    SketchDimension::PartHeight};

bool isHeight(SketchDimension which) {
    return which == SketchDimension::OverallHeight || which == SketchDimension::PartHeight;
}

class DxfSketchWriter {
public:
    DxfSketchWriter(DL_Dxf& dxf, DL_WriterA& out, QPointF origin, TextStyle text, int scale)
        : dxf(dxf), out(out), origin(origin), text(text), scale(scale) {}

    void writeTables() {
        dxf.writeHeader(out);
        out.dxfString(9, "$INSUNITS");
        out.dxfInt(70, 4); // millimetres
        out.dxfString(9, "$DWGCODEPAGE");
        out.dxfString(3, codePage);
        out.dxfString(9, "$MEASUREMENT");
        out.dxfInt(70, 1); // metric
        // Dashes as long on a plot at the page's scale as on the PDF page,
        // where a logical unit is a quarter of a millimetre.
        out.dxfString(9, "$LTSCALE");
        out.dxfReal(40, 0.25 * scale);
        out.sectionEnd();

        out.sectionTables();
        dxf.writeVPort(out);
        writeLineTypes();
        out.tableLayers(int(layerStyles.size()) + 1);
        dxf.writeLayer(out, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
        for (const LayerStyle& style : layerStyles)
            dxf.writeLayer(out, DL_LayerData(style.name, 0),
                           DL_Attributes("", style.colour, style.lineWeight, style.lineType, 1.0));
        out.tableEnd();
        out.tableStyle(1);
        DL_StyleData standard("Standard", 0, 0.0, 1.0, 0.0, 0, text.height, "txt", "");
        dxf.writeStyle(out, standard);
        out.tableEnd();
        dxf.writeView(out);
        dxf.writeUcs(out);
        out.tableAppid(1);
        dxf.writeAppid(out, "ACAD");
        out.tableEnd();
        dxf.writeDimStyle(out, DraftSizes::arrowLength, DraftSizes::extensionOvershoot, 0.0,
                          text.gap(), text.height);
        dxf.writeBlockRecord(out);
        out.tableEnd();
        out.sectionEnd();

        out.sectionBlocks();
        for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(out, DL_BlockData(space, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(out, space);
        }
        out.sectionEnd();
        out.sectionEntities();
    }

    void writeRecording(const Recording& recording,
                        const std::function<Layer(const QRectF&, std::optional<LineKind>)>& layer) {
        for (const RecordedStroke& stroke : recording.strokes)
            writeStroke(stroke, layer(stroke.points.boundingRect(), stroke.kind));
        for (const RecordedCircle& circle : recording.circles) {
            const QPointF centre = toDxf(circle.centre);
            const QRectF bounds(circle.centre - QPointF(circle.radius, circle.radius),
                                QSizeF(2 * circle.radius, 2 * circle.radius));
            dxf.writeCircle(out, DL_CircleData(centre.x(), centre.y(), 0.0, circle.radius),
                            attributes(layer(bounds, circle.kind), circle.kind));
        }
    }

    void writeText(const QRectF& place, const QString& words) {
        const QPointF centre = toDxf(place.center());
        // Middle-centred on the place the window writes the text at.
        dxf.writeText(out,
                      DL_TextData(centre.x(), centre.y(), 0.0, centre.x(), centre.y(), 0.0,
                                  text.height, 1.0, 0, 1, 2, dxfText(words), "Standard", 0.0),
                      attributes(Layer::Dimensions, std::nullopt));
    }

    void finish() {
        out.sectionEnd();
        dxf.writeObjects(out);
        dxf.writeObjectsEnd(out);
        out.dxfEOF();
        out.close();
    }

private:
    DL_Dxf& dxf;
    DL_WriterA& out;
    QPointF origin;
    TextStyle text;
    int scale; // the PDF page's 1 : scale

    // The painters' y runs down, DXF's up; the front view's lower left
    // corner is the origin.
    QPointF toDxf(QPointF p) const { return {p.x() - origin.x(), origin.y() - p.y()}; }

    static DL_Attributes attributes(Layer layer, std::optional<LineKind> kind) {
        return DL_Attributes(styleOf(layer).name, 256, -1, lineWeightOf(kind), "BYLAYER");
    }

    void writeLineTypes() {
        // The dashes of the hidden and centre lines as the painters draw
        // them, in millimetres at 1 : 1: dashes positive, gaps negative.
        const struct {
            const char* name;
            const char* description;
            LineKind kind;
        } dashed[] = {{"HIDDEN", "Hidden __ __ __", LineKind::Hidden},
                      {"CENTER", "Center ____ _ ____ _", LineKind::Centre}};
        out.tableLinetypes(5);
        dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        for (const auto& type : dashed) {
            const QPen pen = draftPen(type.kind);
            std::vector<double> pattern;
            double length = 0;
            for (qsizetype i = 0; i < pen.dashPattern().size(); ++i) {
                const double mm = pen.dashPattern()[i] * pen.widthF();
                pattern.push_back(i % 2 == 0 ? mm : -mm);
                length += mm;
            }
            dxf.writeLinetype(out, DL_LinetypeData(type.name, type.description, 0,
                                                   int(pattern.size()), length, pattern.data()));
        }
        out.tableEnd();
    }

    void writeStroke(const RecordedStroke& stroke, Layer layer) {
        const DL_Attributes attrib = attributes(layer, stroke.kind);
        QPolygonF points;
        for (const QPointF& p : stroke.points)
            points.append(toDxf(p));
        if (!stroke.kind && points.size() <= 4) {
            // A filled arrowhead: a SOLID, its last corner doubled for a
            // triangle.
            const QPointF& fourth = points.size() == 4 ? points[2] : points.last();
            const QPointF& third = points.size() == 4 ? points[3] : points.last();
            dxf.writeSolid(out,
                           DL_SolidData(points[0].x(), points[0].y(), 0.0, points[1].x(),
                                        points[1].y(), 0.0, third.x(), third.y(), 0.0, fourth.x(),
                                        fourth.y(), 0.0),
                           attrib);
            return;
        }
        if (points.size() == 2 && stroke.kind) {
            dxf.writeLine(
                out,
                DL_LineData(points[0].x(), points[0].y(), 0.0, points[1].x(), points[1].y(), 0.0),
                attrib);
            return;
        }
        const bool closed = stroke.closed || !stroke.kind;
        dxf.writePolyline(out, DL_PolylineData(int(points.size()), 0, 0, closed ? 1 : 0), attrib);
        for (const QPointF& p : points)
            dxf.writeVertex(out, DL_VertexData(p.x(), p.y(), 0.0, 0.0));
        dxf.writePolylineEnd(out);
    }
};

template <typename Paint> Recording record(DrawingRecorder& recorder, Paint paint) {
    {
        QPainter painter(&recorder);
        paint(painter);
    }
    return recorder.take();
}

} // namespace

QStringList sketchDxfLayers() {
    QStringList names;
    for (const LayerStyle& style : layerStyles)
        names.append(QString::fromLatin1(style.name));
    return names;
}

QByteArray sketchDxf(const SketchSheet& sheet) {
    const SketchSubject subject = sectionSubject(*sheet.sketch, sheet.section);
    const int scale = standardScale(sheet);
    const TextStyle text{pageLetterHeight * scale};
    QSizeF room = text.size({});
    for (const QString& words : sheet.texts)
        room = room.expandedTo(text.size(words));
    const SketchLayout layout = layOutSketch(subject, sketchExtent(subject, room, 1.0), room, 1.0);

    DrawingRecorder recorder;
    const Recording front =
        record(recorder, [&](QPainter& painter) { drawFrontView(painter, layout.front); });
    const Recording profiles = record(recorder, [&](QPainter& painter) {
        drawProfileView(painter, layout.side);
        drawProfileView(painter, layout.bottom);
    });
    const Recording dimensions = record(recorder, [&](QPainter& painter) {
        for (qsizetype i = 0; i < qsizetype(std::size(dimensionOrder)); ++i) {
            const SketchDimension which = dimensionOrder[i];
            drawDimension(painter, layout.dimension(which));
            if (isHeight(which) && i < sheet.texts.size())
                drawLeader(painter, fittedLeader(layout, which, text.size(sheet.texts[i])));
        }
    });

    // The library writes to a file by name; the caller makes it the user's
    // file whole or not at all.
    QTemporaryFile file;
    if (!file.open())
        return {};
    {
        DL_Dxf dxf;
        const std::unique_ptr<DL_WriterA> out(
            dxf.out(QFile::encodeName(file.fileName()).constData(), DL_Codes::AC1015));
        if (!out)
            return {};
        DxfSketchWriter writer(dxf, *out, layout.front.outline.bottomLeft(), text, scale);
        writer.writeTables();
        const QRectF field = layout.front.field;
        writer.writeRecording(front, [&](const QRectF& bounds, std::optional<LineKind> kind) {
            return frontLayer(bounds, kind, field);
        });
        writer.writeRecording(profiles, profileLayer);
        writer.writeRecording(
            dimensions, [](const QRectF&, std::optional<LineKind>) { return Layer::Dimensions; });
        for (qsizetype i = 0; i < 4 && i < sheet.texts.size(); ++i) {
            const SketchDimension which = dimensionOrder[i];
            const QRectF place = dimensionTextRect(layout, which, text.size(sheet.texts[i]));
            writer.writeText(place, sheet.texts[i]);
        }
        writer.finish();
    }
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = written.readAll();
    // The library does not report a failed write (a full disk): a DXF that
    // does not end where a DXF ends is not handed on.
    if (!bytes.trimmed().endsWith("EOF"))
        return {};
    return bytes;
}

} // namespace talir::drawings
