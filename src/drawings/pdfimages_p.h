#pragma once

// Image XObjects: the pixels of an image painted on the pages, its alpha
// as a soft mask, each image stored once however often it is painted.
// Private to the PDF engine and its tests.

#include <QByteArray>
#include <QImage>

#include <map>

namespace talir::drawings::pdf {

class ObjectWriter;

struct XObject {
    QByteArray name; // on the pages: "Im1", "S2"
    int object = 0;
};

// Writes `image` as an Image XObject (RGB, and its alpha as a soft mask
// where it has any) and returns its object; 0 for a null image.
int writeImage(ObjectWriter& writer, const QImage& image);

class Images {
public:
    // The image of `key` (QImage::cacheKey), written the first time; a part
    // of an image (`whole` false) is written each time.
    XObject image(ObjectWriter& writer, qint64 key, const QImage& image, bool whole);

private:
    std::map<qint64, XObject> known_;
    int count_ = 0;
};

} // namespace talir::drawings::pdf
