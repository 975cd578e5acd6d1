#pragma once

// The metrics of a paint device that records or writes vectors rather than
// pixels: `size` in its own units at `dpi` to the inch, full colour, no
// device pixel ratio.

#include <QPaintDevice>
#include <QSizeF>

#include <climits>
#include <cmath>

namespace talir::drawings {

inline int vectorDeviceMetric(QPaintDevice::PaintDeviceMetric metric, const QSizeF& size, int dpi) {
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return int(std::lround(size.width()));
    case QPaintDevice::PdmHeight:
        return int(std::lround(size.height()));
    case QPaintDevice::PdmWidthMM:
        return int(std::lround(size.width() * 25.4 / dpi));
    case QPaintDevice::PdmHeightMM:
        return int(std::lround(size.height() * 25.4 / dpi));
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return dpi;
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmNumColors:
        return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

} // namespace talir::drawings
