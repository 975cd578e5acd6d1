// Not a test: Qt's own dialogs and menus as a Russian user meets them, each
// shown over the tool's windows and saved as a screenshot of the display:
//   russian_shots DIR
// Run under LC_ALL=ru_RU.UTF-8 on an X server (Xvfb) with a window manager:
// the file dialog, the overwrite question, the print preview, the print
// dialog and a text box's edit menu.

#include "app/application.h"
#include "calcwin/windowregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
}

void shoot(const QDir& dir, const char* name) {
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir.filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never the user's own list
    const QDir dir(QCoreApplication::arguments().value(1, QStringLiteral(".")));
    QDir().mkpath(dir.path());
    talir::app::startTool();
    auto& registry = talir::calcwin::registry();
    registry.show(QStringLiteral("PTD5"));
    QWidget* window = registry.window(QStringLiteral("PTD5"));
    settle();

    // The file dialog, as "Сохранить…" opens it (Qt's own, not the desktop's).
    const QString existing = dir.filePath(QStringLiteral("Заказ.xlsx"));
    QFile(existing).open(QIODevice::WriteOnly);
    QFileDialog files(window, QStringLiteral("Сохранить заказ"), dir.path(),
                      QStringLiteral("Книга Excel (*.xlsx);;Таблица CSV (*.csv)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    QTimer::singleShot(1000, [&] {
        shoot(dir, "1-file-dialog.png");
        // Saving over a file that is there: the question.
        if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(existing).fileName());
        QTimer::singleShot(0, &files, [&files] { QMetaObject::invokeMethod(&files, "accept"); });
        QTimer::singleShot(2500, [&] {
            shoot(dir, "2-overwrite.png");
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                box && box != &files)
                box->reject();
            QTimer::singleShot(0, &files, [&files] { files.reject(); });
        });
    });
    files.exec();

    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, window);
    preview.resize(900, 650);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [](QPrinter* target) {
        QPainter painter(target);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
        painter.drawText(painter.viewport(), Qt::AlignCenter, QStringLiteral("Заказ"));
    });
    QTimer::singleShot(1000, [&] {
        shoot(dir, "3-print-preview.png");
        preview.reject();
    });
    preview.exec();

    QPrintDialog print(&printer, window);
    QTimer::singleShot(1000, [&] {
        shoot(dir, "4-print-dialog.png");
        print.reject();
    });
    print.exec();

    // The edit menu of a text box of the calculation window.
    auto* text = window->findChild<QLineEdit*>(QStringLiteral("txtA"));
    text->setText(QStringLiteral("2500"));
    text->selectAll();
    QMenu* menu = text->createStandardContextMenu();
    menu->popup(text->mapToGlobal(QPoint(10, 10)));
    shoot(dir, "5-edit-menu.png");
    menu->close();
    return 0;
}
