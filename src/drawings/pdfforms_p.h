#pragma once

// Form XObjects: a piece painted once and placed again, on this page or
// another (a page's frame, a table's grid and captions, a circle). Private
// to the PDF engine and its tests.

#include "pdfcontent_p.h"
#include "pdfimages_p.h"

#include <QByteArray>
#include <QHash>

namespace talir::drawings::pdf {

class ObjectWriter;

class Forms {
public:
    // The form painted by `content` (with its resources `xobjects`), found
    // by a hash of what it paints; written the first time it is placed.
    // `fonts` is the file's font dictionary.
    XObject place(ObjectWriter& writer, const QByteArray& content, const XObjectUses& xobjects,
                  int fonts);
    // After each page: beyond the `kept` forms placed last, the forms are
    // forgotten, oldest first, so that pieces that differ from page to
    // page (a table's grid under rows of other heights) take no more
    // memory over ten thousand pages than over ten, while a piece that
    // comes back (a page's frame, the sheet of a type met again) is placed
    // again. Written already, a forgotten form stays valid where placed.
    void pageEnded(qsizetype kept = kFormsKept);
    static constexpr qsizetype kFormsKept = 256;
    // Forms remembered now.
    qsizetype size() const { return forms_.size(); }

    // A circle of `radius` points about the origin, filled or stroked in
    // whatever the content has set when it is placed.
    XObject circle(ObjectWriter& writer, double radius, bool fill, bool stroke);

private:
    struct Form {
        XObject xobject;
        qint64 placed = 0; // when last placed, counted in placements
    };
    QHash<QByteArray, Form> forms_; // by the hash of the content
    QHash<QString, XObject> circles_;
    int count_ = 0;
    qint64 placements_ = 0;
};

} // namespace talir::drawings::pdf
