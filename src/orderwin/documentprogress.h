#pragma once

#include "drawings/documentpages.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

class QPrinter;
class QProgressDialog;
class QWidget;

namespace talir::app {

// The progress of long work (saving thousands of pages, printing them,
// reading a building's list of openings): a window-modal progress dialog with Cancel over `parent`,
// shown once the work looks like lasting more than a second. Between pages the window's events are
// handled, so it is repainted and Cancel is heard; a cancelled document stops at the next page.
class DocumentProgress {
public:
    DocumentProgress(QWidget* parent, const QString& label);
    ~DocumentProgress();
    DocumentProgress(const DocumentProgress&) = delete;
    DocumentProgress& operator=(const DocumentProgress&) = delete;

    // The callback for the document's painter, or for other work counted
    // in steps (`total` 0: of unknown length).
    drawings::Progress callback();
    bool cancelled() const { return cancelled_; }

private:
    bool report(int done, int total);

    QPointer<QProgressDialog> dialog_;
    QElapsedTimer sinceEvents_;
    bool cancelled_ = false;
};

// Paints a document onto a printer by `paint` (which returns its pages, 0
// when it stopped). A printer that writes a PDF file writes it whole or not
// at all: the pages go to a file beside it that takes its name only once
// every page is there, so a cancelled or interrupted printing leaves no
// half a document. Returns what `paint` returned.
int printWhole(QPrinter& printer, const std::function<int()>& paint);

} // namespace talir::app
