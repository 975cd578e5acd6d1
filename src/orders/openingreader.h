#pragma once

#include "listsource.h"
#include "opening.h"

#include <QIODevice>
#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

namespace talir::orders {

// Reads a list of openings from a CSV text or an Excel workbook, one opening
// at a time. The header row names the columns mark, window, A, B, Q and
// optionally sub (or Марка, Тип, A, B, Q, Подтип, see listFieldNamed), in
// any order; other columns are skipped. A workbook's list is on its first
// sheet that has such a header among its first rows. Rows whose fields are
// all empty are skipped; every other row becomes an opening or a rejected
// row with its line number.
class OpeningReader {
public:
    // Reads the device: a workbook when its bytes are a zip, else CSV text.
    explicit OpeningReader(QIODevice& device);
    explicit OpeningReader(std::unique_ptr<ListSource> source);
    ~OpeningReader();

    // Reads the header; false with error() set when the text cannot be a
    // list of openings at all.
    bool start();
    // The next line as an opening or as a rejected line; nothing at the end
    // of the list or when it cannot be read further (error() says why).
    std::optional<OpeningRow> next(const QLocale& locale);

    QString error() const; // "строка 3: ...", in Russian
    QChar separator() const { return source_->separator(); }
    // How far through its bytes the reader is, for a progress bar: the
    // bytes of the device read so far and its size (0 and 0 where the size
    // is not known, as on a pipe or a source without a device).
    qint64 bytesRead() const;
    qint64 bytesTotal() const;
    bool byteOrderMark() const { return source_->byteOrderMark(); }

    // Keeps the device (a file the reader was opened on) for its life.
    void own(std::unique_ptr<QIODevice> device) { device_ = std::move(device); }

private:
    bool readHeader(const ListRecord& header, QString& problem);

    std::unique_ptr<QIODevice> device_;
    QIODevice* input_ = nullptr;
    std::unique_ptr<ListSource> source_;
    QString error_;
    qsizetype columns_ = 0;
    qsizetype mark_ = -1, window_ = -1, a_ = -1, b_ = -1, q_ = -1, sub_ = -1;
};

// The source for the device's bytes: XlsxSource for a zip, else CsvSource.
std::unique_ptr<ListSource> listSource(QIODevice& device);

// Opens the file at path as a list of openings: nothing, with error set
// ("нет такого файла"), when it cannot be opened. The one place that decides
// how a path is read.
std::unique_ptr<OpeningReader> openOpeningList(const QString& path, QString& error);

} // namespace talir::orders
