// talir-logo-outlines: writes the maker's banner with its lettering as
// outlines, so that showing the banner loads no font:
//   talir-logo-outlines resources/logo-source.svg resources/logo.svg
// Each <text> of the source is drawn by Qt's SVG renderer, as the banner is
// drawn on screen, into a paint device that records what is filled; the glyph
// outlines of the text become one <path> in its place, with the text's fill.
// Everything else of the source is copied as it is. Run it again after any
// change to the source, on a machine with the tool's fonts installed.

#include <QFile>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Records every filled path in the coordinates of the drawing; anything it
// cannot record (a picture) marks the recording as failed.
class RecordingEngine : public QPaintEngine {
public:
    // Declaring every feature keeps QPainter from emulating operations the engine lacks, so
    // drawing calls arrive here as calls.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Nothing to set up or flush; the outline builds up as drawing calls arrive.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the transform is tracked: pen and brush are not needed, since the written path takes
    // the text's own fill attribute.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }
    // Each path is mapped into device coordinates and merged into one outline, so all glyphs of a
    // text end up in a single path.
    void drawPath(const QPainterPath& path) override { outline_.addPath(transform_.map(path)); }
    // Polygons become closed paths and join the same outline.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        path.closeSubpath();
        drawPath(path);
    }
    // A pixmap or image cannot turn into an outline, so the recording is marked as failed rather
    // than dropped.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { failed_ = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        failed_ = true;
    }

    const QPainterPath& outline() const { return outline_; }
    bool failed() const { return failed_; }

private:
    // Identity until the first transform change.
    QTransform transform_;
    QPainterPath outline_;
    bool failed_ = false;
};

// A paint device with no pixels that hands every drawing call to its RecordingEngine.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    // paintEngine is const, so the engine is mutable to be handed out as non-const.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const RecordingEngine& engine() const { return engine_; }

protected:
    // The screen the banner is drawn for: 96 dots per inch, as the windows
    // are laid out.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Millimetres derived from pixels at 96 dpi: a width of 960 gives 960 × 25.4 / 96 =
            // 254.
            return qRound(size_.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / 96);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    QSize size_;
    mutable RecordingEngine engine_;
};

QString number(double value) {
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative like -0.004 rounds to negative zero and can print as "-0", written here as
    // "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// SVG path data: the outline's subpaths, each closed where it ends at its
// start, as the glyph outlines do.
QString pathData(const QPainterPath& path) {
    // Each part starts with its command letter and numbers are separated by spaces, so the parts
    // are joined with no separator.
    QStringList parts;
    QPointF start;
    QPointF last;
    // Adds Z when the previous subpath ends at its start point.
    auto closeIfBack = [&] {
        if (!parts.isEmpty() && last == start)
            parts << QStringLiteral("Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        // Closes the previous subpath before starting the next.
        case QPainterPath::MoveToElement:
            closeIfBack();
            start = element;
            parts << QStringLiteral("M") + number(element.x) + QLatin1Char(' ') + number(element.y);
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L") + number(element.x) + QLatin1Char(' ') + number(element.y);
            break;
        // A cubic takes three elements: this one is the first control point and the next two are
        // data elements, which i += 2 skips.
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element second = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(element.x), number(element.y), number(second.x),
                              number(second.y), number(end.x), number(end.y));
            i += 2;
            // Set here because continue skips the last assignment at the loop's end.
            last = end;
            continue;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
        last = element;
    }
    // The final subpath has no MoveTo after it, so it is closed here.
    closeIfBack();
    return parts.join(QString());
}

struct TextElement {
    QXmlStreamAttributes attributes;
    QString text;
};

// The glyph outlines of one text, drawn alone on the source's canvas.
std::optional<QPainterPath> outlineOf(const QXmlStreamAttributes& root, const TextElement& text,
                                      QString* error) {
    // A one-text SVG document carrying the source root's attributes, so the text is placed, scaled
    // and styled as on the full canvas.
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartElement(QStringLiteral("svg"));
    writer.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    // xmlns is skipped because writeDefaultNamespace has already declared it.
    for (const auto& attribute : root)
        if (attribute.qualifiedName() != QLatin1String("xmlns"))
            writer.writeAttribute(attribute.qualifiedName().toString(),
                                  attribute.value().toString());
    writer.writeStartElement(QStringLiteral("text"));
    writer.writeAttributes(text.attributes);
    writer.writeCharacters(text.text);
    writer.writeEndElement();
    writer.writeEndElement();

    QSvgRenderer renderer(document);
    if (!renderer.isValid()) {
        *error = QStringLiteral("the text \"%1\" cannot be drawn").arg(text.text);
        return std::nullopt;
    }
    // The device takes the viewBox size, rounded to whole pixels.
    const QRectF canvas = renderer.viewBoxF();
    RecordingDevice device(canvas.size().toSize());
    QPainter painter(&device);
    // Drawn over the canvas itself, the recorded coordinates are those of
    // the drawing.
    renderer.render(&painter, canvas);
    // Ends painting before the outline is read.
    painter.end();
    if (device.engine().failed() || device.engine().outline().isEmpty()) {
        *error = QStringLiteral("the text \"%1\" gave no outline").arg(text.text);
        return std::nullopt;
    }
    return device.engine().outline();
}

// What a text says about its letters, which an outline no longer needs.
bool isLetteringAttribute(QStringView name) {
    return name == u"x" || name == u"y" || name == u"dx" || name == u"dy" ||
           name.startsWith(u"font") || name == u"letter-spacing" || name == u"word-spacing" ||
           name == u"text-anchor" || name == u"xml:space";
}

// Copies the source token by token; depth counts open elements, and root keeps the outermost
// element's attributes for outlineOf.
bool convert(const QByteArray& source, QByteArray* output, QString* error) {
    QXmlStreamReader reader(source);
    QXmlStreamWriter writer(output);
    QXmlStreamAttributes root;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        // Writes the XML declaration, then a note that the file is generated.
        if (reader.isStartDocument()) {
            writer.writeCurrentToken(reader);
            writer.writeCharacters(QStringLiteral("\n"));
            writer.writeComment(
                QStringLiteral(" Written by talir-logo-outlines from logo-source.svg, its "
                               "lettering as outlines: change that file and run the tool again. "));
            writer.writeCharacters(QStringLiteral("\n"));
            continue;
        }
        // Only texts that are direct children of the root are converted, since outlineOf rebuilds
        // the text under the root alone.
        if (reader.isStartElement() && reader.name() == u"text") {
            if (depth != 1) {
                *error = QStringLiteral("line %1: only texts placed directly on the canvas can be "
                                        "turned into outlines")
                             .arg(reader.lineNumber());
                return false;
            }
            TextElement text{reader.attributes(), {}};
            // Reads up to the text's end tag, so no end element reaches the loop and depth stays
            // balanced; a child element such as tspan is reported as an error.
            text.text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (reader.hasError())
                break;
            const auto outline = outlineOf(root, text, error);
            if (!outline)
                return false;
            // The comment keeps the words the path draws, for anyone reading the output.
            writer.writeComment(QLatin1Char(' ') + text.text + QLatin1Char(' '));
            writer.writeCharacters(QStringLiteral("\n  "));
            writer.writeStartElement(QStringLiteral("path"));
            // Keeps the attributes that still apply to a path, such as the fill, and drops those
            // that only place letters.
            for (const auto& attribute : text.attributes)
                if (!isLetteringAttribute(attribute.qualifiedName()))
                    writer.writeAttribute(attribute.qualifiedName().toString(),
                                          attribute.value().toString());
            writer.writeAttribute(QStringLiteral("d"), pathData(*outline));
            writer.writeEndElement();
            continue;
        }
        if (reader.isStartElement()) {
            if (depth == 0)
                root = reader.attributes();
            ++depth;
            // Names as the source spells them: the writer's own namespace
            // handling would add prefixes.
            writer.writeStartElement(reader.qualifiedName().toString());
            // Namespace declarations are written back as plain attributes, matching the names
            // copied as spelled.
            for (const auto& declaration : reader.namespaceDeclarations())
                writer.writeAttribute(declaration.prefix().isEmpty()
                                          ? QStringLiteral("xmlns")
                                          : QStringLiteral("xmlns:") +
                                                declaration.prefix().toString(),
                                      declaration.namespaceUri().toString());
            writer.writeAttributes(reader.attributes());
            continue;
        }
        if (reader.isEndElement()) {
            --depth;
            writer.writeEndElement();
            continue;
        }
        // Copies characters, comments, processing instructions and the end of the document
        // unchanged.
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    // Ends the file with a newline.
    writer.writeCharacters(QStringLiteral("\n"));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Fonts are needed to lay out the text, hence QGuiApplication rather than a core application.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    QTextStream err(stderr);
    // Exit code 2 marks wrong usage; 1 marks a read, conversion or write failure.
    if (arguments.size() != 2) {
        err << "usage: talir-logo-outlines SOURCE.svg OUTPUT.svg\n";
        return 2;
    }
    QFile source(arguments[0]);
    if (!source.open(QIODevice::ReadOnly)) {
        err << "cannot read " << arguments[0] << ": " << source.errorString() << "\n";
        return 1;
    }
    QByteArray output;
    QString error;
    if (!convert(source.readAll(), &output, &error)) {
        err << arguments[0] << ": " << error << "\n";
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves any existing output in place.
    QSaveFile file(arguments[1]);
    // A short write is treated as a failure, as is a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(output) != output.size() || !file.commit()) {
        err << "cannot write " << arguments[1] << ": " << file.errorString() << "\n";
        return 1;
    }
    return 0;
}
