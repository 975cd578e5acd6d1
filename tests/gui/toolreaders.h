#pragma once

// The real readers of the files the tool writes, run as the user would run
// them: pdftotext, pdfinfo, Debian's python3 with its format libraries.

#include <QProcess>
#include <QString>
#include <QStringList>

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

// pdftotext's text with every run of blanks and line ends as one blank.
inline QString pdfText(const QString& path) {
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
}

} // namespace guitest
