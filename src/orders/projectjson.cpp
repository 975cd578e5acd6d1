/*
 * Turns a project's header and openings into the indented JSON of a `.talir` file, and reads such
 * a file, or an order list of the earlier versions, back into rows calculated in the session's
 * locale. All reading goes through readProject. The text must be a JSON object with a known
 * format, a version in range, a locale text and an openings array; otherwise only an error comes
 * back. Each opening is then judged on its own: an unreadable one is named in `skipped` (and kept
 * as a rejected row for a batch), and a readable one has its numbers brought into the session's
 * notation and is calculated. The file readers first read the whole file, capped at
 * kMaxProjectBytes.
 */
#include "projectjson.h"

#include "inputfile.h"
#include "orderlistjson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace talir::orders {
namespace {

// Written into every project; reading also accepts the legacy text below. A legacy file has no
// "header", so its header fields read as empty.
const QString kFormat = QStringLiteral("talir-project");
const QString kLegacyFormat = QStringLiteral("talir-order-list");

// The keys of one opening: every one a text, "sub" optional.
const char* const kOpeningKeys[] = {"mark", "window", "a", "b", "q"};

// Ties a JSON key of "header" to its ProjectHeader member; writing and reading both walk this one
// table, so the keys cannot drift apart.
struct HeaderKey {
    const char* key;
    QString ProjectHeader::*field;
};
const HeaderKey kHeaderKeys[] = {
    {.key = "object", .field = &ProjectHeader::object},
    {.key = "customer", .field = &ProjectHeader::customer},
    {.key = "number", .field = &ProjectHeader::number},
    {.key = "date", .field = &ProjectHeader::date},
    {.key = "engineer", .field = &ProjectHeader::engineer},
    {.key = "note", .field = &ProjectHeader::note},
};

// Only `error` is set, so version stays 0 and newer() and partial() are false for a failed read.
ProjectFile failure(const QString& error) {
    ProjectFile file;
    file.error = error;
    return file;
}

// Why the value cannot be an opening; empty when it can.
QString openingProblem(const QJsonValue& value) {
    // Checks in a fixed order and reports the first fault only.
    // {"mark":"1","window":"PTD5","a":2000} stops at "a", which is a number, not a text. A "sub"
    // that is present but null is rejected too, since null is neither undefined nor a string.
    if (!value.isObject())
        return QStringLiteral("не объект");
    const QJsonObject object = value.toObject();
    for (const char* key : kOpeningKeys)
        if (!object.value(QLatin1String(key)).isString())
            return QStringLiteral("нет текста \"%1\"").arg(QLatin1String(key));
    const QJsonValue sub = object.value(QStringLiteral("sub"));
    if (!sub.isUndefined() && !sub.isString())
        return QStringLiteral("нет текста \"sub\"");
    return {};
}

} // namespace

// Only what the user typed is written, every opening with all six keys (an empty "sub" included).
// The locale name goes along so that a reader typing in another notation can convert a, b and q.
QByteArray projectJson(const ProjectHeader& header, const std::vector<Opening>& openings,
                       const QLocale& locale) {
    QJsonArray array;
    for (const Opening& o : openings)
        array.append(QJsonObject{{QStringLiteral("mark"), o.mark},
                                 {QStringLiteral("window"), o.window},
                                 {QStringLiteral("a"), o.a},
                                 {QStringLiteral("b"), o.b},
                                 {QStringLiteral("q"), o.q},
                                 {QStringLiteral("sub"), o.sub}});
    QJsonObject head;
    for (const HeaderKey& key : kHeaderKeys)
        head.insert(QLatin1String(key.key), header.*key.field);
    const QJsonObject project{{QStringLiteral("format"), kFormat},
                              {QStringLiteral("version"), kProjectVersion},
                              {QStringLiteral("locale"), locale.name()},
                              {QStringLiteral("header"), head},
                              {QStringLiteral("openings"), array}};
    return QJsonDocument(project).toJson(QJsonDocument::Indented);
}

namespace {

// Why the text is not well-formed, in Russian: Qt's own texts are English.
QString parseProblem(QJsonParseError::ParseError error) {
    // Several errors share one text; any error not listed, such as a missing value or name
    // separator, falls to the default.
    switch (error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("текст обрывается");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("текст не в кодировке UTF-8");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("слишком большой документ");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("лишний текст в конце");
    case QJsonParseError::IllegalNumber:
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("недопустимый знак после \\");
    default:
        return QStringLiteral("недопустимое значение");
    }
}

// `rejectedRows` decides whether an unreadable opening also becomes a rejected row (batches) or is
// only named in `skipped` (opening a project).
ProjectFile readProject(const QByteArray& text, const QLocale& locale, bool rejectedRows) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(QStringLiteral("не JSON (%1, позиция %2)")
                           .arg(parseProblem(parseError.error))
                           .arg(parseError.offset));
    // For a document that is an array, object() gives an empty root, so the format reads as empty;
    // the isObject() test rejects it either way.
    const QJsonObject root = document.object();
    const QString format = root.value(QStringLiteral("format")).toString();
    if (!document.isObject() || (format != kFormat && format != kLegacyFormat))
        return failure(QStringLiteral("не проект и не список заказа"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The number must lie between 1 and 1e6; the upper bound keeps the later toInt() within int.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() > 1e6)
        return failure(QStringLiteral("не указана версия файла"));
    const QJsonValue localeName = root.value(QStringLiteral("locale"));
    const QJsonValue openings = root.value(QStringLiteral("openings"));
    if (!localeName.isString() || !openings.isArray())
        return failure(QStringLiteral("нет языка или списка проемов"));

    ProjectFile file;
    file.version = version.toInt();
    file.legacyList = format == kLegacyFormat;
    // A missing "header", or a field that is not a text, reads as an empty field rather than an
    // error.
    const QJsonObject head = root.value(QStringLiteral("header")).toObject();
    for (const HeaderKey& key : kHeaderKeys)
        file.header.*key.field = head.value(QLatin1String(key.key)).toString();

    // Only the decimal point and the group separator are compared. When both match, the typed
    // numbers pass unchanged; otherwise a, b and q go through renotated from the stored locale to
    // the session's.
    const QLocale stored(localeName.toString());
    const bool sameNotation = stored.decimalPoint() == locale.decimalPoint() &&
                              stored.groupSeparator() == locale.groupSeparator();
    const QJsonArray array = openings.toArray();
    file.rows.reserve(static_cast<std::size_t>(array.size()));
    // Openings are numbered from 1 in the order of the array; this number becomes the row's `line`
    // and appears in the skipped texts.
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString problem = openingProblem(array[i]);
        const QJsonObject object = array[i].toObject();
        if (!problem.isEmpty()) {
            // A value that is no object, or has no text mark, gives an empty mark, and the shorter
            // "проем N: …" form is used.
            QString mark = object.value(QStringLiteral("mark")).toString();
            file.skipped
                << (mark.isEmpty()
                        ? QStringLiteral("проем %1: %2").arg(i + 1).arg(problem)
                        : QStringLiteral("проем %1 (марка %2): %3").arg(i + 1).arg(mark, problem));
            // The rejected row carries only the line and the mark; its other inputs are empty.
            if (rejectedRows)
                file.rows.push_back(rejected({.line = i + 1,
                                              .mark = mark,
                                              .window = {},
                                              .a = {},
                                              .b = {},
                                              .q = {},
                                              .sub = {}},
                                             problem));
            continue;
        }
        // Applied only to a, b and q; mark, window and sub are taken as stored.
        const auto input = [&](const char* key) {
            const QString typed = object.value(QLatin1String(key)).toString();
            return sameNotation ? typed : renotated(typed, stored, locale);
        };
        const Opening opening{.line = i + 1,
                              .mark = object.value(QStringLiteral("mark")).toString(),
                              .window = object.value(QStringLiteral("window")).toString(),
                              .a = input("a"),
                              .b = input("b"),
                              .q = input("q"),
                              .sub = object.value(QStringLiteral("sub")).toString()};
        // Calculated in the session's locale, into which the inputs were just converted.
        file.rows.push_back(calculate(opening, locale));
    }
    return file;
}

} // namespace

// Unreadable openings are dropped from `rows` here and appear only in `skipped`.
ProjectFile readProjectJson(const QByteArray& text, const QLocale& locale) {
    return readProject(text, locale, false);
}

// A file that cannot be read, or is larger than kMaxProjectBytes, gives readWholeFile's reason as
// the error, with nothing else read.
ProjectFile readProjectFile(const QString& path, const QLocale& locale) {
    QString reason;
    const std::optional<QByteArray> text = readWholeFile(path, kMaxProjectBytes, reason);
    if (!text)
        return failure(reason);
    return readProjectJson(*text, locale);
}

// The dot is required and case is ignored: "a.TALIR" matches, "atalir" does not.
bool isProjectPath(const QString& path) {
    return path.endsWith(QLatin1Char('.') + kProjectSuffix, Qt::CaseInsensitive);
}

QString newerVersionWarning(int version) {
    return QStringLiteral("проект записан более новой версией программы (версия файла %1, "
                          "эта программа знает версию %2): прочитаны проемы, которые эта "
                          "версия понимает")
        .arg(version)
        .arg(kProjectVersion);
}

// `rows` is replaced and `header` is written even when the file is no project; both are then
// empty. On success `error` is cleared, because it takes the file's empty error. Skipped openings
// add no warnings, since their rejected rows already say why.
bool readProjectOpenings(const QString& path, const QLocale& locale, std::vector<OpeningRow>& rows,
                         QString& error, ProjectHeader* header, QStringList* warnings) {
    const std::optional<QByteArray> text = readWholeFile(path, kMaxProjectBytes, error);
    if (!text)
        return false;
    ProjectFile project = readProject(*text, locale, true);
    error = project.error;
    if (warnings && project.newer())
        *warnings << newerVersionWarning(project.version);
    rows = std::move(project.rows);
    if (header)
        *header = project.header;
    return project.ok();
}

// 1, 21 and 101 count as "one"; 11, 111 and 5 do not, because the hundreds test excludes every
// number ending in 11.
QString openingsGenitive(int count) {
    // After a noun in the genitive the whole phrase is genitive: "одного
    // проема", "двух (пяти, одиннадцати) проемов", "двадцати одного проема".
    const bool one = count % 10 == 1 && count % 100 != 11;
    return QString::number(count) + (one ? QStringLiteral(" проема") : QStringLiteral(" проемов"));
}

} // namespace talir::orders
