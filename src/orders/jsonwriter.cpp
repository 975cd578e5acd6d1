/*
 * Streams one JSON object to a sink over three calls. open() writes its start, write() appends
 * each opening as a compact object on its own line, and finish() closes the openings array, writes
 * the order lines and totals, and commits the sink. first_ records whether any opening has been
 * written, so that commas go only between objects. An empty list's openings read [].
 */
#include "jsonwriter.h"

#include "openingjson.h"
#include "velocity.h"

#include <QJsonDocument>

namespace talir::orders {
namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

JsonWriter::JsonWriter(const WriterSettings& settings, QIODevice* standardOutput)
    : sink_(settings.path, standardOutput), locale_(settings.locale) {}

bool JsonWriter::open() {
    return sink_.open(error_) && sink_.write("{\"openings\": [", error_);
}

bool JsonWriter::write(const OpeningRow& row) {
    QJsonObject object = openingJson(row);
    // The air velocity in the free area, m/s as calculated (people read it
    // rounded on the sheets); absent without air flow.
    if (const std::optional<double> v = freeAreaVelocity(row, locale_))
        object.insert(QStringLiteral("v"), *v);
    // The first opening follows the bracket on a new line, each later one a comma and a new line.
    const QByteArray text = (first_ ? "\n" : ",\n") + compact(object);
    first_ = false;
    return sink_.write(text, error_);
}

bool JsonWriter::finish(const Order& order) {
    // One order line at a time: a product may serve a million marks.
    if (!sink_.write(QByteArray(first_ ? "" : "\n") + "],\n\"order\": [", error_))
        return false;
    for (std::size_t i = 0; i < order.lines().size(); ++i) {
        const OrderLine& line = order.lines()[i];
        const QJsonObject object{
            {QStringLiteral("product"), line.product},
            {QStringLiteral("count"), qint64(line.count)},
            {QStringLiteral("unit_mass"), line.unitMass.toDouble()},
            {QStringLiteral("mass"), line.mass.toDouble()},
            {QStringLiteral("marks"), QJsonArray::fromStringList(order.marks(i))}};
        // Order lines are joined by commas alone, with no line breaks between them.
        if (!sink_.write((i == 0 ? "" : ",") + compact(object), error_))
            return false;
    }
    const Totals& totals = order.totals();
    const QJsonObject sums{{QStringLiteral("openings"), qint64(totals.openings)},
                           {QStringLiteral("composite"), qint64(totals.composite)},
                           {QStringLiteral("sections"), qint64(totals.sections)},
                           {QStringLiteral("mass"), totals.mass.toDouble()}};
    if (!sink_.write("],\n\"totals\": " + compact(sums) + "}\n", error_) || !sink_.commit(error_))
        return false;
    // Standard output has no file path to record in written_.
    if (!sink_.toStandardOutput())
        written_ << sink_.path();
    return true;
}

} // namespace talir::orders
