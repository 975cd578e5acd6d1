/*
 * Chooses an output format from a name or a file extension, derives the path of the companion
 * order file, and builds the writer for a format. Sink sends bytes either to the standard output
 * device it is given, when the path is "-", or to an OutputFile. Callers open the sink, write to
 * it and then commit it. Each failure becomes one message that names the target and gives the
 * reason.
 */
#include "writer.h"

#include "csvwriter.h"
#include "fileerror.h"
#include "jsonwriter.h"
#include "xlsxwriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace talir::orders {

// The comparison ignores case, so "CSV" and "Csv" both give Format::Csv. Any other name, including
// an empty one, gives nullopt.
std::optional<Format> formatNamed(const QString& name) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("csv"))
        return Format::Csv;
    if (lower == QLatin1String("json"))
        return Format::Json;
    if (lower == QLatin1String("xlsx"))
        return Format::Xlsx;
    return std::nullopt;
}

// "data.tar.XLSX" has the suffix "XLSX", which gives Xlsx. A path without an extension has an
// empty suffix, which gives nullopt.
std::optional<Format> formatOfPath(const QString& path) {
    return formatNamed(QFileInfo(path).suffix());
}

QString orderPathFor(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Because the test is dot > 0, a leading dot counts as part of the name: ".csv" becomes
    // ".csv-order", while "a.b.csv" becomes "a.b-order.csv" by the last dot.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString orderName = dot > 0 ? name.left(dot) + QStringLiteral("-order") + name.mid(dot)
                                      : name + QStringLiteral("-order");
    // The folder part is cut from the path as the caller gave it, so its separators and any
    // relative prefix stay unchanged.
    return path.left(path.size() - name.size()) + orderName;
}

// Standard output is kept only for the path "-". file_ is still built in that case, but open,
// write and commit go around it.
Sink::Sink(const QString& path, QIODevice* standardOutput)
    : path_(path), standardOutput_(path == QLatin1String("-") ? standardOutput : nullptr),
      file_(path) {}

QString Sink::failure(const QString& reason) const {
    // For standard output the template has a single placeholder, which the reason fills. For a
    // file, the native-separator path fills %1 first, and the reason then fills %2.
    return (standardOutput_
                ? QStringLiteral("не удалось записать в стандартный вывод: %1")
                : QStringLiteral("не удалось записать %1: %2").arg(QDir::toNativeSeparators(path_)))
        .arg(reason);
}

bool Sink::open(QString& error) {
    if (standardOutput_)
        return true;
    QString reason;
    if (!file_.open(reason)) {
        error = failure(reason);
        return false;
    }
    return true;
}

QIODevice& Sink::device() {
    return standardOutput_ ? *standardOutput_ : file_.device();
}

bool Sink::write(const QByteArray& bytes, QString& error) {
    QString reason;
    if (!standardOutput_) {
        if (file_.write(bytes, reason))
            return true;
        error = failure(reason);
        return false;
    }
    // errno is cleared so that the value read after a short write belongs to this write. A
    // QFileDevice gets a reason built from that errno; any other device gives its own errorString.
    errno = 0;
    if (standardOutput_->write(bytes) == bytes.size())
        return true;
    const int errnum = errno;
    const auto* file = qobject_cast<QFileDevice*>(standardOutput_);
    error = failure(file ? fileErrorText(*file, errnum) : standardOutput_->errorString());
    return false;
}

bool Sink::commit(QString& error) {
    // errno is cleared before the flush so that fileErrorText sees only the flush's own failure.
    errno = 0;
    if (standardOutput_) {
        // A full disk or a closed pipe shows only when the rest is flushed.
        auto* file = qobject_cast<QFileDevice*>(standardOutput_);
        if (file && !file->flush()) {
            error = failure(fileErrorText(*file, errno));
            return false;
        }
        return true;
    }
    QString reason;
    if (!file_.commit(reason)) {
        error = failure(reason);
        return false;
    }
    return true;
}

// Only the CSV and JSON writers get the standard output device. The final nullptr is reached only
// for a value outside the three enumerators.
std::unique_ptr<OrderWriter> makeWriter(const WriterSettings& settings, QIODevice* standardOutput) {
    switch (settings.format) {
    case Format::Csv:
        return std::make_unique<CsvWriter>(settings, standardOutput);
    case Format::Json:
        return std::make_unique<JsonWriter>(settings, standardOutput);
    case Format::Xlsx:
        return std::make_unique<XlsxWriter>(settings);
    }
    return nullptr;
}

} // namespace talir::orders
