#pragma once

#include "columns.h"
#include "order.h"
#include "outputfile.h"
#include "projectheader.h"

#include <QIODevice>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace talir::orders {

enum class Format { Csv, Json, Xlsx };

std::optional<Format> formatNamed(const QString& name);  // "csv", "json", "xlsx"
std::optional<Format> formatOfPath(const QString& path); // by the file's extension
QString orderPathFor(const QString& path);               // "order.csv" -> "order-order.csv"

struct WriterSettings {
    Format format = Format::Csv;
    QString path; // "-": standard output
    QChar separator = QLatin1Char(',');
    bool byteOrderMark = false;
    QLocale locale;
    Audience audience = Audience::Scripts; // headers, types and outcomes for whom
    ProjectHeader project; // the project the openings are of: a workbook's first sheet
};

// Writes the openings one by one as they are calculated, then the order.
// A file is written whole or not at all: nothing is left where the writer is
// destroyed before finish() succeeds.
class OrderWriter {
public:
    virtual ~OrderWriter() = default;
    virtual bool open() = 0;
    virtual bool write(const OpeningRow& row) = 0;
    virtual bool finish(const Order& order) = 0;

    QString error() const { return error_; }
    QStringList written() const { return written_; } // the files made, for the user

protected:
    QString error_;
    QStringList written_;
};

// Where the rows go: a file that appears only when committed, or a stream
// written as it goes (standard output, or a device or pipe the user named).
// Its errors name the file (or standard output) once and say the system's
// reason in Russian.
class Sink {
public:
    Sink(const QString& path, QIODevice* standardOutput);
    bool open(QString& error);
    QIODevice& device();
    bool write(const QByteArray& bytes, QString& error);
    bool commit(QString& error);
    bool toStandardOutput() const { return standardOutput_ != nullptr; }
    // Standard output, a device or a pipe: what follows the openings goes
    // into the same stream.
    bool straight() const { return standardOutput_ != nullptr || file_.straight(); }
    QString path() const { return path_; }
    QString failure(const QString& reason) const; // "не удалось записать …: reason"

private:
    QString path_;
    QIODevice* standardOutput_;
    OutputFile file_;
};

// A writer for the settings; standard output is the device given.
std::unique_ptr<OrderWriter> makeWriter(const WriterSettings& settings, QIODevice* standardOutput);

} // namespace talir::orders
