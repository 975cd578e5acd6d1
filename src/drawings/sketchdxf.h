#pragma once

// A sketch as a DXF drawing for CAD programs: the three views at 1 : 1 in
// millimetres (the front view's outline is exactly the overall size, its
// lower left corner at the origin), on layers by what the lines are:
//
//   CONTOUR         the outlines of the views
//   FACE            the blades, mesh or perforation of the front view
//   HIDDEN          edges behind the material (holes, bars, louvres)
//   CENTRE          axes and the centre crosses of the fixing holes
//   DIMENSIONS      the four dimensions as the sketch window draws them:
//                   extension and dimension lines, filled arrowheads,
//                   leaders and the window's own texts
//
// The dimensions are lines and texts, not DXF DIMENSION entities: the DXF
// library writes a DIMENSION without the block of lines a CAD program shows
// for it, so that many show nothing there, and an audit of the file
// (ezdxf's) removes such a dimension as broken.
//
// The drawing is the one the painters make for the screen, recorded, so
// that it cannot disagree with the sketch window.

#include "sketchexport.h"

#include <QByteArray>

namespace talir::drawings {

// The layers of a sketch's DXF, in the order above.
QStringList sketchDxfLayers();

// The DXF file of the sketch; empty when it could not be made (no room for
// the temporary file the DXF library writes).
QByteArray sketchDxf(const SketchSheet& sheet);

} // namespace talir::drawings
