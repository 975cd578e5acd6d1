#include "project.h"

#include "fileerror.h"
#include "outputfile.h"
#include "projectjson.h"

#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

namespace talir::orders {

// The thread's own object: writes are queued to it in the order they are
// handed over. It knows when it last wrote the file (or the file was read):
// a file modified at another time was replaced by another program.
class ProjectWriter : public QObject {
public:
    QDateTime stamp;
};

namespace {

// Past this many, the openings that could not be read are counted, not named.
constexpr int kSkippedNamed = 10;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString userName() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    const QString home = QFileInfo(QDir::homePath()).fileName();
    return home.isEmpty() ? QStringLiteral("?") : home;
}

// Beside the project, out of the user's sight: the lock, and who holds it,
// which QLockFile does not say.
QString lockPath(const QString& path) {
    return platform::hiddenCompanion(path, QStringLiteral(".lock"));
}

QString ownerPath(const QString& path) {
    return platform::hiddenCompanion(path, QStringLiteral(".owner"));
}

QString skippedReason(const QString& path, const QStringList& skipped) {
    QStringList named = skipped.mid(0, kSkippedNamed);
    if (skipped.size() > kSkippedNamed)
        named << QStringLiteral("… и еще %1").arg(skipped.size() - kSkippedNamed);
    return QStringLiteral("В проекте %1 не прочитаны проемы (%2):\n%3\nОстальные открыты. Проект "
                          "открыт только для чтения, чтобы файл остался как есть; «Сохранить "
                          "как…» сохранит прочитанное.")
        .arg(native(path))
        .arg(skipped.size())
        .arg(named.join(QLatin1Char('\n')));
}

// When the file at `path` was last modified; invalid when there is none.
QDateTime stampOf(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

// Why nothing can be written into `folder`, in words a user understands;
// `system` when the folder is not the cause.
QString folderReason(const QString& folder, const QString& system) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("папка %1 не найдена").arg(native(folder));
    if (!info.isWritable())
        return QStringLiteral("папка %1 защищена от записи").arg(native(folder));
    return system;
}

std::vector<Opening> openingsOf(const OrderList& list) {
    std::vector<Opening> openings;
    openings.reserve(list.rows().size());
    for (const OpeningRow& row : list.rows())
        openings.push_back(row.opening);
    return openings;
}

} // namespace

QString writeProjectFile(const QString& path, const QByteArray& text) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("не создается папка %1").arg(native(folder));
    // QSaveFile writes a temporary file beside the project, syncs it to the
    // disk and only then renames it over the project: a kill or a power cut
    // leaves the old file or the new one.
    // A project is a file of its own: never a device or a pipe, which
    // QSaveFile would replace by a file.
    if (const QString refusal = outputRefusal(path, OutputFile::Streams::Refused);
        !refusal.isEmpty())
        return refusal;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return folderReason(folder, fileErrorText(file));
    errno = 0;
    if (file.write(text) != text.size()) {
        const QString error = fileErrorText(file);
        file.cancelWriting();
        return folderReason(folder, error);
    }
    errno = 0;
    if (!file.commit())
        return folderReason(folder, fileErrorText(file));
    return {};
}

Project::Project(QObject* parent) : QObject(parent), writer_(new ProjectWriter) {
    thread_.setObjectName(QStringLiteral("project writer"));
    writer_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, writer_, &QObject::deleteLater);
    thread_.start();
    timer_.setSingleShot(true);
    timer_.setInterval(250);
    connect(&timer_, &QTimer::timeout, this, [this] { dispatch(false); });
    connect(&list_, &OrderList::changed, this, &Project::changed);
}

Project::~Project() {
    flush();
    unlock();
    thread_.quit();
    thread_.wait();
}

void Project::setHeader(const ProjectHeader& header) {
    if (header == header_)
        return;
    header_ = header;
    emit headerChanged();
    changed();
}

bool Project::hasUnsavedChanges() const {
    if (generation_ == saved_)
        return false;
    // Without a file, an empty project has nothing to lose.
    return !path_.isEmpty() || !list_.isEmpty() || !header_.isEmpty();
}

QString Project::title() const {
    const QString object = header_.object.simplified();
    if (!object.isEmpty())
        return object;
    return QFileInfo(path_).completeBaseName();
}

QString Project::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/projects");
}

QString Project::freePath(const QString& folder) {
    for (int n = 1;; ++n) {
        const QString path =
            QStringLiteral("%1/Проект %2.%3").arg(folder).arg(n).arg(kProjectSuffix);
        if (!QFileInfo::exists(path))
            return path;
    }
}

void Project::changed() {
    if (loading_)
        return;
    ++generation_;
    if (path_.isEmpty() || isReadOnly())
        return;
    if (!timer_.isActive())
        timer_.start(); // not restarted: a stream of edits is written as it goes
}

void Project::dispatch(bool wait) {
    timer_.stop();
    if (path_.isEmpty() || isReadOnly())
        return;
    if (generation_ == dispatched_) {
        if (wait) // let the write under way end
            QMetaObject::invokeMethod(
                writer_, [] {}, Qt::BlockingQueuedConnection);
        return;
    }
    dispatched_ = generation_;
    const quint64 generation = generation_;
    // A file opened where its lock could not be taken: taken now, or the
    // file is not written.
    if (QString holder; !lock_ && !lock(path_, &holder)) {
        finished(generation, holder);
        return;
    }
    // What the user typed is all the file keeps: copied here (shared texts,
    // cheap), turned into JSON and written on the writer's thread.
    auto write = [writer = writer_, path = path_, header = header_, openings = openingsOf(list_),
                  locale = locale_] {
        if (const QFileInfo file(path); file.isFile() && file.lastModified() != writer->stamp)
            return QStringLiteral("файл изменен другой программой; он не перезаписан, чтобы ее "
                                  "изменения не пропали");
        const QString error = writeProjectFile(path, projectJson(header, openings, locale));
        if (error.isEmpty())
            writer->stamp = stampOf(path);
        return error;
    };
    if (wait) {
        QString error;
        QMetaObject::invokeMethod(
            writer_, [&error, &write] { error = write(); }, Qt::BlockingQueuedConnection);
        finished(generation, error);
        return;
    }
    QMetaObject::invokeMethod(writer_, [this, write, generation] {
        const QString error = write();
        QMetaObject::invokeMethod(
            this, [this, generation, error] { finished(generation, error); }, Qt::QueuedConnection);
    });
}

void Project::finished(quint64 generation, const QString& error) {
    if (generation < finished_)
        return; // a later write has already reported
    finished_ = generation;
    if (error.isEmpty())
        saved_ = generation;
    writeProblem_ = error.isEmpty() ? QString()
                                    : QStringLiteral("Изменения не записываются в файл проекта "
                                                     "%1: %2.")
                                          .arg(native(path_), error);
    emit written();
}

bool Project::flush() {
    if (!path_.isEmpty())
        dispatch(true);
    return writeProblem_.isEmpty();
}

bool Project::lock(const QString& path, QString* holder, bool* held) {
    QDir().mkpath(QFileInfo(path).absolutePath()); // a new project's folder
    auto lock = std::make_unique<QLockFile>(lockPath(path));
    // A lock is taken over only from a process known to be dead (one of
    // this computer); a colleague's copy may keep a project open for days.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        platform::hideFile(lockPath(path));
        QFile owner(ownerPath(path));
        if (owner.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            owner.write(userName().toUtf8());
            owner.close();
            platform::hideFile(ownerPath(path));
        }
        lock_ = std::move(lock);
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    lock->getLockInfo(&pid, &host, &application);
    QFile owner(ownerPath(path));
    QString user;
    if (owner.open(QIODevice::ReadOnly))
        user = QString::fromUtf8(owner.read(256)).trimmed();
    // A copy that is just starting (or an older one) may not have said who
    // it is yet: say what is known, never a bare "?".
    const QString where = host.isEmpty() ? QStringLiteral("другом компьютере") : host;
    const bool byOther = lock->error() == QLockFile::LockFailedError;
    if (held)
        *held = byOther;
    if (byOther)
        *holder = user.isEmpty()
                      ? QStringLiteral("Проект открыт на %1 (пользователь неизвестен)").arg(where)
                      : QStringLiteral("Проект открыт на %1 пользователем %2").arg(where, user);
    else
        *holder = folderReason(QFileInfo(path).absolutePath(),
                               QStringLiteral("рядом с ним не создается файл %1, который не дает "
                                              "другим копиям программы записывать проект")
                                   .arg(native(lockPath(path))));
    return false;
}

void Project::unlock() {
    if (!lock_)
        return;
    QFile::remove(ownerPath(path_));
    lock_->unlock();
    lock_.reset();
}

void Project::load(const QString& path, const QLocale& locale, const ProjectHeader& header,
                   std::vector<OpeningRow> rows, const QString& readOnly) {
    timer_.stop();
    path_ = path;
    locale_ = locale;
    readOnly_ = readOnly;
    writeProblem_.clear();
    header_ = header;
    dispatched_ = finished_ = saved_ = generation_;
    // Before any write of this file.
    QMetaObject::invokeMethod(writer_,
                              [writer = writer_, stamp = stampOf(path)] { writer->stamp = stamp; });
    loading_ = true;
    list_.replaceAll(std::move(rows));
    loading_ = false;
    emit headerChanged();
    emit fileChanged();
}

bool Project::open(const QString& chosen, const QLocale& locale, QString* error) {
    const QString path = QFileInfo(chosen).absoluteFilePath();
    flush(); // the project open now may be the one asked for
    ProjectFile file = readProjectFile(path, locale);
    if (!file.ok()) {
        *error = file.error;
        return false;
    }
    unlock();
    QString readOnly;
    if (file.newer())
        readOnly = QStringLiteral("Проект %1 записан более новой версией программы (версия файла "
                                  "%2). Он открыт только для чтения; «Сохранить как…» сохранит "
                                  "то, что прочитано.")
                       .arg(native(path))
                       .arg(file.version);
    else if (!file.skipped.isEmpty())
        readOnly = skippedReason(path, file.skipped);
    else if (file.legacyList)
        readOnly = QStringLiteral("%1 — список заказа прежней версии. Он открыт только для "
                                  "чтения; «Сохранить как…» сохранит его как проект.")
                       .arg(native(path));
    // A lock that cannot be made (the folder cannot be written) leaves the
    // project editable: its changes are kept in memory and said to be.
    QString unlocked;
    if (readOnly.isEmpty()) {
        bool held = false;
        if (QString reason; !lock(path, &reason, &held)) {
            if (held)
                readOnly = reason + QStringLiteral(". Он открыт только для чтения; «Сохранить "
                                                   "как…» сохранит копию.");
            else
                unlocked = reason;
        } else if (!QFileInfo(path).isWritable()) {
            readOnly = QStringLiteral("Файл %1 защищен от записи. Проект открыт только для "
                                      "чтения; «Сохранить как…» сохранит копию.")
                           .arg(native(path));
        }
    }
    load(path, locale, file.header, std::move(file.rows), readOnly);
    if (!unlocked.isEmpty())
        finished(generation_, unlocked);
    return true;
}

bool Project::create(const QString& chosen, const QLocale& locale, QString* error,
                     const ProjectHeader& header, std::vector<OpeningRow> rows) {
    const QString path = QFileInfo(chosen).absoluteFilePath();
    flush();
    // The new file is locked before it is written, the old one let go
    // after: a failure on the way leaves the current project as it was.
    const bool samePath = path == path_ && lock_;
    std::unique_ptr<QLockFile> previousLock = samePath ? nullptr : std::move(lock_);
    const QString previous = path_;
    if (!samePath) {
        QString holder;
        if (!lock(path, &holder)) {
            lock_ = std::move(previousLock);
            *error = holder;
            return false;
        }
    }
    std::vector<Opening> openings;
    openings.reserve(rows.size());
    for (const OpeningRow& row : rows)
        openings.push_back(row.opening);
    const QString failure = writeProjectFile(path, projectJson(header, openings, locale));
    if (!failure.isEmpty()) {
        if (!samePath) {
            unlock();
            lock_ = std::move(previousLock);
        }
        *error = failure;
        return false;
    }
    if (previousLock) {
        QFile::remove(ownerPath(previous));
        previousLock->unlock();
    }
    load(path, locale, header, std::move(rows), {});
    return true;
}

bool Project::saveAs(const QString& chosen, QString* error) {
    const QString path = QFileInfo(chosen).absoluteFilePath();
    if (path == path_ && !isReadOnly())
        return flush() || (*error = writeProblem_, false);
    const ProjectHeader header = header_;
    std::vector<OpeningRow> rows = list_.rows();
    return create(path, locale_, error, header, std::move(rows));
}

void Project::startWithoutFile(const QLocale& locale, const QString& reason,
                               const ProjectHeader& header, std::vector<OpeningRow> rows) {
    flush();
    unlock();
    load({}, locale, header, std::move(rows), {});
    writeProblem_ = reason;
    emit written();
}

void Project::close() {
    flush();
    unlock();
    load({}, locale_, {}, {}, {});
}

} // namespace talir::orders
