/*
 * Keeps the order list in one JSON file. restore reads the file into the list, or sets a damaged
 * file aside. It then connects the list's changed signal to save, which rewrites the whole file
 * through QSaveFile. Read and write failures are kept apart and joined by problem(). A damaged
 * file that cannot be renamed stops all saving until the next restore.
 */
#include "orderliststore.h"

#include "orderlistjson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace talir::orders {

OrderListStore::OrderListStore(OrderList& list, const QString& path, QObject* parent)
    : QObject(parent), list_(list), path_(path) {}

QString OrderListStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/order-list.json");
}

// Shows the restore problem first and the save problem on the next line, or whichever of the two
// is set.
QString OrderListStore::problem() const {
    if (restoreProblem_.isEmpty())
        return saveProblem_;
    if (saveProblem_.isEmpty())
        return restoreProblem_;
    return restoreProblem_ + QLatin1Char('\n') + saveProblem_;
}

void OrderListStore::restore(const QLocale& locale) {
    // Drops the connection from an earlier restore, so the replacement below is not saved, and a
    // second restore does not connect save twice.
    disconnect(saving_);
    locale_ = locale;
    restoreProblem_.clear();
    saveProblem_.clear();
    setAside_.clear();
    // Each restore starts out allowed to write; setAsideDamaged may turn this off again.
    mayWrite_ = true;

    std::vector<OpeningRow> rows;
    QFile file(path_);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            setAsideDamaged(file.errorString());
        } else {
            const QByteArray text = file.readAll();
            file.close();
            StoredOrderList stored = readOrderListJson(text, locale);
            if (stored.ok())
                rows = std::move(stored.rows);
            else
                setAsideDamaged(stored.error);
        }
    }
    // The connection is made only after this line, so putting the restored rows into the list does
    // not write them straight back.
    list_.replaceAll(std::move(rows));
    saving_ = connect(&list_, &OrderList::changed, this, [this] { save(); });
    emit problemChanged(problem());
}

void OrderListStore::setAsideDamaged(const QString& reason) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // If path.damaged-STAMP already exists (two failures in one second), the names STAMP-2,
    // STAMP-3 and so on are tried until one is free.
    QString aside = path_ + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path_ + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    const QString name = QDir::toNativeSeparators(path_);
    if (QFile::rename(path_, aside)) {
        setAside_ = aside;
        restoreProblem_ = QStringLiteral("Сохраненный список заказа %1 не прочитан (%2). "
                                         "Файл отложен как %3, список начат заново.")
                              .arg(name, reason, QDir::toNativeSeparators(aside));
        return;
    }
    // The unreadable file is still at path_, so save refuses to write rather than overwrite it.
    mayWrite_ = false;
    restoreProblem_ = QStringLiteral("Сохраненный список заказа %1 не прочитан (%2) и не может "
                                     "быть отложен. Пока он на месте, список не сохраняется.")
                          .arg(name, reason);
}

// A signal goes out only when the text actually changes, so repeated saves that fail the same way
// notify once.
void OrderListStore::setSaveProblem(const QString& problem) {
    if (saveProblem_ == problem)
        return;
    saveProblem_ = problem;
    emit problemChanged(this->problem());
}

bool OrderListStore::save() {
    if (!mayWrite_)
        return false;
    const QString folder = QFileInfo(path_).absolutePath();
    QSaveFile file(path_);
    QString error;
    if (!QDir().mkpath(folder))
        error = QStringLiteral("не создается папка %1").arg(QDir::toNativeSeparators(folder));
    else if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else {
        const QByteArray text = orderListJson(list_.rows(), locale_);
        // A short write or a failed commit both count as failure. An uncommitted QSaveFile is
        // discarded, so the old file stays.
        if (file.write(text) != text.size() || !file.commit())
            error = file.errorString();
    }
    if (!error.isEmpty()) {
        setSaveProblem(QStringLiteral("Список заказа не сохранен в %1: %2")
                           .arg(QDir::toNativeSeparators(path_), error));
        return false;
    }
    // After a successful save this clears an earlier problem, signalling only if one was set.
    setSaveProblem({});
    return true;
}

} // namespace talir::orders
