#include "pdfimages_p.h"

#include "pdfobjects_p.h"

namespace talir::drawings::pdf {

int writeImage(ObjectWriter& writer, const QImage& image) {
    if (image.isNull())
        return 0;
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " +
                            QByteArray::number(image.height()) + " /BitsPerComponent 8";
    // The colours unpremultiplied, so that the soft mask blends them once.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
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
        for (const char a : std::as_const(mask))
            opaque = opaque && uchar(a) == 255;
        if (!opaque) {
            maskObject = writer.newObject();
            writer.writeStream(
                maskObject, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, mask);
        }
    }
    const int number = writer.newObject();
    writer.writeStream(number,
                       "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size +
                           (maskObject ? " /SMask " + reference(maskObject) : QByteArray()),
                       pixels);
    return number;
}

XObject Images::image(ObjectWriter& writer, qint64 key, const QImage& image, bool whole) {
    if (whole) {
        const auto known = known_.find(key);
        if (known != known_.end())
            return known->second;
    }
    const int object = writeImage(writer, image);
    if (object == 0)
        return {};
    XObject written{"Im" + QByteArray::number(++count_), object};
    if (whole)
        known_.emplace(key, written);
    return written;
}

} // namespace talir::drawings::pdf
