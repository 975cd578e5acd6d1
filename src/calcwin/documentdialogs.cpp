/*
 * Builds the default pair of document dialogs and keeps one process-wide copy that
 * documentDialogs() hands out by reference, so either function in it can be replaced. The save
 * function remembers the last folder across calls, and the print function opens a modal preview
 * whose paint callback draws each page.
 */
#include "documentdialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace talir::calcwin {

DocumentDialogs standardDocumentDialogs() {
    DocumentDialogs dialogs;
    dialogs.saveFileName = [](QWidget* parent, const QString& caption, const QString& proposedName,
                              const QStringList& filters, QString* selectedFilter) {
        // Static inside the lambda, so every call shares it: it starts at the documents folder and
        // moves to the folder of each non-empty choice, which means a cancel leaves it as it was.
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
        // Not on the stack: the window it belongs to may be closed while
        // the document is painted, and it takes its dialogs with it.
        const QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(&printer, parent);
        QObject::connect(dialog.data(), &QPrintPreviewDialog::paintRequested, dialog.data(),
                         [&paint](QPrinter* target) { paint(*target); });
        dialog->exec();
        // If the parent window destroyed the dialog during exec, data() is null and this delete
        // does nothing.
        delete dialog.data();
    };
    return dialogs;
}

DocumentDialogs& documentDialogs() {
    static DocumentDialogs dialogs = standardDocumentDialogs();
    return dialogs;
}

} // namespace talir::calcwin
