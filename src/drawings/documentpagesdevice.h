#pragma once

// What the pages of a document ask of the device they are painted on,
// beyond painting: another page, a line of text already laid out, and a
// piece painted the same on many pages, which a device may store once.

#include <QFont>
#include <QPointF>
#include <QString>

namespace talir::drawings {

class DocumentDevice {
public:
    // Ends the page being painted and starts the next; false when the
    // device refuses another page.
    virtual bool newPage() = 0;
    // Text on the baseline at `baseline` in the painter's coordinates, pen
    // and transform: one line, broken by the document already.
    virtual void drawLine(const QPointF& baseline, const QString& text, const QFont& font) = 0;
    // What is painted from beginForm() to endForm() is one piece, placed at
    // `origin` (the painter's coordinates); the clip must not change within,
    // nor the page.
    virtual void beginForm(const QPointF& origin) = 0;
    virtual void endForm() = 0;

protected:
    DocumentDevice() = default;
    ~DocumentDevice() = default;
    DocumentDevice(const DocumentDevice&) = default;
    DocumentDevice& operator=(const DocumentDevice&) = default;
};

} // namespace talir::drawings
