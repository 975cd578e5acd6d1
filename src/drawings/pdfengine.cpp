/*
 * A QPaintEngine that writes PDF pages straight from QPainter calls. begin reserves the page tree
 * and the font dictionary; each page's drawings build a Content, which endPage writes as a stream
 * and a page object; end writes the fonts, the page tree, the catalog, the info and the trailer.
 * Each drawing passes through fillable or strokable, then beginPath and endPath or beginText. It
 * also passes through stateChanges, which writes clip and colours only where they differ from the
 * content's record. Circles, images and forms become XObjects put on the page by place. Between
 * beginForm and endForm, drawings go into a separate Content, which ends as a form placed at a
 * rounded origin.
 */
#include "pdfengine_p.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace talir::drawings {

// The category under which report warns, once per kind, about what cannot be drawn.
Q_LOGGING_CATEGORY(pdfEngineLog, "talir.drawings.pdf")

namespace pdf {

QPaintEngine::PaintEngineFeatures engineFeatures() {
    // As Qt's own PDF engine decides: all features but those not drawn
    // here, which QPainter then emulates (mostly by painting an image).
    QPaintEngine::PaintEngineFeatures features = QPaintEngine::AllFeatures;
    // Each feature removed here is left to QPainter to emulate. Whatever still arrives, such as a
    // pattern brush or a translucent colour, is warned about in checkPainterState.
    features &=
        ~(QPaintEngine::PatternTransform | QPaintEngine::PatternBrush |
          QPaintEngine::LinearGradientFill | QPaintEngine::RadialGradientFill |
          QPaintEngine::ConicalGradientFill | QPaintEngine::AlphaBlend | QPaintEngine::PorterDuff |
          QPaintEngine::BrushStroke | QPaintEngine::ConstantOpacity | QPaintEngine::MaskedBrush |
          QPaintEngine::PerspectiveTransform | QPaintEngine::BlendModes |
          QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::RasterOpModes);
    return features;
}

namespace {

double rounded(double value) {
    // Rounds to a hundredth: 12.3456 gives 1234.56, rounded to 1235, so 12.35.
    return double(std::llround(value * 100)) / 100;
}

bool translucent(const QColor& colour) {
    // Alpha 0 is not counted: fillable and strokable skip such a colour altogether.
    return colour.alpha() > 0 && colour.alpha() < 255;
}

} // namespace

Engine::Engine(QIODevice* out, const QSizeF& page)
    : QPaintEngine(engineFeatures()), writer_(out), page_(page) {}

bool Engine::begin(QPaintDevice*) {
    // A file is painted by one painter, once.
    if (started_)
        return false;
    started_ = true;
    // The second line is the customary comment of high bytes that marks a PDF as binary.
    writer_.write("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
    // The catalog's parts, written last.
    pageTree_ = writer_.newObject();
    fontDictionary_ = writer_.newObject();
    startPage();
    return !failed();
}

bool Engine::end() {
    // A second end writes nothing more and reports the same outcome.
    if (finished_)
        return !failed();
    finished_ = true;
    // The last page is written here; newPage only closes the pages before it.
    endPage();
    fonts_.write(writer_, fontDictionary_);
    QByteArray kids =
        "<</Type /Pages /Count " + QByteArray::number(qulonglong(pages_.size())) + " /Kids [";
    for (const int page : pages_)
        kids += reference(page) + ' ';
    writer_.writeObject(pageTree_, kids + "]>>");
    const int catalog = writer_.newObject();
    writer_.writeObject(catalog, "<</Type /Catalog /Pages " + reference(pageTree_) + ">>");
    const int info = writer_.newObject();
    // PDF's date string: "D:" followed by local time from year to second, with no zone.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("'D:'yyyyMMddHHmmss"));
    // creator serves as both the Creator and the Producer.
    writer_.writeObject(info, "<</Title " + textString(title) + " /Creator " + textString(creator) +
                                  " /Producer " + textString(creator) + " /CreationDate (" +
                                  now.toLatin1() + ")>>");
    writer_.writeTrailer(catalog, info);
    return !failed();
}

bool Engine::newPage() {
    // No page can be added before begin or after end.
    if (!started_ || finished_)
        return false;
    endPage();
    startPage();
    return !failed();
}

void Engine::startPage() {
    content_ = Content();
    // Points from the top left, y downwards, as the painter has them.
    content_.bytes += "1 0 0 -1 0 ";
    appendNumber(content_.bytes, page_.height());
    content_.bytes += "cm\nq\n";
    // Makes the first drawing write the painter's clip, if it has one.
    clipDirty_ = true;
}

void Engine::endPage() {
    // An open form is ended and placed on the page first, so its drawings reach this page.
    endForm();
    content_.flushStrokes();
    content_.closeText();
    // Closes the q from startPage, after the waiting strokes and any open text are written.
    content_.bytes += "Q\n";
    const int content = writer_.newObject();
    writer_.writeStream(content, {}, content_.bytes);
    const int page = writer_.newObject();
    QByteArray body = "<</Type /Page /Parent " + reference(pageTree_) + " /Resources " +
                      resourceDictionary(fontDictionary_, content_.xobjects) + " /MediaBox [0 0 ";
    appendNumber(body, page_.width());
    appendNumber(body, page_.height());
    body += "] /Contents " + reference(content) + ">>";
    writer_.writeObject(page, body);
    pages_.push_back(page);
    content_ = Content();
    forms_.pageEnded();
}

void Engine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) {
        painterTransform_ = state.transform();
        // shift_ is the identity outside a form; inside one, it makes drawings relative to the
        // form's origin.
        transform_ = painterTransform_ * shift_;
    }
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
        clipDirty_ = true;
}

void Engine::report(Unsupported what, const char* description) {
    const auto bit = std::size_t(what);
    // Each kind is warned about at most once per engine, however often it is painted.
    if (reported_.test(bit))
        return;
    reported_.set(bit);
    qCWarning(pdfEngineLog, "PDF pages cannot draw %s; painted without it", description);
}

// What QPainter passes on when it does not emulate it: said once, then
// painted as near as a solid colour comes.
void Engine::checkPainterState(bool fill, bool stroke) {
    if (fill && brush_.style() != Qt::SolidPattern)
        report(Unsupported::FillPattern, "a gradient or pattern fill");
    if (stroke && pen_.brush().style() != Qt::SolidPattern)
        report(Unsupported::StrokePattern, "a gradient or pattern pen");
    if ((fill && translucent(brush_.color())) || (stroke && translucent(pen_.color())))
        report(Unsupported::Translucency, "a translucent colour");
    if (const QPainter* p = painter()) {
        if (p->opacity() < 1)
            report(Unsupported::Opacity, "opacity");
        if (p->compositionMode() != QPainter::CompositionMode_SourceOver)
            report(Unsupported::CompositionMode, "a composition mode");
    }
    if (transform_.type() == QTransform::TxProject)
        report(Unsupported::Perspective, "a perspective transform");
}

bool Engine::fillable() {
    // No brush, or a fully transparent one, paints nothing and raises no warning.
    if (brush_.style() == Qt::NoBrush || brush_.color().alpha() == 0)
        return false;
    checkPainterState(true, false);
    return true;
}

bool Engine::strokable() {
    if (pen_.style() == Qt::NoPen || pen_.color().alpha() == 0)
        return false;
    checkPainterState(false, true);
    return true;
}

void Engine::drawPath(const QPainterPath& path) {
    const bool fill = fillable();
    bool stroke = strokable();
    if (!fill && !stroke)
        return;
    // The miter test needs page units, since corner angles change under an uneven scale.
    const QPainterPath onPage = path * transform_;
    const bool outline = stroke && beyondMiterLimit(onPage, pen_);
    // A stroke that PDF would bevel is dropped from the path. It is painted after the fill as the
    // filled outline from Qt's stroker, keeping Qt's corners. The outline comes from the
    // untransformed path, because drawPath transforms it again.
    stroke = stroke && !outline;
    if (fill || stroke) {
        beginPath(fill, stroke, path.fillRule() == Qt::OddEvenFill);
        content_.appendPath(onPage);
        endPath();
    }
    // fillOutline turns the pen off, so the nested drawPath neither strokes nor outlines again.
    if (outline)
        fillOutline(QPainterPathStroker(pen_).createStroke(path), pen_.color());
}

// `outline` (in the painter's coordinates) filled in `colour`.
void Engine::fillOutline(const QPainterPath& outline, const QColor& colour) {
    // brush_ and pen_ are borrowed for the outline and then restored, so the next drawing sees the
    // painter's own.
    const QBrush brush = brush_;
    const QPen pen = pen_;
    brush_ = QBrush(colour);
    pen_ = QPen(Qt::NoPen);
    drawPath(outline);
    brush_ = brush;
    pen_ = pen;
}

void Engine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (count < 2)
        return;
    const bool line = mode == PolylineMode;
    // Only a miter-joined stroke with at least one corner can be beveled; the path is built just
    // for this test and a possible outline.
    if (pen_.joinStyle() == Qt::MiterJoin && count > 2 && strokable()) {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (!line)
            path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        if (beyondMiterLimit(path * transform_, pen_)) {
            // The interior is filled with the pen off first, then the outline is drawn over it, so
            // the stroke lies on top as it would in one B.
            if (!line && fillable()) {
                const QPen pen = pen_;
                pen_ = QPen(Qt::NoPen);
                drawPath(path);
                pen_ = pen;
            }
            fillOutline(QPainterPathStroker(pen_).createStroke(path), pen_.color());
            return;
        }
    }
    const bool fill = !line && fillable();
    const bool stroke = strokable();
    if (!fill && !stroke)
        return;
    beginPath(fill, stroke, mode == OddEvenMode);
    // The first point moves and the rest draw lines; a polygon closes with h, while a polyline
    // stays open.
    for (int i = 0; i < count; ++i) {
        content_.appendPoint(transform_.map(points[i]));
        content_.bytes += i == 0 ? "m\n" : "l\n";
    }
    if (!line)
        content_.bytes += "h\n";
    endPath();
}

void Engine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) {
    // max(0, count) keeps the vector's size non-negative; a count below 2 then returns in the
    // other overload.
    std::vector<QPointF> converted(points, points + std::max(0, count));
    drawPolygon(converted.data(), count, mode);
}

void Engine::drawLines(const QLineF* lines, int count) {
    if (count <= 0 || !strokable())
        return;
    // All lines go as one path of separate move and line pairs, which endPath adds to the waiting
    // stroke group.
    beginPath(false, true, false);
    for (int i = 0; i < count; ++i) {
        content_.appendPoint(transform_.map(lines[i].p1()));
        content_.bytes += "m ";
        content_.appendPoint(transform_.map(lines[i].p2()));
        content_.bytes += "l\n";
    }
    endPath();
}

void Engine::drawLines(const QLine* lines, int count) {
    // One line at a time is enough, since consecutive stroke-only paths in one pen join a single
    // group anyway.
    for (int i = 0; i < count; ++i) {
        const QLineF line(lines[i]);
        drawLines(&line, 1);
    }
}

void Engine::drawRects(const QRectF* rects, int count) {
    const bool fill = fillable();
    const bool stroke = strokable();
    if (count <= 0 || (!fill && !stroke))
        return;
    beginPath(fill, stroke, false);
    // Without rotation or shear, a mapped rectangle stays a rectangle and can use re. Otherwise
    // its four mapped corners go out as a closed path.
    const bool upright = transform_.type() <= QTransform::TxScale;
    QByteArray& out = content_.bytes;
    for (int i = 0; i < count; ++i) {
        if (upright) {
            const QRectF r = transform_.mapRect(rects[i]);
            appendNumber(out, r.x(), 1);
            appendNumber(out, r.y(), 1);
            appendNumber(out, r.width(), 1);
            appendNumber(out, r.height(), 1);
            out += "re\n";
        } else {
            const QPolygonF corners = transform_.map(QPolygonF(rects[i]));
            for (int c = 0; c < 4; ++c) {
                content_.appendPoint(corners[c]);
                out += c == 0 ? "m " : "l ";
            }
            out += "h\n";
        }
    }
    endPath();
}

void Engine::drawRects(const QRect* rects, int count) {
    for (int i = 0; i < count; ++i) {
        const QRectF rect(rects[i]);
        drawRects(&rect, 1);
    }
}

// A circle (a hole of a perforated panel, a screw) drawn once as a form and
// placed where it is wanted: a panel of a hundred holes writes a hundred
// placements, not four hundred curves.
void Engine::drawEllipse(const QRectF& r) {
    const QTransform& m = transform_;
    // The form is a circle in page units, so the transform must keep circles circular: no rotation
    // or shear terms, and equal absolute scales on both axes.
    const bool plain = m.m12() == 0 && m.m21() == 0 && std::abs(m.m11()) == std::abs(m.m22());
    const bool round = std::abs(r.width() - r.height()) <= 1e-9 * std::max(1.0, r.width());
    const bool fill = fillable();
    const bool stroke = strokable();
    // A dashed circle, an ellipse or any other transform falls back to Qt's default drawEllipse.
    const bool solid = pen_.style() == Qt::SolidLine || !stroke;
    if (!plain || !round || !solid || r.width() <= 0 || (!fill && !stroke)) {
        QPaintEngine::drawEllipse(r);
        return;
    }
    // The radius is rounded to a hundredth of a point: a width of 10 at scale 0.5 gives 2.5.
    const double radius = rounded(r.width() / 2 * std::abs(m.m11()));
    const XObject circle = forms_.circle(writer_, radius, fill, stroke);
    content_.flushStrokes();
    content_.closeText();
    // Clip, colours and line style are written on the page before the placement, because a form
    // painted with Do starts from the state in force at that point.
    content_.bytes += stateChanges(fill, stroke);
    if (stroke)
        content_.setLineStyle(lineStyle());
    // The translation puts the form's origin at the mapped centre of r.
    place(circle, QTransform::fromTranslate(m.map(r.center()).x(), m.map(r.center()).y()));
}

void Engine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) {
    // The pixmap's cache key goes to images_ along with its image.
    drawImage(r, pixmap.cacheKey(), pixmap.toImage(), source);
}

void Engine::drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                       Qt::ImageConversionFlags) {
    drawImage(r, image.cacheKey(), image, source);
}

void Engine::drawImage(const QRectF& r, qint64 key, const QImage& image, const QRectF& source) {
    // The painter's opacity is in the image already where QPainter has
    // painted it; a composition mode is not.
    if (const QPainter* p = painter();
        p && p->compositionMode() != QPainter::CompositionMode_SourceOver)
        report(Unsupported::CompositionMode, "a composition mode");
    // A null source, or one covering the whole image, counts as whole. Otherwise only the aligned
    // part of the source is copied and passed on as not whole.
    const bool whole = source.isNull() || source == QRectF(image.rect());
    const XObject xobject =
        images_.image(writer_, key, whole ? image : image.copy(source.toAlignedRect()), whole);
    // An object number of 0 means images_ wrote no image, so nothing is drawn.
    if (xobject.object == 0)
        return;
    content_.flushStrokes();
    content_.closeText();
    content_.bytes += stateChanges(false, false);
    place(xobject,
          QTransform(r.width(), 0, 0, -r.height(), r.left(), r.top() + r.height()) * transform_);
}

// `xobject` painted through `at`, and named in the content's resources.
void Engine::place(const XObject& xobject, const QTransform& at) {
    QByteArray& out = content_.bytes;
    // The q and Q keep the cm from reaching later drawings.
    out += "q ";
    if (!at.isIdentity()) {
        // Factors are written with four decimals, the offsets with the default.
        appendNumber(out, at.m11(), 4);
        appendNumber(out, at.m12(), 4);
        appendNumber(out, at.m21(), 4);
        appendNumber(out, at.m22(), 4);
        appendNumber(out, at.dx());
        appendNumber(out, at.dy());
        out += "cm ";
    }
    out += '/' + xobject.name + " Do Q\n";
    // Recorded so that the resource dictionary of the page or form names it.
    content_.xobjects[xobject.name] = xobject.object;
}

void Engine::beginForm(const QPointF& origin) {
    // Forms do not nest: a second beginForm, or one outside begin and end, is ignored.
    if (inForm_ || !started_ || finished_)
        return;
    content_.flushStrokes();
    content_.closeText();
    const QPointF at = painterTransform_.map(origin);
    // The origin in page units, rounded to a hundredth, is where the form is placed. Drawings
    // inside it are shifted by the negative of that origin, so the placement adds it back.
    formOrigin_ = QPointF(rounded(at.x()), rounded(at.y()));
    shift_ = QTransform::fromTranslate(-formOrigin_.x(), -formOrigin_.y());
    transform_ = painterTransform_ * shift_;
    // The page's content waits in pageContent_, while the form's content starts empty with its own
    // state record.
    std::swap(pageContent_, content_);
    content_ = Content();
    inForm_ = true;
}

void Engine::endForm() {
    if (!inForm_)
        return;
    content_.flushStrokes();
    content_.closeText();
    inForm_ = false;
    std::swap(pageContent_, content_);
    shift_ = QTransform();
    transform_ = painterTransform_;
    Content form;
    // The form's content is moved out, which leaves pageContent_ empty for the next form.
    std::swap(form, pageContent_);
    // A form with nothing drawn is neither written nor placed.
    if (form.bytes.isEmpty())
        return;
    const XObject xobject = forms_.place(writer_, form.bytes, form.xobjects, fontDictionary_);
    // A clip set (or lifted) while the form was painted applies to it too.
    content_.bytes += stateChanges(false, false);
    place(xobject, QTransform::fromTranslate(formOrigin_.x(), formOrigin_.y()));
}

// The clip, the pen and the fill as the next drawing needs them, each
// written only when it differs from what the content has.
QByteArray Engine::stateChanges(bool fill, bool stroke, const QColor& colour) {
    QByteArray changes;
    GraphicsState& state = content_.state;
    // A changed clip returns to the state saved after the page's flip and saves it again, since
    // PDF can only narrow a clip. What the content had set is forgotten with it. An empty clip
    // path becomes a zero-sized rectangle, which hides everything that follows.
    if (clipPending()) {
        clipDirty_ = false;
        changes += "Q q\n";
        content_.forgetState();
        if (QPainter* p = painter(); p && p->hasClipping()) {
            const QPainterPath clip = p->clipPath() * transform_;
            if (clip.isEmpty()) {
                changes += "0 0 0 0 re W n\n";
            } else {
                Content path;
                path.appendPath(clip);
                changes += path.bytes;
                // W or W* sets the clip from the path by its fill rule, and n ends the path
                // without painting it.
                changes += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
            }
        }
    }
    if (fill) {
        // An explicit colour, such as the pen colour used for text, replaces the brush's colour.
        const QByteArray wanted = fillColour(colour.isValid() ? colour : brush_.color());
        if (wanted != state.fill) {
            changes += wanted;
            state.fill = wanted;
        }
    }
    if (stroke) {
        const QByteArray wanted = strokeColour(pen_.color());
        if (wanted != state.stroke) {
            changes += wanted;
            state.stroke = wanted;
        }
    }
    return changes;
}

// A path is painted by the operator that follows it; lines stroked one
// after another in the same pen are one path, stroked once.
void Engine::beginPath(bool fill, bool stroke, bool evenOdd) {
    content_.closeText();
    // B fills and strokes, f only fills, and S only strokes; the starred forms use the even-odd
    // rule.
    pathOp_ = fill && stroke ? (evenOdd ? "B*\n" : "B\n")
              : fill         ? (evenOdd ? "f*\n" : "f\n")
                             : "S\n";
    const bool strokeOnly = stroke && !fill;
    // A stroke-only path may join the waiting strokes only when neither the clip nor the stroke
    // colour changes, since those strokes were drawn under the old ones. A fill flushes them
    // first, so earlier strokes stay below it.
    if (!strokeOnly || clipPending() || strokeColour(pen_.color()) != content_.state.stroke)
        content_.flushStrokes();
    content_.bytes += stateChanges(fill, stroke);
    if (!strokeOnly && stroke) {
        content_.flushStrokes();
        // A filled and stroked path is painted at once, so its line style is written now rather
        // than with a group.
        content_.setLineStyle(lineStyle());
    }
    // endPath cuts a stroke-only path back out of the content from this offset.
    pathStart_ = content_.bytes.size();
}

void Engine::endPath() {
    QByteArray& out = content_.bytes;
    // Paths that are filled end with their operator in place.
    if (pathOp_ != "S\n") {
        out += pathOp_;
        return;
    }
    const LineStyle style = lineStyle();
    auto& strokes = content_.strokes;
    auto group = std::find_if(strokes.begin(), strokes.end(),
                              [&style](const auto& s) { return s.first == style; });
    if (group == strokes.end()) {
        strokes.emplace_back(style, QByteArray());
        group = strokes.end() - 1;
    }
    // All waiting groups share the current stroke colour, because beginPath flushes whenever it
    // changes; groups differ only by line style.
    group->second.append(out.constData() + pathStart_, out.size() - pathStart_);
    out.truncate(pathStart_);
}

void Engine::beginText(const QColor& colour) {
    content_.flushStrokes();
    // A clip change writes Q, which PDF does not allow inside a text object, so the text object is
    // closed first.
    if (clipPending()) {
        content_.closeText();
        content_.bytes += stateChanges(false, false);
    }
    // The clip was handled above, leaving at most the fill colour, which may be set inside a text
    // object.
    const QByteArray changes = stateChanges(true, false, colour);
    if (!content_.text.open) {
        content_.bytes += "BT\n";
        content_.text.open = true;
        // A new BT resets the text matrix, so the next text must write a full Tm.
        content_.text.upright = false;
    }
    content_.bytes += changes;
}

void Engine::drawTextItem(const QPointF& p, const QTextItem& item) {
    drawText(p, item.text(), item.font());
}

void Engine::drawText(const QPointF& p, const QString& text, const QFont& textFont) {
    // Text is painted in the pen's colour, so without a pen nothing is drawn.
    if (text.isEmpty() || !strokable())
        return;
    const FontUse use = fonts_.use(textFont);
    QList<quint32> glyphs;
    if (use.font)
        glyphs = use.font->raw.glyphIndexesForString(text);
    const QList<uint> characters = text.toUcs4();
    // Every character needs its own glyph, and glyph 0 is a font's missing-glyph mark; otherwise
    // the whole string goes out as outlines.
    const bool whole =
        use.font && glyphs.size() == characters.size() &&
        std::none_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph == 0; });
    if (!whole) {
        // A font that cannot be embedded, a character it lacks: the text
        // as outlines, in whatever font the system finds for it.
        QPainterPath outline;
        outline.addText(p, textFont, text);
        fillOutline(outline, pen_.color());
        return;
    }
    Font& font = *use.font;
    font.measure(glyphs);
    beginText(pen_.color());
    QByteArray& out = content_.bytes;
    TextLine& line = content_.text;
    GraphicsState& state = content_.state;
    const QTransform& m = transform_;
    const QPointF at = m.map(p);
    // Upright text has no rotation or shear and the same positive scale on both axes. Its scale
    // goes into the font size, and the text matrix stays the page's, flipped once.
    const bool upright = m.m12() == 0 && m.m21() == 0 && m.m11() > 0 && m.m11() == m.m22();
    double size = 1;
    if (upright) {
        size = use.size * m.m11();
        if (line.upright) {
            // Further text in the same text object moves by a relative Td, with y negated because
            // text space runs upwards. From a start of (100, 200), text at (100, 214) writes 0 -14
            // Td, and the start becomes (100, 214).
            const double dx = rounded(at.x() - line.start.x());
            const double dy = rounded(line.start.y() - at.y());
            appendNumber(out, dx);
            appendNumber(out, dy);
            out += "Td ";
            line.start += QPointF(dx, -dy);
        } else {
            line.start = QPointF(rounded(at.x()), rounded(at.y()));
            out += "1 0 0 -1 ";
            content_.appendPoint(line.start, 2);
            out += "Tm ";
            line.upright = true;
        }
    } else {
        // Otherwise the font size is 1 and the whole scale goes into Tm, with its second row
        // negated to turn the glyphs upright against the page's flipped y.
        const double s = use.size;
        appendNumber(out, s * m.m11(), 3);
        appendNumber(out, s * m.m12(), 3);
        appendNumber(out, -s * m.m21(), 3);
        appendNumber(out, -s * m.m22(), 3);
        content_.appendPoint(at, 2);
        out += "Tm ";
        line.upright = false;
    }
    int current = -1;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const GlyphCode code = font.code(glyphs[i], char32_t(characters[i]));
        // font.code gives each glyph an encoding and a byte within it. A change of encoding closes
        // the string and selects that encoding's font resource, writing Tf only when the name or
        // size differs from the state.
        if (code.encoding != current) {
            if (current >= 0)
                out += ")Tj ";
            const QByteArray& name = font.encodings[std::size_t(code.encoding)].name;
            if (name != state.textFont || size != state.textSize) {
                out += '/' + name + ' ';
                appendNumber(out, size, 3);
                out += "Tf ";
                state.textFont = name;
                state.textSize = size;
            }
            out += '(';
            current = code.encoding;
        }
        switch (code.byte) {
        // Parentheses and backslash must be escaped in a PDF literal string. CR and LF are escaped
        // because an unescaped line end inside a string is read as a single LF.
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += char(code.byte);
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += char(code.byte);
        }
    }
    out += ")Tj\n";
}

} // namespace pdf
} // namespace talir::drawings
