#pragma once

// A sketch as a file: the drawing of a section with its four sizes, the
// note and a small title block, as PDF on an A4 page at a standard scale,
// as SVG sized in millimetres, or as PNG at 300 dpi; or the drawing alone
// at 1 : 1 in millimetres as DXF for CAD programs (sketchdxf.h).

#include "sketchtable.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QRectF;
class QSizeF;

namespace talir::drawings {

enum class SketchFileKind { Pdf, Svg, Png, Dxf };

// The kind a file name's extension names; none for any other.
std::optional<SketchFileKind> sketchFileKind(const QString& fileName);

struct SketchFileFormat {
    SketchFileKind kind;
    QString extension; // without the dot: "pdf"
    QString filter;    // for a file dialog: "PDF (*.pdf)"
};

// Every kind a sketch is written as, in the order a save dialog offers them.
const QList<SketchFileFormat>& sketchFileFormats();

struct SketchSheet {
    const SketchDescription* sketch = nullptr;
    core::SectionGeometry section;
    QStringList texts; // overall width, overall height, part width, part height
};

// The standard scale 1 : n at which the sketch fits the drawing area of an
// A4 landscape page.
int standardScale(const SketchSheet& sheet);

// Paper is drawn in quarter millimetres.
inline constexpr double kPageUnitMm = 0.25;

// A black line drawing on white loses nothing in grey, and a third of the
// bytes to pack is what makes a 300 dpi PNG quick. Qt turns quality 80
// into zlib level 1: a sketch of some 50 KB, packed several times faster
// than at the default level.
inline constexpr int kPngQuality = 80;

// The standard scale 1 : n at which the sketch with its four sizes fits an
// area of `area` page units.
int standardScale(const SketchSheet& sheet, const QSizeF& area);

// The sketch at 1 : scale with its four sizes, centred in `area` (page units).
void paintSketchToScale(QPainter& painter, const SketchSheet& sheet, const QRectF& area, int scale);

// The file's bytes; empty when they could not be made.
QByteArray renderSketch(const SketchSheet& sheet, SketchFileKind kind);

// ".pdf, .svg, .png или .dxf": the extensions written, for messages.
QString sketchFileSuffixes();
// The page of the PDF, for whatever `painter` is open on: at the standard
// scale where the device's page holds an A4 landscape page (a PDF writer, a
// printer with A4 or larger paper across), else fitted into its printable
// area.
void paintSketchPage(QPainter& painter, const SketchSheet& sheet);

// The drawing with its four sizes as the window shows it, at `dpi` (the
// PNG, a picture on the clipboard).
QImage sketchImage(const SketchSheet& sheet, double dpi);

// Writes the whole file or nothing; false with `error` set on failure to
// why, in Russian, without the file's name (the caller names it once).
bool writeSketch(const QString& fileName, const SketchSheet& sheet, QString* error);

} // namespace talir::drawings
