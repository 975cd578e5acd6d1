#pragma once

#include "opening.h"
#include "projectheader.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// A project as the program keeps it, a `.talir` file:
//   {"format": "talir-project", "version": 1, "locale": "ru_RU",
//    "header": {"object": "", "customer": "", "number": "", "date": "",
//               "engineer": "", "note": ""},
//    "openings": [{"mark": "1", "window": "PTD5", "a": "2000", "b": "1500",
//                  "q": "1000", "sub": ""}, ...]}
// As in the order list of earlier versions (format "talir-order-list", no
// header), only what the user typed is kept; results are calculated when the
// file is read.
namespace talir::orders {

inline constexpr int kProjectVersion = 1;
inline const QString kProjectSuffix = QStringLiteral("talir");
// The largest project file read: a project of 10 000 openings takes about
// 1,5 MB; anything beyond this is no project of ours and is not read.
inline constexpr qint64 kMaxProjectBytes = qint64(32) << 20;

QByteArray projectJson(const ProjectHeader& header, const std::vector<Opening>& openings,
                       const QLocale& locale);

// What a project file gave. A file that is no project at all gives an error
// and nothing else; otherwise every opening that can be read is there and
// each one that cannot is named in `skipped`. A file of a later version is
// read as far as this version understands it.
struct ProjectFile {
    ProjectHeader header;
    std::vector<OpeningRow> rows;
    QStringList skipped; // "проем 17: нет текста \"a\""
    QString error;       // why the text is no project; then nothing was read
    int version = 0;
    bool legacyList = false; // an order list of the earlier versions

    bool ok() const { return error.isEmpty(); }
    bool newer() const { return version > kProjectVersion; }
    // Whether writing this project back would lose something of the file.
    bool partial() const { return !skipped.isEmpty() || newer(); }
};

// Reads a project or an earlier order list, calculating each opening in
// `locale`, the notation the session types in.
ProjectFile readProjectJson(const QByteArray& text, const QLocale& locale);

// Reads the project file at `path`; a file that cannot be opened gives the
// reason as the error.
ProjectFile readProjectFile(const QString& path, const QLocale& locale);

// Whether the path names a project file (by its extension).
bool isProjectPath(const QString& path);

// The openings of a project file as a batch reads them: one row each, an
// opening that cannot be read a rejected row that says why; its header into
// `header` and what the reader should know (a newer version) into `warnings`
// where they are given. False, with the reason, when the file is no project.
bool readProjectOpenings(const QString& path, const QLocale& locale, std::vector<OpeningRow>& rows,
                         QString& error, ProjectHeader* header = nullptr,
                         QStringList* warnings = nullptr);

// What a batch says of a project written by a newer version.
QString newerVersionWarning(int version);

// "1 проема", "3 проемов", "21 проема": the count of openings in the
// genitive ("удаление 3 проемов").
QString openingsGenitive(int count);

} // namespace talir::orders
