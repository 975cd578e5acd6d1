/*
 * Turns a QImage into PDF Image XObjects: the RGB pixels go in one stream and, when some alpha is
 * below 255, an 8-bit gray soft mask goes in another. Each stream is deflated twice, once as it is
 * and once behind per-row PNG filters. The smaller one is written, with the DecodeParms that undo
 * the filters. Images keeps the objects of whole images by cache key, so painting the same image
 * again reuses its object and name, while parts are written anew each time.
 */
#include "pdfimages_p.h"

#include "pdfobjects_p.h"

#include <cstdlib>

namespace talir::drawings::pdf {
namespace {

// PNG's Paeth predictor picks the neighbour nearest to left + up − upLeft, with ties going to
// left, then up. With left 10, up 20 and upLeft 15, p is 15 and upLeft (distance 0) wins.
int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int a = std::abs(p - left);
    const int b = std::abs(p - up);
    const int c = std::abs(p - upLeft);
    return a <= b && a <= c ? left : b <= c ? up : upLeft;
}

// The rows of an image of `channels` bytes a pixel, each behind the PNG
// filter that leaves the smallest differences (PNG's own rule of thumb):
// a drawing's flat colours and edges then deflate several times smaller.
QByteArray predicted(const QByteArray& pixels, int width, int channels) {
    const qsizetype stride = qsizetype(width) * channels;
    // A trailing partial row is dropped, and a zero width gives no rows and an empty result.
    const qsizetype rows = stride > 0 ? pixels.size() / stride : 0;
    QByteArray out;
    out.reserve(pixels.size() + rows);
    // The slots are indexed by PNG filter type, so slot 3 (Average, never tried) stays unused.
    QByteArray candidate[5];
    // The first row predicts from a row of zeros, as PNG does.
    const QByteArray zeros(stride, '\0');
    for (qsizetype y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(pixels.constData() + y * stride);
        const auto* above = reinterpret_cast<const uchar*>(
            y > 0 ? pixels.constData() + (y - 1) * stride : zeros.constData());
        int best = 0;
        long long bestCost = -1;
        for (const int filter : {0, 1, 2, 4}) {
            QByteArray& bytes = candidate[filter];
            bytes.resize(stride);
            long long cost = 0;
            for (qsizetype i = 0; i < stride; ++i) {
                const int left = i >= channels ? row[i - channels] : 0;
                const int upLeft = i >= channels ? above[i - channels] : 0;
                const int predictor = filter == 1   ? left
                                      : filter == 2 ? above[i]
                                      : filter == 4 ? paeth(left, above[i], upLeft)
                                                    : 0;
                const auto value = uchar(row[i] - predictor);
                bytes[i] = char(value);
                // The cost is the byte's size as a signed difference, so 255 (−1) costs 1, the
                // same as 1 does.
                cost += value < 128 ? value : 256 - value;
            }
            // The test is strictly smaller, so a tie keeps the filter tried first: None, then Sub,
            // Up and Paeth.
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = filter;
            }
        }
        // Each row is its filter-type byte followed by its filtered bytes, the layout that
        // Predictor 15 reads.
        out += char(best);
        out += candidate[best];
    }
    return out;
}

// The pixels deflated with the PNG filters or without, whichever is
// smaller (an anti-aliased image may deflate better as it is).
void writePixels(ObjectWriter& writer, int object, const QByteArray& dictionary,
                 const QByteArray& pixels, int width, int channels) {
    const QByteArray plain = deflated(pixels);
    const QByteArray filtered = deflated(predicted(pixels, width, channels));
    // Ties go to the plain stream, which needs no DecodeParms.
    if (plain.size() <= filtered.size()) {
        // compress is false because the bytes are deflated already and the dictionary names the
        // filter itself.
        writer.writeStream(object, dictionary + " /Filter /FlateDecode", plain, false);
        return;
    }
    writer.writeStream(object,
                       dictionary + " /Filter /FlateDecode /DecodeParms <</Predictor 15 /Colors " +
                           QByteArray::number(channels) + " /BitsPerComponent 8 /Columns " +
                           QByteArray::number(width) + ">>",
                       filtered, false);
}

} // namespace

int writeImage(ObjectWriter& writer, const QImage& image) {
    if (image.isNull())
        return 0;
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " +
                            QByteArray::number(image.height()) + " /BitsPerComponent 8";
    // The colours unpremultiplied, so that the soft mask blends them once.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    // The scan lines are copied without their padding, three bytes a pixel, top row first.
    pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    QByteArray mask;
    int maskObject = 0;
    if (image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        bool opaque = true;
        mask.reserve(qsizetype(alpha.width()) * alpha.height());
        for (int y = 0; y < alpha.height(); ++y) {
            const auto* line = reinterpret_cast<const char*>(alpha.constScanLine(y));
            mask.append(line, alpha.width());
        }
        // The mask is written only when some pixel is less than fully opaque; an alpha channel
        // that is all 255 leaves the image without /SMask.
        for (const char a : std::as_const(mask))
            opaque = opaque && uchar(a) == 255;
        if (!opaque) {
            // The mask's object is numbered before the image's, which refers to it.
            maskObject = writer.newObject();
            writePixels(writer, maskObject,
                        "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, mask,
                        image.width(), 1);
        }
    }
    const int number = writer.newObject();
    writePixels(writer, number,
                "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size +
                    (maskObject ? " /SMask " + reference(maskObject) : QByteArray()),
                pixels, image.width(), 3);
    return number;
}

XObject Images::image(ObjectWriter& writer, qint64 key, const QImage& image, bool whole) {
    if (whole) {
        const auto known = known_.find(key);
        if (known != known_.end())
            return known->second;
    }
    const int object = writeImage(writer, image);
    // A null image gives an empty XObject and is not kept.
    if (object == 0)
        return {};
    // count_ grows only when an image is written, so each written image, whole or part, gets its
    // own name: Im1, Im2 and so on.
    XObject written{"Im" + QByteArray::number(++count_), object};
    if (whole)
        known_.emplace(key, written);
    return written;
}

} // namespace talir::drawings::pdf
