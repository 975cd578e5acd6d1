#include "documentdialogs.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace talir::calcwin {

DocumentDialogs standardDocumentDialogs() {
    DocumentDialogs dialogs;
    dialogs.saveFileName = [](QWidget* parent, const QString& caption, const QString& proposedName,
                              const QStringList& filters, QString* selectedFilter) {
        static QString lastFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString proposed =
            lastFolder.isEmpty() ? proposedName : lastFolder + QLatin1Char('/') + proposedName;
        const QString chosen = QFileDialog::getSaveFileName(
            parent, caption, proposed, filters.join(QStringLiteral(";;")), selectedFilter);
        if (!chosen.isEmpty())
            lastFolder = QFileInfo(chosen).absolutePath();
        return chosen;
    };
    dialogs.print = [](QWidget* parent, const QString& documentName,
                       const DocumentDialogs::Paint& paint) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* target) { paint(*target); });
        dialog.exec();
    };
    return dialogs;
}

DocumentDialogs& documentDialogs() {
    static DocumentDialogs dialogs = standardDocumentDialogs();
    return dialogs;
}

} // namespace talir::calcwin
