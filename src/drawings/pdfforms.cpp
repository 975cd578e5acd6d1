/*
 * Keeps the form XObjects of a PDF file so that repeated painting is written once and then placed
 * by name. place() finds a form by a hash of its content and resources, writes it on first use and
 * stamps every placement with a rising counter. pageEnded() uses those stamps to forget all but
 * the most recently placed forms. circle() caches circle forms by radius and by fill and stroke.
 */
#include "pdfforms_p.h"

#include "pdfobjects_p.h"

#include <QCryptographicHash>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace talir::drawings::pdf {

XObject Forms::place(ObjectWriter& writer, const QByteArray& content, const XObjectUses& xobjects,
                     int fonts) {
    // The same content over the same resource names and objects gives the same key.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(content);
    // The same painting over other images is another form.
    for (const auto& [name, object] : xobjects)
        hash.addData(name + ' ' + QByteArray::number(object) + ' ');
    const QByteArray key = hash.result();
    auto known = forms_.find(key);
    if (known == forms_.end()) {
        const int object = writer.newObject();
        writer.writeStream(object,
                           "/Type /XObject /Subtype /Form /BBox [-2000 -2000 2000 2000] "
                           "/Resources " +
                               resourceDictionary(fonts, xobjects),
                           content);
        // count_ only grows, so form names stay unique even after forms are forgotten.
        known = forms_.insert(key, Form{{"S" + QByteArray::number(++count_), object}});
    }
    known->placed = ++placements_;
    return known->xobject;
}

// Every placement gets a distinct stamp, so the kept-th largest stamp splits the forms exactly:
// with 300 forms and kept 256, the 44 placed longest ago are erased.
void Forms::pageEnded(qsizetype kept) {
    if (forms_.size() <= kept)
        return;
    std::vector<qint64> placed;
    placed.reserve(std::size_t(forms_.size()));
    for (const Form& form : std::as_const(forms_))
        placed.push_back(form.placed);
    // The placement the `kept`-th most recent form had.
    const auto cut = placed.end() - kept;
    std::nth_element(placed.begin(), cut, placed.end());
    const qint64 oldestKept = *cut;
    for (auto form = forms_.begin(); form != forms_.end();)
        form = form->placed < oldestKept ? forms_.erase(form) : std::next(form);
}

XObject Forms::circle(ObjectWriter& writer, double radius, bool fill, bool stroke) {
    const QString key =
        QString::number(radius) + QLatin1Char(fill ? 'f' : '-') + QLatin1Char(stroke ? 's' : '-');
    const auto known = circles_.constFind(key);
    if (known != circles_.cend())
        return *known;
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), radius, radius);
    Content circle;
    circle.appendPath(path);
    // The form sets no colour, so it paints in whatever the placing content has set.
    circle.bytes += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    const int object = writer.newObject();
    // Room for any pen round it: the box only clips.
    QByteArray box = "[";
    appendNumber(box, -radius - 100);
    appendNumber(box, -radius - 100);
    appendNumber(box, radius + 100);
    appendNumber(box, radius + 100);
    box += ']';
    writer.writeStream(object, "/Type /XObject /Subtype /Form /BBox " + box, circle.bytes);
    const XObject written{"C" + QByteArray::number(circles_.size() + 1), object};
    circles_.insert(key, written);
    return written;
}

} // namespace talir::drawings::pdf
