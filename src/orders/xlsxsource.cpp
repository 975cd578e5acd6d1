/*
 * Reads an Excel workbook row by row, with minizip unpacking the package straight from a
 * QIODevice. open() follows the package relationships to the workbook part. It then follows the
 * workbook's relationships to the sheets and the shared strings, records the sheets in workbook
 * order, and loads the shared strings into one text. nextTable() opens the next sheet as a
 * streaming Entry that feeds the member reader xml_. readRow() then turns each <row> into a
 * ListRecord whose fields sit at their cell columns. Limits on part size, sheet size, token length
 * and cell length end reading with a Russian message through failWhole or fail.
 */
#include "xlsxsource.h"

#include <QHash>

#include <algorithm>
#include <optional>

#include <unzip.h>

namespace talir::orders {
namespace {

// minizip reads the archive through these, from any QIODevice.
voidpf zipOpen(voidpf opaque, const void*, int) {
    // The opaque value is the device itself, so minizip passes it as the stream to every other
    // callback. The empty file name given to unzOpen2_64 plays no part.
    return opaque;
}
uLong zipRead(voidpf, voidpf stream, void* buffer, uLong size) {
    // A read error (-1) is reported to minizip as zero bytes read.
    const qint64 read = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buffer), size);
    return read < 0 ? 0 : static_cast<uLong>(read);
}
// Nothing is ever written while reading, so this reports zero bytes written.
uLong zipWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T zipTell(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<QIODevice*>(stream)->pos());
}
long zipSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* device = static_cast<QIODevice*>(stream);
    // Turns minizip's origin into an absolute position: with SEEK_CUR, an offset of 10 at position
    // 100 gives 110. SEEK_END adds the device size, and SEEK_SET takes the offset as it is. The
    // result is 0 on success and -1 for a negative target or a failed seek.
    qint64 target = static_cast<qint64>(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        target += device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        target += device->size();
    return target >= 0 && device->seek(target) ? 0 : -1;
}
// The device is left open: closing is left to whoever owns it.
int zipClose(voidpf, voidpf) {
    return 0;
}
int zipError(voidpf, voidpf) {
    return 0;
}

// "C12" -> 2 (columns from 0), -1 for a reference without letters.
qsizetype columnOf(QStringView reference) {
    // Trace: "C12" gives C = 3, and '1' ends the loop, so the result is 2. "AA1" gives 1*26+1 =
    // 27, so the result is 26. "XFD" gives (24*26+6)*26+4 = 16384, so the result is 16383, the
    // last index below kMaxColumns. Lower-case letters count, and a fourth letter gives -1 before
    // the value can grow.
    qsizetype column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Excel's widest sheet.
constexpr qsizetype kMaxColumns = 16384;

// A part's name from a relationship's target, relative to the folder of
// the part that names it; nothing for a target outside the package ("..",
// "../../etc/passwd") or naming no part.
std::optional<QString> resolved(const QString& base, const QString& target) {
    // A leading slash means the package root, so the base is dropped: "/xl/workbook.xml" gives
    // "xl/workbook.xml".
    if (target.startsWith(QLatin1Char('/')))
        return resolved({}, target.mid(1));
    // Trace: base "xl" with target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml". Base
    // "xl" with "../../x" empties parts on the first "..", then finds nothing to remove on the
    // second, giving nullopt. "." segments and the empty segments from doubled slashes are
    // dropped.
    QStringList parts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
        } else if (part != QLatin1String(".")) {
            parts << part;
        }
    }
    // A target that resolves to the root itself, such as "." or "xl/.." from the root, names no
    // part.
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

// Why QXmlStreamReader stopped, in Russian, with the place in the part:
// its own texts are English.
QString xmlProblem(const QXmlStreamReader& xml) {
    // The line and column are the reader's position when it stopped.
    const QString where =
        QStringLiteral("строка разметки %1, знак %2").arg(xml.lineNumber()).arg(xml.columnNumber());
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("разметка обрывается, ") + where;
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("неожиданный элемент, ") + where;
    default:
        break;
    }
    // Entities that expand without end ("billion laughs") are refused by
    // the reader under the same error as any other broken markup.
    if (xml.errorString().contains(QLatin1String("ntity")))
        return QStringLiteral("недопустимая или слишком длинная подстановка (&…;), ") + where;
    return QStringLiteral("нарушена разметка XML, ") + where;
}

QString outsideTarget(const QString& part, const QString& target) {
    // The target is cut to 200 characters, so a crafted long target cannot swell the message.
    return QStringLiteral("часть книги %1 ссылается на «%2» за пределами книги — книга "
                          "повреждена")
        .arg(part, target.left(200));
}

QString folderOf(const QString& path) {
    // "xl/workbook.xml" gives "xl"; "workbook.xml" gives an empty string, the package root.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The text of a string item (<si> or <is>): its <t> elements, the phonetic
// runs (<rPh>) left out. The reader stands on the item's start.
QString itemText(QXmlStreamReader& xml) {
    // The item's own name is kept so that the loop stops at its matching end tag, whether the item
    // is <si> or <is>. Afterwards the reader stands on that end tag, or at the end of the input or
    // an error.
    const QString item = xml.name().toString();
    QString text;
    // The count of open <rPh> elements: any <t> met while it is above zero belongs to a phonetic
    // run and is skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // IncludeChildElements also gathers the text of any markup nested inside a <t>.
            // Several <t> runs of rich text are joined in order.
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == item)
                break;
        }
    }
    return text;
}

} // namespace

struct XlsxSource::Zip {
    // Owns the minizip handle and closes it once on destruction, so every early return from open()
    // leaves nothing open.
    unzFile file = nullptr;
    ~Zip() {
        if (file)
            unzClose(file);
    }
};

// The zip entry opened last, read as it unpacks, for QXmlStreamReader; no
// more than `cap` bytes.
class XlsxSource::Entry : public QIODevice {
public:
    // The caller must already have opened the current zip entry. The Entry then reads that entry
    // and closes it on destruction. minizip keeps one current entry per handle, so a second Entry
    // on the same handle would read the same entry.
    Entry(unzFile file, std::int64_t cap) : file_(file), cap_(cap) { open(ReadOnly); }
    ~Entry() override { unzCloseCurrentFile(file_); }
    // Sequential, so QXmlStreamReader never seeks back and only pulls bytes forward.
    bool isSequential() const override { return true; }
    bool tooLarge() const { return tooLarge_; }
    bool tokenTooLong() const { return tokenTooLong_; }
    bool damaged() const { return damaged_; }
    // The reader has finished a piece of the sheet: what it takes in next
    // counts towards the next piece.
    void pieceRead() { sincePiece_ = 0; }

protected:
    qint64 readData(char* data, qint64 most) override {
        // Each call asks minizip for at most 1 MiB, which also keeps the unsigned cast in range.
        const int read =
            unzReadCurrentFile(file_, data, static_cast<unsigned>(std::min<qint64>(most, 1 << 20)));
        // A negative count means the compressed data is broken. damaged_ lets the caller report
        // that rather than the reader's generic markup error.
        if (read < 0) {
            damaged_ = true;
            return -1;
        }
        total_ += read;
        sincePiece_ += read;
        // total_ counts every unpacked byte of the entry. Going over cap_ stops reading with -1,
        // and tooLarge_ lets the caller name size as the cause.
        if (total_ > cap_) {
            tooLarge_ = true;
            return -1;
        }
        // QXmlStreamReader holds a text node or a tag whole until it ends.
        if (sincePiece_ > kMaxSheetTokenBytes) {
            // sincePiece_ counts bytes unpacked since the caller last called pieceRead. Going over
            // the limit means one tag or text has grown without end.
            tokenTooLong_ = true;
            return -1;
        }
        return read;
    }
    // Read-only: writes always fail.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile file_;
    std::int64_t cap_;
    std::int64_t total_ = 0;
    std::int64_t sincePiece_ = 0;
    bool tooLarge_ = false;
    bool tokenTooLong_ = false;
    bool damaged_ = false;
};

bool looksLikeZip(QByteArrayView start) {
    return start.startsWith("PK\x03\x04");
}

// A workbook has no separator: a CSV made from it takes the locale's.
XlsxSource::XlsxSource(QIODevice& device) : device_(device) {
    separator_ = QChar();
}

XlsxSource::~XlsxSource() = default;

QString XlsxSource::place(std::int64_t line) const {
    // The sheet's name appears only once nextTable() has chosen a sheet; before that, the place is
    // just the line.
    const QString sheet = sheet_ >= 0 && sheet_ < sheetNames_.size()
                              ? QStringLiteral("лист «%1», ").arg(sheetNames_[sheet_])
                              : QString();
    return sheet + QStringLiteral("строка %1").arg(line);
}

// A part of the workbook, unpacked; nothing when it is missing (an error
// only where it is required) or cannot be unpacked.
std::optional<QByteArray> XlsxSource::part(const QString& name, bool required) {
    const QByteArray path = name.toUtf8();
    // 2: names compared without regard to case, as Excel does.
    if (unzLocateFile(zip_->file, path.constData(), 2) != UNZ_OK) {
        if (required)
            failWhole(QStringLiteral("в книге нет части %1 — это не книга Excel").arg(name));
        return std::nullopt;
    }
    // The size from the directory is checked first, so a part that claims too much is refused
    // before memory is reserved. The reserve then never exceeds the cap.
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_->file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip_->file) != UNZ_OK) {
        failWhole(QStringLiteral("часть книги %1 не распаковывается").arg(name));
        return std::nullopt;
    }
    // Both size checks below use this message. The megabyte figure comes from shifting the byte
    // cap right by 20.
    const QString tooLarge =
        QStringLiteral("часть книги %1 распаковывается больше чем в %2 МБ — такую книгу "
                       "программа не читает")
            .arg(name)
            .arg(kMaxPackagePartBytes >> 20);
    if (info.uncompressed_size > static_cast<ZPOS64_T>(kMaxPackagePartBytes)) {
        unzCloseCurrentFile(zip_->file);
        failWhole(tooLarge);
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.uncompressed_size));
    char buffer[64 * 1024];
    for (;;) {
        const int read = unzReadCurrentFile(zip_->file, buffer, sizeof buffer);
        if (read < 0) {
            unzCloseCurrentFile(zip_->file);
            failWhole(QStringLiteral("часть книги %1 повреждена").arg(name));
            return std::nullopt;
        }
        if (read == 0)
            break;
        // The size in the directory may lie: the bytes themselves are counted.
        if (bytes.size() + read > kMaxPackagePartBytes) {
            unzCloseCurrentFile(zip_->file);
            failWhole(tooLarge);
            return std::nullopt;
        }
        bytes.append(buffer, read);
    }
    // minizip reports a CRC mismatch only when the entry is closed after all its bytes are read,
    // hence the checksum wording.
    if (unzCloseCurrentFile(zip_->file) != UNZ_OK) {
        failWhole(QStringLiteral("часть книги %1 повреждена (контрольная сумма)").arg(name));
        return std::nullopt;
    }
    return bytes;
}

bool XlsxSource::open() {
    // opened_ is set before anything can fail, so next() and nextTable() never retry a failed
    // open. error_ then stops them.
    opened_ = true;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = zipOpen;
    functions.zread_file = zipRead;
    functions.zwrite_file = zipWrite;
    functions.ztell64_file = zipTell;
    functions.zseek64_file = zipSeek;
    functions.zclose_file = zipClose;
    functions.zerror_file = zipError;
    // Together with zipOpen returning opaque, this makes &device_ the stream that every callback
    // receives.
    functions.opaque = &device_;
    zip_ = std::make_unique<Zip>();
    zip_->file = unzOpen2_64("", &functions);
    if (!zip_->file) {
        failWhole(QStringLiteral("файл похож на книгу Excel, но архив поврежден"));
        return false;
    }
    // The workbook part, as the package's relationships name it.
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (const auto rels = part(QStringLiteral("_rels/.rels"), false)) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship" ||
                !xml.attributes().value(QLatin1String("Type")).endsWith(u"/officeDocument"))
                continue;
            const QString target = xml.attributes().value(QLatin1String("Target")).toString();
            const std::optional<QString> name = resolved({}, target);
            if (!name) {
                failWhole(outsideTarget(QStringLiteral("_rels/.rels"), target));
                return false;
            }
            workbook = *name;
        }
    }
    // part() with required set to false still fails the whole read when the part exists but cannot
    // be unpacked. This check catches that case.
    if (!error_.isEmpty())
        return false;
    const std::optional<QByteArray> book = part(workbook, true);
    if (!book)
        return false;
    const QString folder = folderOf(workbook);
    QHash<QString, QString> targets;
    // The shared strings default to sharedStrings.xml beside the workbook; a relationship of type
    // sharedStrings replaces that default.
    QString sharedPart = resolved(folder, QStringLiteral("sharedStrings.xml")).value_or(QString());
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a workbook at the root,
    // "workbook.xml", gives "_rels/workbook.xml.rels".
    const QString relsName =
        (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") +
        workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    if (const auto rels = part(relsName, false)) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship")
                continue;
            // Links out of the package (a hyperlink's web address) are not parts.
            if (xml.attributes().value(QLatin1String("TargetMode")) == u"External")
                continue;
            const QString named = xml.attributes().value(QLatin1String("Target")).toString();
            const std::optional<QString> target = resolved(folder, named);
            if (!target) {
                failWhole(outsideTarget(relsName, named));
                return false;
            }
            // Targets are keyed by relationship Id; a repeated Id replaces the earlier target.
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), *target);
            if (xml.attributes().value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
                sharedPart = *target;
        }
    }
    if (!error_.isEmpty())
        return false;
    QXmlStreamReader xml(*book);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"sheet")
            continue;
        QString id;
        // The sheet's relationship attribute is matched by its local name "id", whatever prefix it
        // carries.
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            if (attribute.name() == u"id")
                id = attribute.value().toString();
        const QString target = targets.value(id);
        // A sheet whose id names no relationship is left out, so sheetNames_ and sheetParts_ stay
        // the same length and in workbook order.
        if (target.isEmpty())
            continue;
        sheetNames_ << xml.attributes().value(QLatin1String("name")).toString();
        sheetParts_ << target;
    }
    // Broken workbook markup and a workbook without a usable sheet both end in this one message.
    if (xml.hasError() || sheetParts_.isEmpty()) {
        failWhole(QStringLiteral("в книге не найдено ни одного листа"));
        return false;
    }
    return readSharedStrings(sharedPart);
}

// The shared strings, read as they unpack into one text with the end of
// each string: a workbook of millions of short strings takes little more
// memory than their characters.
bool XlsxSource::readSharedStrings(const QString& name) {
    // Once located, the entry is opened here and closed by the Entry when it goes out of scope.
    if (unzLocateFile(zip_->file, name.toUtf8().constData(), 2) != UNZ_OK)
        return true; // a workbook without shared strings
    if (unzOpenCurrentFile(zip_->file) != UNZ_OK) {
        failWhole(QStringLiteral("часть книги %1 не распаковывается").arg(name));
        return false;
    }
    Entry entry(zip_->file, kMaxUnpackedBytes);
    QXmlStreamReader strings(&entry);
    while (!strings.atEnd()) {
        // itemText reads a whole <si> without calling pieceRead, so the token limit bounds each
        // whole string item as well as each tag.
        entry.pieceRead();
        strings.readNext();
        if (!strings.isStartElement() || strings.name() != u"si")
            continue;
        const QString text = itemText(strings);
        // The number in the message is the string's position counted from 1.
        if (text.size() > kMaxCellCharacters) {
            failWhole(QStringLiteral("в части книги %1 строка %2 длиннее %3 знаков — столько не "
                                     "бывает даже в Excel; книга повреждена")
                          .arg(name)
                          .arg(sharedEnds_.size() + 1)
                          .arg(kMaxCellCharacters));
            return false;
        }
        // Trace: the strings "ab", "" and "cde" give sharedText_ "abcde" and sharedEnds_ {2, 2,
        // 5}. Index 1 is then the empty string, and index 2 is mid(2, 3), which is "cde".
        sharedText_ += text;
        sharedEnds_.push_back(static_cast<std::uint32_t>(sharedText_.size()));
    }
    // The device's flags are checked before the reader's error: a -1 from the device shows up in
    // the reader only as broken markup, so the real cause is reported first.
    if (entry.tooLarge())
        failWhole(QStringLiteral("часть книги %1 распаковывается больше чем в %2 МБ — такую "
                                 "книгу программа не читает")
                      .arg(name)
                      .arg(kMaxUnpackedBytes >> 20));
    else if (entry.tokenTooLong())
        failWhole(QStringLiteral("в части книги %1 кусок длиннее %2 МБ без единого тега — книга "
                                 "повреждена или подделана")
                      .arg(name)
                      .arg(kMaxSheetTokenBytes >> 20));
    else if (entry.damaged())
        failWhole(QStringLiteral("часть книги %1 повреждена").arg(name));
    else if (strings.hasError())
        failWhole(QStringLiteral("часть книги %1 повреждена (%2)").arg(name, xmlProblem(strings)));
    return error_.isEmpty();
}

QString XlsxSource::sharedString(qsizetype index) const {
    // index must lie in 0..sharedEnds_.size()-1; readRow checks this before calling.
    const auto i = static_cast<std::size_t>(index);
    const qsizetype start = i == 0 ? 0 : sharedEnds_[i - 1];
    return sharedText_.mid(start, sharedEnds_[i] - start);
}

bool XlsxSource::nextTable() {
    if (!opened_ && !open())
        return false;
    // Returns false after the last sheet or once any error is set.
    if (!error_.isEmpty() || sheet_ + 1 >= sheetParts_.size())
        return false;
    ++sheet_;
    // Reset so that unnumbered rows in each sheet count up from 1.
    lastRow_ = 0;
    // clear() detaches the reader from the old device before reset() destroys it.
    xml_.clear();
    // Destroying the previous Entry closes its current zip entry before another is located, since
    // the handle has only one current entry.
    sheetDevice_.reset();
    const QString name = sheetParts_[sheet_];
    if (unzLocateFile(zip_->file, name.toUtf8().constData(), 2) != UNZ_OK) {
        failWhole(QStringLiteral("в книге нет части %1 — это не книга Excel").arg(name));
        return false;
    }
    if (unzOpenCurrentFile(zip_->file) != UNZ_OK) {
        failWhole(QStringLiteral("часть книги %1 не распаковывается").arg(name));
        return false;
    }
    // The sheet streams through the reader under its own size cap, not the cap for whole parts.
    sheetDevice_ = std::make_unique<Entry>(zip_->file, kMaxSheetBytes);
    xml_.setDevice(sheetDevice_.get());
    return true;
}

// Reads a cell's children up to </c>. The <v> text is returned, an <is> string goes to inlineText,
// and anything else is skipped whole. A cell without <v> returns an empty string.
QString XlsxSource::cellText(QXmlStreamReader& xml, QString& inlineText) {
    QString value;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText(QXmlStreamReader::SkipChildElements);
            else if (xml.name() == u"is")
                inlineText = itemText(xml);
            else
                xml.skipCurrentElement();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            break;
        }
    }
    return value;
}

// The reader has come to the start of a new piece of the sheet.
void XlsxSource::pieceRead() {
    // sheetDevice_ is null until a sheet has been opened, and then this does nothing.
    if (auto* entry = static_cast<Entry*>(sheetDevice_.get()))
        entry->pieceRead();
}

std::optional<ListRecord> XlsxSource::readRow() {
    // Tells the failure message below whether reading stopped inside a row or between rows.
    bool inRow = false;
    while (!xml_.atEnd()) {
        pieceRead();
        xml_.readNext();
        if (!xml_.isStartElement() || xml_.name() != u"row")
            continue;
        bool numbered = false;
        const std::int64_t number =
            xml_.attributes().value(QLatin1String("r")).toLongLong(&numbered);
        ListRecord record;
        record.line = numbered && number > 0 ? number : lastRow_ + 1;
        lastRow_ = record.line;
        inRow = true;
        while (!xml_.atEnd()) {
            pieceRead();
            xml_.readNext();
            if (xml_.isEndElement() && xml_.name() == u"row")
                break;
            if (!xml_.isStartElement())
                continue;
            // Any child of a row other than a cell is skipped whole.
            if (xml_.name() != u"c") {
                xml_.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = xml_.attributes();
            const QString type = attributes.value(QLatin1String("t")).toString();
            // Cells "A1", "C1", then one without a reference get the columns 0, 2 and 3.
            qsizetype column = columnOf(attributes.value(QLatin1String("r")));
            if (column < 0)
                column = record.fields.size();
            QString inlineText;
            // cellText leaves the reader on </c>. An XML error inside it ends this row and is
            // reported after the outer loop.
            const QString value = cellText(xml_, inlineText);
            if (xml_.hasError())
                break;
            // A cell beyond XFD has already been read past, so the reader stays in step; only the
            // row's first problem is kept.
            if (column >= kMaxColumns) {
                if (record.problem.isEmpty())
                    record.problem = QStringLiteral("ячейка правее столбца XFD");
                continue;
            }
            QString text;
            bool number = false;
            // For type "s", the value is an index into the shared strings.
            if (type == u"s") {
                bool ok = false;
                const qsizetype index = value.toLongLong(&ok);
                if (ok && index >= 0 && index < qsizetype(sharedEnds_.size()))
                    text = sharedString(index);
                else if (record.problem.isEmpty())
                    record.problem =
                        QStringLiteral("ячейка ссылается на строку %1, которой в книге нет")
                            .arg(value.left(20));
            } else if (type == u"inlineStr") {
                text = inlineText;
            } else if (type == u"str" || type == u"e" || type == u"b" || type == u"d") {
                text = value;
            } else {
                text = value;
                number = !value.isEmpty();
            }
            if (text.size() > kMaxCellCharacters) {
                failWhole(place(record.line) +
                          QStringLiteral(": в ячейке больше %1 знаков — столько не бывает "
                                         "даже в Excel; книга повреждена")
                              .arg(kMaxCellCharacters));
                return std::nullopt;
            }
            // Pads with empty text up to the column, keeping fields and numbers the same length. A
            // repeated column overwrites the earlier cell.
            while (record.fields.size() <= column) {
                record.fields << QString();
                record.numbers.push_back(false);
            }
            record.fields[column] = text;
            record.numbers[static_cast<std::size_t>(column)] = number;
        }
        if (xml_.hasError())
            break;
        // A row with a problem is still returned; the caller finds it in record.problem.
        return record;
    }
    // Where the sheet stopped being readable: inside the row begun last, or
    // after it.
    const std::int64_t line = inRow ? lastRow_ : lastRow_ + 1;
    const auto* entry = static_cast<const Entry*>(sheetDevice_.get());
    // As with the shared strings, the device's own cause takes precedence over the reader's
    // generic error.
    if (entry && entry->tooLarge())
        failWhole(QStringLiteral("лист %1 распаковывается больше чем в %2 ГБ — такую книгу "
                                 "программа не читает")
                      .arg(sheetParts_[sheet_])
                      .arg(kMaxSheetBytes >> 30));
    else if (entry && entry->tokenTooLong())
        failWhole(place(line) +
                  QStringLiteral(": в разметке листа кусок длиннее %1 МБ без единого тега "
                                 "(пустое место или текст) — книга повреждена или подделана")
                      .arg(kMaxSheetTokenBytes >> 20));
    else if (entry && entry->damaged())
        failWhole(QStringLiteral("часть книги %1 повреждена").arg(sheetParts_[sheet_]));
    else if (xml_.hasError())
        fail(line, QStringLiteral("разметка листа повреждена (%1)").arg(xmlProblem(xml_)));
    // Also reached at the clean end of a sheet, with no error set.
    return std::nullopt;
}

// The bool is ignored. The first call opens the workbook and its first sheet. Later calls read the
// current sheet until it ends; moving on to another sheet is left to nextTable().
std::optional<ListRecord> XlsxSource::next(bool) {
    if (!opened_ && !nextTable())
        return std::nullopt;
    // When open() ran directly without nextTable(), no sheet is current and nothing is read.
    if (!error_.isEmpty() || sheet_ < 0)
        return std::nullopt;
    return readRow();
}

} // namespace talir::orders
