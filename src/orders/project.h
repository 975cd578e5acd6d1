#pragma once

#include "orderlist.h"
#include "projectheader.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

class QLockFile;

namespace talir::orders {

class ProjectWriter;

// The project the user works on: its header and its openings, and the
// `.talir` file that keeps them. Every change reaches the file within a
// second without the caller waiting for the disk: changes are gathered for
// a moment, then the state is written whole (QSaveFile) on a thread of its
// own. While the project is open its file is locked (QLockFile beside it);
// a project another copy of the program holds, one of a later version, or
// one with openings that could not be read is shown read-only and its file
// is never written.
class Project : public QObject {
    Q_OBJECT
public:
    explicit Project(QObject* parent = nullptr);
    ~Project() override;

    OrderList& list() { return list_; }
    const OrderList& list() const { return list_; }
    const ProjectHeader& header() const { return header_; }
    void setHeader(const ProjectHeader& header);

    // The project's file; empty before one is opened or created.
    QString path() const { return path_; }
    // The name the project goes by: its object, else its file's name.
    QString title() const;
    bool isReadOnly() const { return !readOnly_.isEmpty(); }
    // Why the project is read-only, as the user reads it; empty if it is not.
    QString readOnlyReason() const { return readOnly_; }
    // Why the changes do not reach the file, as the user reads it; empty
    // while the file follows.
    QString writeProblem() const { return writeProblem_; }
    // Whether the project holds changes its file lacks: a write failed, or
    // the project has no file and is not empty.
    bool hasUnsavedChanges() const;

    // Opens the project (or an order list of the earlier versions) at
    // `path` in place of the current one. A file that is no project leaves
    // the current one as it was: false, with the reason.
    bool open(const QString& path, const QLocale& locale, QString* error);
    // Starts a new project at `path` with the header and rows given and
    // writes it at once; false, with the reason, when it cannot be written
    // (the current project stays).
    bool create(const QString& path, const QLocale& locale, QString* error,
                const ProjectHeader& header = {}, std::vector<OpeningRow> rows = {});
    // A project kept in memory only, with the header and rows given, where
    // no file could be made; `reason` says why (writeProblem()).
    void startWithoutFile(const QLocale& locale, const QString& reason,
                          const ProjectHeader& header = {}, std::vector<OpeningRow> rows = {});
    // Writes the project to `path` and goes on there (no longer read-only).
    bool saveAs(const QString& path, QString* error);
    // Waits until the file holds the current state; false when the write
    // failed (writeProblem() says why).
    bool flush();
    // Lets the file and its lock go, leaving an empty project without a file.
    void close();

    // How long changes are gathered before a write (250 ms).
    void setWriteDelay(int milliseconds) { timer_.setInterval(milliseconds); }

    // The folder of the projects the program starts itself:
    // "projects" in the application data folder.
    static QString folder();
    // The first free "Проект N.talir" in `folder`.
    static QString freePath(const QString& folder);

signals:
    // Another project was opened or created, or the file or its
    // read-only state changed.
    void fileChanged();
    void headerChanged();
    // A write finished; writeProblem() says whether it failed.
    void written();

private:
    void changed();
    void dispatch(bool wait);
    void finished(quint64 generation, const QString& error);
    // Locks the file; false with why not. `held`: another copy of the
    // program holds it (else the lock file could not be made).
    bool lock(const QString& path, QString* holder, bool* held = nullptr);
    void unlock();
    void load(const QString& path, const QLocale& locale, const ProjectHeader& header,
              std::vector<OpeningRow> rows, const QString& readOnly);

    OrderList list_;
    ProjectHeader header_;
    QString path_;
    QLocale locale_;
    QString readOnly_;
    QString writeProblem_;
    std::unique_ptr<QLockFile> lock_;
    bool loading_ = false;
    quint64 generation_ = 0; // changes so far
    quint64 dispatched_ = 0; // the change the last write handed over holds
    quint64 finished_ = 0;   // the change the last finished write held
    quint64 saved_ = 0;      // the change the file is known to hold
    QTimer timer_;
    QThread thread_;
    ProjectWriter* writer_;
};

// Writes a project's file whole or not at all; the data is on the disk
// before the file takes the old one's name. Returns why it failed, empty
// when it did not.
QString writeProjectFile(const QString& path, const QByteArray& text);

} // namespace talir::orders
