#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace talir::calcwin {

// The two dialogs through which a document leaves a window: the file name
// to save it under and the print dialog with its preview. Qt's own dialogs
// unless a test has put others in their place.
struct DocumentDialogs {
    // The chosen file name, empty when the user cancelled. `filters` are
    // Qt file-dialog filters; `selectedFilter` receives the one chosen.
    using SaveFileName =
        std::function<QString(QWidget* parent, const QString& caption, const QString& proposedName,
                              const QStringList& filters, QString* selectedFilter)>;
    // Shows the document painted by `paint` (called for the preview and for
    // the printing itself) and prints it if the user asks to.
    using Paint = std::function<void(QPrinter& printer)>;
    using Print =
        std::function<void(QWidget* parent, const QString& documentName, const Paint& paint)>;

    SaveFileName saveFileName;
    Print print;
};

DocumentDialogs& documentDialogs();

// Qt's file dialog and QPrintPreviewDialog, as documentDialogs() starts.
DocumentDialogs standardDocumentDialogs();

} // namespace talir::calcwin
