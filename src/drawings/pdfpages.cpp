#include "pdfpages.h"

#include "vectordevice.h"

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace talir::drawings {
namespace {

// Numbers as the page needs them: a few decimals, without trailing zeros.
void appendNumber(QByteArray& out, double value, int decimals = 2) {
    static constexpr long long scales[] = {1, 10, 100, 1000, 10000};
    decimals = std::clamp(decimals, 0, 4);
    if (!std::isfinite(value) || std::abs(value) > 1e12)
        value = 0;
    long long scaled = std::llround(value * double(scales[decimals]));
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* at = end;
    const bool negative = scaled < 0;
    if (negative)
        scaled = -scaled;
    // The fraction without its trailing zeros, then the whole part.
    int digits = decimals;
    while (digits > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --digits;
    }
    for (int i = 0; i < digits; ++i) {
        *--at = char('0' + scaled % 10);
        scaled /= 10;
    }
    if (digits > 0)
        *--at = '.';
    do {
        *--at = char('0' + scaled % 10);
        scaled /= 10;
    } while (scaled > 0);
    if (negative && !(at[0] == '0' && at + 1 == end))
        *--at = '-';
    out.append(at, end - at);
    out += ' ';
}

void appendHex4(QByteArray& out, quint32 value) {
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 12) & 15];
    out += digits[(value >> 8) & 15];
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

// A text for the document's information: UTF-16 with its byte-order mark.
QByteArray textString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    return out + '>';
}

// A zlib stream as FlateDecode reads it (qCompress puts the length before).
QByteArray deflated(const QByteArray& bytes) {
    return qCompress(bytes, 6).mid(4);
}

// The whole font file from the font's tables: what the font engine loaded,
// whatever file or resource it came from.
QByteArray fontFile(const QRawFont& raw, bool& trueType) {
    static const char* const tags[] = {"BASE", "CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "cmap",
                                       "cvt ", "fpgm", "gasp", "glyf", "head", "hhea", "hmtx",
                                       "kern", "loca", "maxp", "name", "post", "prep"};
    std::vector<std::pair<QByteArray, QByteArray>> tables;
    for (const char* tag : tags) {
        const QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace_back(QByteArray(tag, 4), table);
    }
    const auto has = [&tables](const char* tag) {
        return std::any_of(tables.begin(), tables.end(),
                           [tag](const auto& t) { return t.first == QByteArray(tag, 4); });
    };
    trueType = has("glyf") && has("loca");
    if (!(trueType || has("CFF ")) || !has("head") || !has("cmap") || !has("hmtx"))
        return {};
    const auto numTables = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= numTables) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    const auto put16 = [&file](quint16 v) {
        file += char(v >> 8);
        file += char(v & 0xFF);
    };
    const auto put32 = [&file](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file += char((v >> shift) & 0xFF);
    };
    put32(trueType ? 0x00010000 : 0x4F54544F); // "OTTO"
    put16(numTables);
    put16(quint16(power * 16));
    put16(log2);
    put16(quint16(numTables * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(numTables);
    for (const auto& [tag, table] : tables) {
        quint32 sum = 0;
        QByteArray padded = table;
        padded.append((4 - padded.size() % 4) % 4, '\0');
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += qFromBigEndian<quint32>(padded.constData() + i);
        file += tag;
        put32(sum);
        put32(offset);
        put32(quint32(table.size()));
        offset += quint32(padded.size());
    }
    for (const auto& [tag, table] : tables) {
        file += table;
        file.append((4 - table.size() % 4) % 4, '\0');
    }
    return file;
}

// Up to 256 glyphs of a face, each written as one byte on the pages: the
// characters of ASCII as themselves, Cyrillic where Windows-1251 has it, so
// the pages' text compresses like plain text.
struct Encoding {
    QByteArray name; // the resource's name on the pages, "F1", "F1_2"
    std::array<quint32, 256> glyph{};
    std::array<char32_t, 256> text{};
    std::bitset<256> used;
};

// A face as the file carries it: embedded once, with the glyphs used.
struct PdfFont {
    QRawFont raw;    // at its design size: advances in font units
    QByteArray file; // empty when the face cannot be embedded
    bool trueType = false;
    QByteArray name;
    QByteArray postScriptName;
    double unitsPerEm = 1000;
    std::map<quint32, int> widths; // glyph: advance in thousandths of the size
    std::vector<Encoding> encodings;
    QHash<quint32, std::pair<int, uchar>> codes; // glyph: encoding and byte

    std::pair<int, uchar> code(quint32 glyph, char32_t character) {
        const auto known = codes.constFind(glyph);
        if (known != codes.cend())
            return *known;
        int preferred = -1;
        if (character >= 0x20 && character < 0x7F)
            preferred = int(character);
        else if (character >= 0x410 && character <= 0x44F)
            preferred = 0xC0 + int(character - 0x410);
        else if (character == 0x401)
            preferred = 0xA8;
        else if (character == 0x451)
            preferred = 0xB8;
        const auto take = [&](int e, int c) {
            Encoding& encoding = encodings[std::size_t(e)];
            encoding.used.set(std::size_t(c));
            encoding.glyph[std::size_t(c)] = glyph;
            encoding.text[std::size_t(c)] = character;
            const std::pair<int, uchar> result{e, uchar(c)};
            codes.insert(glyph, result);
            return result;
        };
        for (int e = 0; e < int(encodings.size()); ++e)
            if (preferred >= 0 && !encodings[std::size_t(e)].used.test(std::size_t(preferred)))
                return take(e, preferred);
        // Bytes no character prefers first; the byte 0 never.
        static const std::array<int, 255> order = [] {
            std::array<int, 255> bytes{};
            int n = 0;
            for (int c = 0x80; c < 0xC0; ++c)
                bytes[std::size_t(n++)] = c;
            for (int c = 1; c < 0x80; ++c)
                bytes[std::size_t(n++)] = c;
            for (int c = 0xC0; c < 0x100; ++c)
                bytes[std::size_t(n++)] = c;
            return bytes;
        }();
        for (int e = 0; e < int(encodings.size()); ++e)
            for (const int c : order)
                if (!encodings[std::size_t(e)].used.test(std::size_t(c)))
                    return take(e, c);
        Encoding next;
        next.name =
            encodings.empty() ? name : name + '_' + QByteArray::number(int(encodings.size()) + 1);
        encodings.push_back(next);
        return take(int(encodings.size()) - 1, preferred >= 0 ? preferred : order[0]);
    }
};

// The faces built into the program (":/fonts"), for a system that reads
// the same face from a file a PDF cannot embed.
struct BuiltInFace {
    QRawFont raw;
};

const BuiltInFace* builtInFace(const QRawFont& like) {
    static const std::vector<BuiltInFace> faces = [] {
        std::vector<BuiltInFace> found;
        QDirIterator files(QStringLiteral(":/fonts"),
                           {QStringLiteral("*.otf"), QStringLiteral("*.ttf")});
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QRawFont raw(file.readAll(), 12);
            if (raw.isValid())
                found.push_back({raw});
        }
        return found;
    }();
    for (const BuiltInFace& face : faces) {
        if (face.raw.familyName() == like.familyName() && face.raw.style() == like.style() &&
            (face.raw.weight() >= QFont::DemiBold) == (like.weight() >= QFont::DemiBold))
            return &face;
    }
    return nullptr;
}

// A pen's width, cap, join and dashes as the page writes them.
using LineStyle = std::array<QByteArray, 4>;

struct FontUse {
    PdfFont* font;
    double size; // pixels of the painter's coordinates
};

} // namespace

class PdfPagesEngine : public QPaintEngine {
public:
    PdfPagesEngine(QIODevice* out, const QSizeF& page)
        : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                       ~QPaintEngine::PaintEngineFeatures(QPaintEngine::PerspectiveTransform |
                                                          QPaintEngine::PorterDuff)),
          out_(out), page_(page) {}

    QString title;
    QString creator;

    bool failed() const { return failed_; }

    bool begin(QPaintDevice*) override {
        // A file is painted by one painter, once.
        if (started_)
            return false;
        started_ = true;
        write("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
        // The catalog, the page tree and the resources are written last.
        objects_.assign(4, 0);
        startPage();
        return !failed_;
    }

    bool end() override {
        if (finished_)
            return !failed_;
        finished_ = true;
        endPage();
        writeFonts();
        writeResources();
        writeTrailer();
        return !failed_;
    }

    bool newPage() {
        if (!started_ || finished_)
            return false;
        endPage();
        startPage();
        return !failed_;
    }

    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform) {
            painterTransform_ = state.transform();
            transform_ = painterTransform_ * shift_;
        }
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            clipDirty_ = true;
    }

    void drawPath(const QPainterPath& path) override {
        const bool fill = fillable();
        const bool stroke = strokable();
        if (!fill && !stroke)
            return;
        beginPath(fill, stroke, path.fillRule() == Qt::OddEvenFill);
        appendPath(path * transform_);
        endPath();
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2)
            return;
        const bool line = mode == PolylineMode;
        const bool fill = !line && fillable();
        const bool stroke = strokable();
        if (!fill && !stroke)
            return;
        beginPath(fill, stroke, mode == OddEvenMode);
        for (int i = 0; i < count; ++i) {
            appendPoint(transform_.map(points[i]));
            page_content_ += i == 0 ? "m\n" : "l\n";
        }
        if (!line)
            page_content_ += "h\n";
        endPath();
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> converted(points, points + std::max(0, count));
        drawPolygon(converted.data(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override {
        if (count <= 0 || !strokable())
            return;
        beginPath(false, true, false);
        for (int i = 0; i < count; ++i) {
            appendPoint(transform_.map(lines[i].p1()));
            page_content_ += "m ";
            appendPoint(transform_.map(lines[i].p2()));
            page_content_ += "l\n";
        }
        endPath();
    }

    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        const bool fill = fillable();
        const bool stroke = strokable();
        if (count <= 0 || (!fill && !stroke))
            return;
        beginPath(fill, stroke, false);
        const bool upright = transform_.type() <= QTransform::TxScale;
        for (int i = 0; i < count; ++i) {
            if (upright) {
                const QRectF r = transform_.mapRect(rects[i]);
                appendNumber(page_content_, r.x(), 1);
                appendNumber(page_content_, r.y(), 1);
                appendNumber(page_content_, r.width(), 1);
                appendNumber(page_content_, r.height(), 1);
                page_content_ += "re\n";
            } else {
                const QPolygonF corners = transform_.map(QPolygonF(rects[i]));
                for (int c = 0; c < 4; ++c) {
                    appendPoint(corners[c]);
                    page_content_ += c == 0 ? "m " : "l ";
                }
                page_content_ += "h\n";
            }
        }
        endPath();
    }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }

    // A circle (a hole of a perforated panel, a screw) drawn once as a form
    // and placed where it is wanted: a panel of a hundred holes writes a
    // hundred placements, not four hundred curves.
    void drawEllipse(const QRectF& r) override {
        const QTransform& m = transform_;
        const bool plain = m.m12() == 0 && m.m21() == 0 && std::abs(m.m11()) == std::abs(m.m22());
        const bool round = std::abs(r.width() - r.height()) <= 1e-9 * std::max(1.0, r.width());
        const bool fill = fillable();
        const bool stroke = strokable();
        const bool solid = pen_.style() == Qt::SolidLine || !stroke;
        if (!plain || !round || !solid || r.width() <= 0 || (!fill && !stroke)) {
            QPaintEngine::drawEllipse(r);
            return;
        }
        const double radius = rounded(r.width() / 2 * std::abs(m.m11()));
        const QByteArray name = circleForm(radius, fill, stroke);
        flushPaint();
        closeText();
        page_content_ += stateChanges(fill, stroke);
        if (stroke)
            writeLineStyle(lineStyle());
        page_content_ += "q 1 0 0 1 ";
        appendPoint(m.map(r.center()));
        page_content_ += "cm /" + name + " Do Q\n";
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
        drawPicture(
            r, pixmap.cacheKey(), [&pixmap] { return pixmap.toImage(); }, source);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        drawPicture(
            r, image.cacheKey(), [&image] { return image; }, source);
    }

    void beginStamp(const QPointF& origin) {
        if (inStamp_ || !started_ || finished_)
            return;
        flushPaint();
        closeText();
        const QPointF at = painterTransform_.map(origin);
        stampOrigin_ = QPointF(rounded(at.x()), rounded(at.y()));
        shift_ = QTransform::fromTranslate(-stampOrigin_.x(), -stampOrigin_.y());
        transform_ = painterTransform_ * shift_;
        std::swap(stampContent_, page_content_);
        page_content_.clear();
        pageState_ = {fill_, stroke_, lineStyle_, textFont_};
        resetGraphicsState();
        inStamp_ = true;
    }

    void endStamp() {
        if (!inStamp_)
            return;
        flushPaint();
        closeText();
        inStamp_ = false;
        std::swap(stampContent_, page_content_);
        shift_ = QTransform();
        transform_ = painterTransform_;
        std::tie(fill_, stroke_, lineStyle_, textFont_) = pageState_;
        lineUpright_ = false;
        if (stampContent_.isEmpty())
            return;
        auto known = stamps_.constFind(stampContent_);
        if (known == stamps_.cend()) {
            const int number = newObject();
            writeStream(number,
                        "/Type /XObject /Subtype /Form /BBox [-2000 -2000 2000 2000] "
                        "/Resources 3 0 R",
                        stampContent_);
            const QByteArray name = "S" + QByteArray::number(stamps_.size() + 1);
            xobjects_.emplace_back(name, number);
            known = stamps_.insert(stampContent_, name);
        }
        page_content_ += "q 1 0 0 1 ";
        appendPoint(stampOrigin_, 2);
        page_content_ += "cm /" + *known + " Do Q\n";
        stampContent_.clear();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        drawText(p, item.text(), item.font());
    }

    void drawText(const QPointF& p, const QString& text, const QFont& textFont) {
        if (text.isEmpty() || pen_.style() == Qt::NoPen || pen_.color().alpha() == 0)
            return;
        const FontUse use = fontOf(textFont);
        QList<quint32> glyphs;
        if (use.font)
            glyphs = use.font->raw.glyphIndexesForString(text);
        const QList<uint> characters = text.toUcs4();
        const bool whole =
            use.font && glyphs.size() == characters.size() &&
            std::none_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph == 0; });
        if (!whole) {
            // A face that cannot be embedded, a character it lacks: the
            // text as outlines, in whatever face the system finds for it.
            QPainterPath outline;
            outline.addText(p, textFont, text);
            const QBrush brush = brush_;
            const QPen pen = pen_;
            brush_ = QBrush(pen.color());
            pen_ = QPen(Qt::NoPen);
            drawPath(outline);
            brush_ = brush;
            pen_ = pen;
            return;
        }
        PdfFont& font = *use.font;
        QList<quint32> unknown;
        for (const quint32 glyph : glyphs)
            if (font.widths.find(glyph) == font.widths.end())
                unknown << glyph;
        if (!unknown.isEmpty()) {
            const QList<QPointF> advances =
                font.raw.advancesForGlyphIndexes(unknown, QRawFont::UseDesignMetrics);
            for (qsizetype i = 0; i < unknown.size(); ++i)
                font.widths[unknown[i]] =
                    int(std::lround(advances.value(i).x() * 1000 / font.unitsPerEm));
        }
        beginText(pen_.color());
        QByteArray& out = page_content_;
        const QTransform& m = transform_;
        const QPointF at = m.map(p);
        const bool upright = m.m12() == 0 && m.m21() == 0 && m.m11() > 0 && m.m11() == m.m22();
        double size = 1;
        if (upright) {
            size = use.size * m.m11();
            if (lineUpright_) {
                const double dx = rounded(at.x() - lineX_);
                const double dy = rounded(lineY_ - at.y());
                appendNumber(out, dx);
                appendNumber(out, dy);
                out += "Td ";
                lineX_ += dx;
                lineY_ -= dy;
            } else {
                lineX_ = rounded(at.x());
                lineY_ = rounded(at.y());
                out += "1 0 0 -1 ";
                appendNumber(out, lineX_);
                appendNumber(out, lineY_);
                out += "Tm ";
                lineUpright_ = true;
            }
        } else {
            const double s = use.size;
            appendNumber(out, s * m.m11(), 3);
            appendNumber(out, s * m.m12(), 3);
            appendNumber(out, -s * m.m21(), 3);
            appendNumber(out, -s * m.m22(), 3);
            appendPoint(at, 2);
            out += "Tm ";
            lineUpright_ = false;
        }
        int current = -1;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const auto [encoding, code] = font.code(glyphs[i], char32_t(characters[i]));
            if (encoding != current) {
                if (current >= 0)
                    out += ")Tj ";
                const QByteArray& name = font.encodings[std::size_t(encoding)].name;
                if (name != textFont_ || size != textSize_) {
                    out += '/' + name + ' ';
                    appendNumber(out, size, 3);
                    out += "Tf ";
                    textFont_ = name;
                    textSize_ = size;
                }
                out += '(';
                current = encoding;
            }
            switch (code) {
            case '(':
            case ')':
            case '\\':
                out += '\\';
                out += char(code);
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += char(code);
            }
        }
        out += ")Tj\n";
    }

private:
    void write(const QByteArray& bytes) {
        if (failed_)
            return;
        if (out_->write(bytes) != bytes.size())
            failed_ = true;
        written_ += bytes.size();
    }

    int newObject() {
        objects_.push_back(0);
        return int(objects_.size() - 1);
    }

    void beginObject(int number) {
        objects_[std::size_t(number)] = written_;
        write(QByteArray::number(number) + " 0 obj\n");
    }

    void writeObject(int number, const QByteArray& body) {
        beginObject(number);
        write(body);
        write("\nendobj\n");
    }

    void writeStream(int number, const QByteArray& dictionary, const QByteArray& bytes,
                     bool compress = true) {
        const QByteArray data = compress ? deflated(bytes) : bytes;
        beginObject(number);
        write("<<" + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length " +
              QByteArray::number(data.size()) + ">>\nstream\n");
        write(data);
        write("\nendstream\nendobj\n");
    }

    void startPage() {
        page_content_.clear();
        // Points from the top left, y downwards, as the painter has them.
        page_content_ += "1 0 0 -1 0 ";
        appendNumber(page_content_, page_.height());
        page_content_ += "cm\nq\n";
        resetGraphicsState();
        clipDirty_ = true;
    }

    void endPage() {
        endStamp();
        flushPaint();
        closeText();
        page_content_ += "Q\n";
        const int content = newObject();
        writeStream(content, {}, page_content_);
        const int page = newObject();
        QByteArray body = "<</Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
        appendNumber(body, page_.width());
        appendNumber(body, page_.height());
        body += "] /Contents " + QByteArray::number(content) + " 0 R>>";
        writeObject(page, body);
        pages_.push_back(page);
        page_content_.clear();
    }

    void resetGraphicsState() {
        stroke_.clear();
        fill_.clear();
        lineStyle_ = {};
        textFont_.clear();
    }

    bool fillable() const { return brush_.style() != Qt::NoBrush && colourOf(brush_).alpha() > 0; }
    bool strokable() const { return pen_.style() != Qt::NoPen && pen_.color().alpha() > 0; }

    static QColor colourOf(const QBrush& brush) {
        if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
            return gradient->stops().constFirst().second;
        return brush.color();
    }

    static QByteArray colour(const QColor& c, const char* gray, const char* rgb) {
        QByteArray out;
        const QColor plain = c.toRgb();
        if (plain.red() == plain.green() && plain.green() == plain.blue()) {
            appendNumber(out, plain.redF(), 3);
            return out + gray;
        }
        appendNumber(out, plain.redF(), 3);
        appendNumber(out, plain.greenF(), 3);
        appendNumber(out, plain.blueF(), 3);
        return out + rgb;
    }

    bool clipPending() const { return clipDirty_ && !inStamp_; }

    static double rounded(double value) { return double(std::llround(value * 100)) / 100; }

    // Strokes wait, grouped by their line style, until something else is
    // painted: lines of one colour look the same in whatever order they are
    // stroked, and a group is written as one path with its style once
    // (blades drawn thin and thick by turns, the lines of a table).
    void flushPaint() {
        for (const auto& [style, path] : strokes_) {
            writeLineStyle(style);
            page_content_ += path;
            page_content_ += "S\n";
        }
        strokes_.clear();
    }

    void writeLineStyle(const LineStyle& style) {
        for (std::size_t i = 0; i < style.size(); ++i)
            if (style[i] != lineStyle_[i]) {
                page_content_ += style[i];
                lineStyle_[i] = style[i];
            }
    }

    void closeText() {
        if (inText_) {
            page_content_ += "ET\n";
            inText_ = false;
        }
    }

    // The clip, the pen and the fill as the next drawing needs them, each
    // written only when it differs from what the page has.
    QByteArray stateChanges(bool fill, bool stroke, const QColor& fillColour = {}) {
        QByteArray changes;
        if (clipPending()) {
            clipDirty_ = false;
            changes += "Q q\n";
            resetGraphicsState();
            if (QPainter* p = painter(); p && p->hasClipping()) {
                const QPainterPath clip = p->clipPath() * transform_;
                if (clip.isEmpty()) {
                    changes += "0 0 0 0 re W n\n";
                } else {
                    QByteArray saved;
                    std::swap(saved, page_content_);
                    appendPath(clip);
                    std::swap(saved, page_content_);
                    changes += saved;
                    changes += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
                }
            }
        }
        if (fill) {
            const QByteArray wanted =
                colour(fillColour.isValid() ? fillColour : colourOf(brush_), "g\n", "rg\n");
            if (wanted != fill_) {
                changes += wanted;
                fill_ = wanted;
            }
        }
        if (stroke) {
            const QByteArray wanted = colour(pen_.color(), "G\n", "RG\n");
            if (wanted != stroke_) {
                changes += wanted;
                stroke_ = wanted;
            }
        }
        return changes;
    }

    // A path is painted by the operator that follows it; lines stroked one
    // after another in the same pen are one path, stroked once.
    void beginPath(bool fill, bool stroke, bool evenOdd) {
        closeText();
        pathOp_ = fill && stroke ? (evenOdd ? "B*\n" : "B\n")
                  : fill         ? (evenOdd ? "f*\n" : "f\n")
                                 : "S\n";
        const bool strokeOnly = stroke && !fill;
        if (!strokeOnly || clipPending() || colour(pen_.color(), "G\n", "RG\n") != stroke_)
            flushPaint();
        page_content_ += stateChanges(fill, stroke);
        if (!strokeOnly && stroke) {
            flushPaint();
            writeLineStyle(lineStyle());
        }
        pathStart_ = page_content_.size();
    }

    void endPath() {
        if (pathOp_ != "S\n") {
            page_content_ += pathOp_;
            return;
        }
        const LineStyle style = lineStyle();
        auto group = std::find_if(strokes_.begin(), strokes_.end(),
                                  [&style](const auto& s) { return s.first == style; });
        if (group == strokes_.end()) {
            strokes_.emplace_back(style, QByteArray());
            group = strokes_.end() - 1;
        }
        group->second.append(page_content_.constData() + pathStart_,
                             page_content_.size() - pathStart_);
        page_content_.truncate(pathStart_);
    }

    void beginText(const QColor& colour) {
        flushPaint();
        if (clipPending()) {
            closeText();
            page_content_ += stateChanges(false, false);
        }
        const QByteArray changes = stateChanges(true, false, colour);
        if (!inText_) {
            page_content_ += "BT\n";
            inText_ = true;
            lineUpright_ = false;
        }
        page_content_ += changes;
    }

    LineStyle lineStyle() const {
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        const double width = pen_.isCosmetic() ? pen_.widthF() : pen_.widthF() * scale;
        LineStyle style;
        appendNumber(style[0], width);
        style[0] += "w\n";
        style[1] = pen_.capStyle() == Qt::RoundCap    ? "1 J\n"
                   : pen_.capStyle() == Qt::SquareCap ? "2 J\n"
                                                      : "0 J\n";
        style[2] = pen_.joinStyle() == Qt::RoundJoin   ? "1 j\n"
                   : pen_.joinStyle() == Qt::BevelJoin ? "2 j\n"
                                                       : "0 j\n";
        style[3] = "[";
        if (pen_.style() != Qt::SolidLine) {
            const double unit = std::max(width, pen_.isCosmetic() ? 1.0 : scale);
            for (const qreal dash : pen_.dashPattern())
                appendNumber(style[3], dash * unit);
            style[3] += "] ";
            appendNumber(style[3], pen_.dashOffset() * unit);
        } else {
            style[3] += "] 0 ";
        }
        style[3] += "d\n";
        return style;
    }

    // Drawings to a tenth of a point (0.035 mm), text to a hundredth.
    void appendPoint(const QPointF& point, int decimals = 1) {
        appendNumber(page_content_, point.x(), decimals);
        appendNumber(page_content_, point.y(), decimals);
    }

    void appendPath(const QPainterPath& path) {
        QPointF start;
        QPointF last;
        int inSubpath = 0;
        const auto close = [&] {
            if (inSubpath > 1 && last == start)
                page_content_ += "h\n";
        };
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                close();
                start = last = e;
                inSubpath = 1;
                appendPoint(e);
                page_content_ += "m\n";
                break;
            case QPainterPath::LineToElement:
                last = e;
                ++inSubpath;
                appendPoint(e);
                page_content_ += "l\n";
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 < path.elementCount()) {
                    appendPoint(e);
                    appendPoint(path.elementAt(i + 1));
                    last = path.elementAt(i + 2);
                    appendPoint(last);
                    page_content_ += "c\n";
                    ++inSubpath;
                    i += 2;
                }
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
        close();
    }

    template <typename Picture>
    void drawPicture(const QRectF& r, qint64 key, const Picture& picture, const QRectF& source) {
        QByteArray name;
        const QImage full = picture();
        const bool whole = source.isNull() || source == QRectF(full.rect());
        if (whole) {
            auto known = pictures_.find(key);
            if (known == pictures_.end())
                known = pictures_.emplace(key, writePicture(full)).first;
            name = known->second;
        } else {
            name = writePicture(full.copy(source.toAlignedRect()));
        }
        if (name.isEmpty())
            return;
        flushPaint();
        closeText();
        page_content_ += stateChanges(false, false);
        const QTransform m =
            QTransform(r.width(), 0, 0, -r.height(), r.left(), r.top() + r.height()) * transform_;
        QByteArray& out = page_content_;
        out += "q ";
        appendNumber(out, m.m11(), 4);
        appendNumber(out, m.m12(), 4);
        appendNumber(out, m.m21(), 4);
        appendNumber(out, m.m22(), 4);
        appendNumber(out, m.dx());
        appendNumber(out, m.dy());
        out += "cm /" + name + " Do Q\n";
    }

    // A circle of `radius` points about the origin, filled or stroked in
    // whatever the page has set when it is placed.
    QByteArray circleForm(double radius, bool fill, bool stroke) {
        const QString key = QString::number(radius) + QLatin1Char(fill ? 'f' : '-') +
                            QLatin1Char(stroke ? 's' : '-');
        const auto known = circles_.constFind(key);
        if (known != circles_.cend())
            return *known;
        QPainterPath circle;
        circle.addEllipse(QPointF(0, 0), radius, radius);
        QByteArray saved;
        std::swap(saved, page_content_);
        appendPath(circle);
        page_content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
        std::swap(saved, page_content_);
        const int number = newObject();
        // Room for any pen round it: the box only clips.
        QByteArray box = "[";
        appendNumber(box, -radius - 100);
        appendNumber(box, -radius - 100);
        appendNumber(box, radius + 100);
        appendNumber(box, radius + 100);
        box += ']';
        writeStream(number, "/Type /XObject /Subtype /Form /BBox " + box, saved);
        const QByteArray name = "C" + QByteArray::number(circles_.size() + 1);
        xobjects_.emplace_back(name, number);
        circles_.insert(key, name);
        return name;
    }

    QByteArray writePicture(const QImage& picture) {
        if (picture.isNull())
            return {};
        // Transparent parts become the paper's white.
        QImage rgb(picture.size(), QImage::Format_RGB888);
        rgb.fill(Qt::white);
        {
            QPainter onto(&rgb);
            onto.drawImage(0, 0, picture);
        }
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        const int number = newObject();
        writeStream(number,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) +
                        " /Height " + QByteArray::number(rgb.height()) +
                        " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                    pixels);
        const QByteArray name = "Im" + QByteArray::number(++pictureCount_);
        xobjects_.emplace_back(name, number);
        return name;
    }

    FontUse fontOf(const QFont& font) {
        const QString key = font.key();
        auto known = fontUses_.constFind(key);
        if (known != fontUses_.cend())
            return *known;
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        QRawFont raw = QRawFont::fromFont(font);
        PdfFont* face = nullptr;
        if (raw.isValid()) {
            const QString faceKey = raw.familyName() + QLatin1Char('\n') + raw.styleName() +
                                    QLatin1Char('\n') + QString::number(int(raw.weight())) +
                                    QLatin1Char('\n') + QString::number(int(raw.style()));
            auto& slot = faces_[faceKey];
            if (!slot) {
                slot = std::make_unique<PdfFont>();
                QByteArray file = fontFile(raw, slot->trueType);
                if (file.isEmpty()) {
                    // A face the system reads from a file without tables
                    // (a Type 1 face): the same face built into the program.
                    const BuiltInFace* builtIn = builtInFace(raw);
                    if (builtIn) {
                        raw = builtIn->raw;
                        file = fontFile(raw, slot->trueType);
                    }
                }
                slot->file = file;
                slot->unitsPerEm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
                raw.setPixelSize(slot->unitsPerEm);
                slot->raw = raw;
                slot->name = "F" + QByteArray::number(int(faces_.size()));
                QByteArray postScript;
                for (const QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
                    if (c.unicode() > 32 && c.unicode() < 127 &&
                        !QByteArray("()<>[]{}/%#").contains(char(c.unicode())))
                        postScript += char(c.unicode());
                slot->postScriptName = postScript.isEmpty() ? slot->name : postScript;
            }
            if (!slot->file.isEmpty())
                face = slot.get();
        }
        const FontUse use{face, size};
        fontUses_.insert(key, use);
        return use;
    }

    void writeFonts() {
        for (auto& [key, font] : faces_) {
            if (!font || font->encodings.empty())
                continue;
            const int descriptor = newObject();
            const int file = newObject();
            const QByteArray& name = font->postScriptName;
            const double em = font->unitsPerEm;
            const auto thousandths = [em](double units) {
                return QByteArray::number(std::lround(units * 1000 / em));
            };
            const QByteArray head = font->raw.fontTable("head");
            QByteArray box = "[-200 -300 1200 1000]";
            if (head.size() >= 44) {
                const auto at = [&head](int offset) {
                    return double(qFromBigEndian<qint16>(head.constData() + offset));
                };
                box = '[' + thousandths(at(36)) + ' ' + thousandths(at(38)) + ' ' +
                      thousandths(at(40)) + ' ' + thousandths(at(42)) + ']';
            }
            const bool bold = font->raw.weight() >= QFont::DemiBold;
            writeObject(descriptor, "<</Type /FontDescriptor /FontName /" + name +
                                        " /Flags 32 /FontBBox " + box + " /ItalicAngle 0 /Ascent " +
                                        thousandths(font->raw.ascent()) + " /Descent -" +
                                        thousandths(font->raw.descent()) + " /CapHeight " +
                                        thousandths(font->raw.capHeight()) + " /StemV " +
                                        (bold ? "140" : "80") +
                                        (font->trueType ? " /FontFile2 " : " /FontFile3 ") +
                                        QByteArray::number(file) + " 0 R>>");
            writeStream(file,
                        font->trueType ? "/Length1 " + QByteArray::number(font->file.size())
                                       : QByteArray("/Subtype /OpenType"),
                        font->file);
            for (const Encoding& encoding : font->encodings)
                writeEncodedFont(*font, encoding, descriptor);
        }
    }

    // The face once more for the bytes of one encoding: a CMap from the
    // bytes to the glyphs (the glyph's number is its CID), the glyphs'
    // widths, and the characters they show, for copying and searching.
    void writeEncodedFont(const PdfFont& font, const Encoding& encoding, int descriptor) {
        const int type0 = newObject();
        const int cid = newObject();
        const int cmap = newObject();
        const int toUnicode = newObject();
        fontObjects_.emplace_back(encoding.name, type0);
        const QByteArray& name = font.postScriptName;
        const QByteArray cmapName = "Talir-" + encoding.name;
        const QByteArray system = "<</Registry (Adobe) /Ordering (Identity) /Supplement 0>>";
        writeObject(type0, "<</Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " +
                               QByteArray::number(cmap) + " 0 R /DescendantFonts [" +
                               QByteArray::number(cid) + " 0 R] /ToUnicode " +
                               QByteArray::number(toUnicode) + " 0 R>>");
        std::map<quint32, int> widths;
        for (int c = 0; c < 256; ++c)
            if (encoding.used.test(std::size_t(c))) {
                const quint32 glyph = encoding.glyph[std::size_t(c)];
                const auto width = font.widths.find(glyph);
                widths[glyph] = width == font.widths.end() ? 0 : width->second;
            }
        QByteArray w = "[";
        for (const auto& [glyph, width] : widths)
            w += QByteArray::number(glyph) + " [" + QByteArray::number(width) + "] ";
        w += ']';
        writeObject(cid, "<</Type /Font /Subtype /" +
                             QByteArray(font.trueType ? "CIDFontType2" : "CIDFontType0") +
                             " /BaseFont /" + name + " /CIDSystemInfo " + system +
                             " /FontDescriptor " + QByteArray::number(descriptor) + " 0 R /W " + w +
                             (font.trueType ? " /CIDToGIDMap /Identity" : "") + ">>");
        QByteArray bytes = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "/CIDSystemInfo " +
                           system + " def\n/CMapName /" + cmapName +
                           " def\n/CMapType 1 def\n"
                           "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
        QByteArray unicode =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
        std::vector<int> codes;
        for (int c = 0; c < 256; ++c)
            if (encoding.used.test(std::size_t(c)))
                codes.push_back(c);
        static const char digits[] = "0123456789ABCDEF";
        const auto hex2 = [](int c) {
            const char text[] = {'<', digits[c >> 4], digits[c & 15], '>'};
            return QByteArray(text, 4);
        };
        for (std::size_t from = 0; from < codes.size(); from += 100) {
            const std::size_t count = std::min<std::size_t>(100, codes.size() - from);
            bytes += QByteArray::number(qulonglong(count)) + " begincidchar\n";
            unicode += QByteArray::number(qulonglong(count)) + " beginbfchar\n";
            for (std::size_t i = from; i < from + count; ++i) {
                const auto c = std::size_t(codes[i]);
                bytes += hex2(codes[i]) + ' ' + QByteArray::number(encoding.glyph[c]) + '\n';
                unicode += hex2(codes[i]) + " <";
                const char32_t character = encoding.text[c];
                for (const QChar unit : QString::fromUcs4(&character, 1))
                    appendHex4(unicode, unit.unicode());
                unicode += ">\n";
            }
            bytes += "endcidchar\n";
            unicode += "endbfchar\n";
        }
        const QByteArray tail =
            "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        writeStream(cmap, "/Type /CMap /CMapName /" + cmapName + " /CIDSystemInfo " + system,
                    bytes + tail);
        writeStream(toUnicode, {}, unicode + tail);
    }

    void writeResources() {
        QByteArray body = "<</ProcSet [/PDF /Text /ImageC] /Font <<";
        for (const auto& [name, number] : fontObjects_)
            body += '/' + name + ' ' + QByteArray::number(number) + " 0 R ";
        body += ">> /XObject <<";
        for (const auto& [name, number] : xobjects_)
            body += '/' + name + ' ' + QByteArray::number(number) + " 0 R ";
        body += ">>>>";
        writeObject(3, body);
        QByteArray kids =
            "<</Type /Pages /Count " + QByteArray::number(qulonglong(pages_.size())) + " /Kids [";
        for (const int page : pages_)
            kids += QByteArray::number(page) + " 0 R ";
        writeObject(2, kids + "]>>");
        writeObject(1, "<</Type /Catalog /Pages 2 0 R>>");
    }

    void writeTrailer() {
        const int info = newObject();
        const QString now =
            QDateTime::currentDateTime().toString(QStringLiteral("'D:'yyyyMMddHHmmss"));
        writeObject(info, "<</Title " + textString(title) + " /Creator " + textString(creator) +
                              " /Producer " + textString(creator) + " /CreationDate (" +
                              now.toLatin1() + ")>>");
        const qint64 xref = written_;
        QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(objects_.size())) +
                           "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < objects_.size(); ++i) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", (long long)objects_[i]);
            table += entry;
        }
        table += "trailer\n<</Size " + QByteArray::number(qulonglong(objects_.size())) +
                 " /Root 1 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" +
                 QByteArray::number(xref) + "\n%%EOF\n";
        write(table);
    }

    QIODevice* out_;
    QSizeF page_;
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;
    qint64 written_ = 0;
    std::vector<qint64> objects_; // offsets by object number
    std::vector<int> pages_;
    QByteArray page_content_;

    QTransform painterTransform_;
    QTransform shift_;     // to a stamp's origin
    QTransform transform_; // the painter's, to the page or the stamp being drawn
    QPen pen_;
    QBrush brush_;
    bool clipDirty_ = true;
    QByteArray stroke_;
    QByteArray fill_;
    LineStyle lineStyle_;
    std::vector<std::pair<LineStyle, QByteArray>> strokes_; // waiting, by style
    QByteArray pathOp_;
    qsizetype pathStart_ = 0;
    bool inText_ = false;
    QByteArray textFont_;
    double textSize_ = 0;
    bool lineUpright_ = false;
    double lineX_ = 0; // where the text object's line starts
    double lineY_ = 0;

    std::map<QString, std::unique_ptr<PdfFont>> faces_;
    QHash<QString, FontUse> fontUses_;
    std::vector<std::pair<QByteArray, int>> fontObjects_;
    std::map<qint64, QByteArray> pictures_;
    int pictureCount_ = 0;
    // Stamps: what repeats over pages, stored once as forms.
    bool inStamp_ = false;
    QPointF stampOrigin_;
    QByteArray stampContent_; // the page's content while a stamp is drawn
    std::tuple<QByteArray, QByteArray, LineStyle, QByteArray> pageState_;
    QHash<QByteArray, QByteArray> stamps_;
    QHash<QString, QByteArray> circles_;
    std::vector<std::pair<QByteArray, int>> xobjects_; // pictures and forms
};

PdfPages::PdfPages(QIODevice* out, const QSizeF& pagePoints)
    : page_(pagePoints), engine_(std::make_unique<PdfPagesEngine>(out, pagePoints)) {}

PdfPages::~PdfPages() = default;

void PdfPages::setTitle(const QString& title) {
    engine_->title = title;
}

void PdfPages::setCreator(const QString& creator) {
    engine_->creator = creator;
}

bool PdfPages::newPage() {
    return engine_->newPage();
}

void PdfPages::beginStamp(const QPointF& origin) {
    if (!engine_->isActive())
        return;
    engine_->syncState();
    engine_->beginStamp(origin);
}

void PdfPages::endStamp() {
    if (engine_->isActive())
        engine_->endStamp();
}

void PdfPages::drawText(const QPointF& baseline, const QString& text, const QFont& font) {
    if (!engine_->isActive())
        return;
    engine_->syncState();
    engine_->drawText(baseline, text, font);
}

bool PdfPages::failed() const {
    return engine_->failed();
}

QPaintEngine* PdfPages::paintEngine() const {
    return engine_.get();
}

int PdfPages::metric(PaintDeviceMetric metric) const {
    return vectorDeviceMetric(metric, page_, 72);
}

} // namespace talir::drawings
