#pragma once

#include "listsource.h"

#include <QByteArray>
#include <QIODevice>
#include <QXmlStreamReader>

#include <cstdint>
#include <memory>
#include <vector>

namespace talir::orders {

// A list in an Excel workbook (XLSX): each sheet is a table, in the order
// the workbook lists them; cells are shared or inline strings, numbers
// (given with a point, marked as numbers), booleans ("1", "0") and error
// values as written. The zip is read with minizip from the device; a sheet is
// parsed as it unpacks (up to kMaxSheetBytes, no piece of it longer than
// kMaxSheetTokenBytes), the shared strings likewise (up to kMaxUnpackedBytes),
// the other parts unpack whole (up to kMaxPackagePartBytes), so a zip bomb
// stops with a message instead of filling memory.
class XlsxSource : public ListSource {
public:
    explicit XlsxSource(QIODevice& device);
    ~XlsxSource() override;
    std::optional<ListRecord> next(bool mayBeHeader) override;
    bool nextTable() override;
    QString place(std::int64_t line) const override;
    bool rowsMayBeShort() const override { return true; }

    struct Zip;
    class Entry;

private:
    bool open();
    std::optional<QByteArray> part(const QString& name, bool required);
    bool readSharedStrings(const QString& name);
    QString sharedString(qsizetype index) const;
    std::optional<ListRecord> readRow();
    void pieceRead();
    QString cellText(QXmlStreamReader& xml, QString& inlineText);

    QIODevice& device_;
    std::unique_ptr<Zip> zip_;
    bool opened_ = false;
    QStringList sheetNames_;
    QStringList sheetParts_;
    qsizetype sheet_ = -1;
    QString sharedText_;                    // every shared string, one after another
    std::vector<std::uint32_t> sharedEnds_; // where each ends in sharedText_
    std::unique_ptr<QIODevice> sheetDevice_;
    QXmlStreamReader xml_;
    std::int64_t lastRow_ = 0;
};

// Whether the bytes begin as a zip archive (and so as a workbook) does.
bool looksLikeZip(QByteArrayView start);

} // namespace talir::orders
