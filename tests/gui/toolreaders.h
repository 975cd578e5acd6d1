#pragma once

// The real readers of the files the tool writes, run as the user would run
// them: pdftotext, pdfinfo, Debian's python3 with its format libraries.

#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace guitest {

// What the program prints; "failed: " and its error output when it fails or
// does not end within 30 s.
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What qpdf finds wrong in a PDF's structure (its cross-reference, its
// objects, its streams), which poppler may repair without a word; empty
// when it finds nothing.
inline QString qpdfProblems(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!process.waitForFinished(30000))
        return QStringLiteral("qpdf did not finish");
    const QString out =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !out.contains(QStringLiteral("No syntax or stream encoding errors found")))
        return QStringLiteral("qpdf --check: ") + out;
    return {};
}

// pdftotext's text with every run of blanks and line ends as one blank.
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
}

// The words of a PDF with their boxes, in points, by page (pdftotext
// -bbox); `pageSize` is the last page's.
struct Word {
    int page;
    QString text;
    QRectF box;
};

inline std::vector<Word> pdfWords(const QString& path, QSizeF* pageSize) {
    QXmlStreamReader xml(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    std::vector<Word> words;
    int page = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            ++page;
            *pageSize = QSizeF(a.value(QStringLiteral("width")).toDouble(),
                               a.value(QStringLiteral("height")).toDouble());
        } else if (xml.name() == u"word") {
            const QPointF topLeft(a.value(QStringLiteral("xMin")).toDouble(),
                                  a.value(QStringLiteral("yMin")).toDouble());
            const QPointF bottomRight(a.value(QStringLiteral("xMax")).toDouble(),
                                      a.value(QStringLiteral("yMax")).toDouble());
            words.push_back({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

} // namespace guitest
