#pragma once

// The pages of a document a customer receives (the order list, the order
// sheets): A4 portrait pages laid out once in page units and painted the
// same onto a PDF writer, a printer and its preview. Every page carries the
// title block (the maker's logo, the document's title, the project header,
// the date) and its number "Лист N из M", counted over the whole document.
//
// A document is laid out twice by the same code: once only to count its
// pages, then to paint them knowing how many there are. Text is broken into
// lines here, never by the device, so every device gets the same pages.

#include "orders/projectheader.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace talir::drawings {

// A4 portrait in page units (quarter millimetres).
inline constexpr double kDocumentUnitMm = 0.25;
inline constexpr double kA4Width = 210 / kDocumentUnitMm;
inline constexpr double kA4Height = 297 / kDocumentUnitMm;

constexpr double mm(double millimetres) {
    return millimetres / kDocumentUnitMm;
}

// What the title block of every page says.
struct DocumentTitle {
    QString title; // "ЗАКАЗ", "ЛИСТ ЗАКАЗА"
    orders::ProjectHeader project;
    QDate date; // today; the project's own date text, where it has one, wins
};

// Called after each page painted with the pages done and the whole count;
// returning false stops the painting (the document is then incomplete).
using Progress = std::function<bool(int done, int total)>;

// The font of the documents, `millimetres` high.
QFont documentFont(double millimetres, bool bold = false);

// The lines of `text` that each fit `width` page units in `font`: broken
// between words, a word wider than the width broken where it must; the
// text's own line breaks kept. Never empty.
QStringList wrapText(const QString& text, const QFont& font, double width);

struct TableColumn {
    QString header;
    double share = 1; // of the width left once every header's longest word fits
    bool number = false;
    // The same texts on many pages (captions, units): painted with the
    // table's lines as one piece that a PDF stores once.
    bool repeats = false;
};

// A table that runs over as many pages as it needs, its header repeated on
// each; a row taller than a page goes on over the next.
struct PageTable {
    std::vector<TableColumn> columns;
    std::vector<QStringList> rows;
    double textMm = 2.8;
    double headerMm = 2.6;
};

// The fonts of a document with the widths of the texts measured in them,
// kept over both layouts: a list of thousands of sheets writes the same
// captions again and again.
class DocumentFonts;
struct MeasuredFont;

class DocumentDevice;

class DocumentPages {
public:
    // Without a painter the pages are only counted. `device` is what the
    // painter paints on. `fonts` may come from the layout that counted the
    // pages.
    DocumentPages(QPainter* painter, DocumentDevice* device, const DocumentTitle& title, int total,
                  const Progress& progress, std::shared_ptr<DocumentFonts> fonts = {});
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    const std::shared_ptr<DocumentFonts>& fonts() const { return fonts_; }

    // The next page, with its title block and number.
    void newPage();
    // Ends the last page (reports it to the progress).
    void finish();

    void paragraph(const QString& text, double millimetres, bool bold = false);
    // A caption kept with at least `keep` page units of what follows it.
    void heading(const QString& text, double keep = mm(20));
    void table(const PageTable& table);
    void rule();
    void space(double units);

    // What is left of the page's text area below what was laid out.
    QRectF rest() const;
    // A page of its own for what needs `height` units, unless it fits here.
    void keep(double height);

    QPainter* painter() const { return painter_; }
    int pages() const { return page_; }
    bool cancelled() const { return cancelled_; }

private:
    void paintFrame();
    MeasuredFont& measuredFont(double millimetres, bool bold = false);
    void line(const QString& text, MeasuredFont& measured, double x, double width,
              Qt::Alignment align);
    std::vector<double> columnWidths(const PageTable& table, MeasuredFont& header);
    void tableRow(const std::vector<QStringList>& cells, const std::vector<double>& widths,
                  const PageTable& table, MeasuredFont& measured, bool header, int from, int count);
    // The rows laid out on this page, painted when the page is full or the
    // table ends: first the lines and what repeats, then the rest.
    struct PendingRow;
    void paintRows();
    void paintRow(const PendingRow& row, bool repeating);
    void beginForm(const QPointF& origin);
    void endForm();

    std::vector<PendingRow> rows_;
    QPainter* painter_;
    DocumentDevice* device_;
    std::shared_ptr<DocumentFonts> fonts_;
    DocumentTitle title_;
    QStringList headerLines_;
    int total_;
    Progress progress_;
    int page_ = 0;
    bool cancelled_ = false;
    double top_ = 0;
    double y_ = 0;
    double bottom_ = 0;
};

// Lays the document out with `content` and paints it onto `device` (a
// printer, a preview), the A4 page fitted into the device's page. Returns
// the number of pages painted; 0 when the device cannot be painted or the
// progress stopped the painting.
int paintDocument(QPagedPaintDevice& device, const DocumentTitle& title,
                  const std::function<void(DocumentPages&)>& content,
                  const Progress& progress = {});

// The same as an A4 PDF file, written whole or not at all. False with
// `error` set when it cannot be written or was stopped.
bool writeDocumentPdf(const QString& path, const DocumentTitle& title,
                      const std::function<void(DocumentPages&)>& content, QString& error,
                      const Progress& progress = {});

} // namespace talir::drawings
