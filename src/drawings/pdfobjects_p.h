#pragma once

// The bytes of a PDF file: numbers and texts as the format spells them, and
// the objects written one after another with the cross-reference table that
// finds them. Private to the PDF engine and its tests.

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace talir::drawings::pdf {

// A number with at most `decimals` decimals (0 to 4), without trailing
// zeros, and a blank after it.
void appendNumber(QByteArray& out, double value, int decimals = 2);
// Four hexadecimal digits.
void appendHex4(QByteArray& out, quint32 value);
// A text for the document's information: UTF-16 with its byte-order mark.
QByteArray textString(const QString& text);
// A zlib stream as FlateDecode reads it.
QByteArray deflated(const QByteArray& bytes);
// "12 0 R"
QByteArray reference(int object);

// Objects numbered as they are asked for and written in any order; the
// cross-reference table at the end finds each by its offset.
class ObjectWriter {
public:
    explicit ObjectWriter(QIODevice* out);

    void write(const QByteArray& bytes);
    int newObject();
    void writeObject(int number, const QByteArray& body);
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& bytes,
                     bool compress = true);
    // The cross-reference table and the trailer, pointing at the catalog
    // and the document's information.
    void writeTrailer(int catalog, int info);

    bool failed() const { return failed_; }

private:
    void beginObject(int number);

    QIODevice* out_;
    bool failed_ = false;
    qint64 written_ = 0;
    std::vector<qint64> offsets_{0}; // by object number; 0 is the free head
};

} // namespace talir::drawings::pdf
