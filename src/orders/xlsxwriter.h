#pragma once

#include "columns.h"
#include "writer.h"

#include <QString>

#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace talir::orders {

// A workbook with the sheets "Проемы" (one row per opening) and "Заказ"
// (the order and its totals): numbers stored as numbers, a bold frozen
// header row, columns as wide as their texts. The openings of a project
// with a header have a sheet "Проект" before them, a caption and a value a
// row, so that the openings' sheet stays a plain table to sort and filter. libxlsxwriter keeps the
// rows until the workbook is closed; it is written to a temporary file beside the target and
// renamed over it only when complete.
class XlsxWriter : public OrderWriter {
public:
    struct Library; // libxlsxwriter's functions, loaded on the first workbook

    explicit XlsxWriter(const WriterSettings& settings);
    ~XlsxWriter() override;
    bool open() override;
    bool write(const OpeningRow& row) override;
    bool finish(const Order& order) override;

private:
    struct Sheet {
        lxw_worksheet* sheet = nullptr;
        const std::vector<Column>* columns = nullptr;
        std::vector<double> widths;
        unsigned row = 0;
    };
    bool writeRow(Sheet& sheet, const std::vector<CellValue>& cells, lxw_format* textFormat);
    bool writeHeader(Sheet& sheet);
    bool writeProject();
    lxw_format* numberFormat(CellKind kind) const;
    bool failed(int error, int errnum);
    bool copyInto(); // the finished book into the device or pipe named
    QString failure(const QString& reason) const;
    void discard();

    WriterSettings settings_;
    const Library* lxw_ = nullptr;
    QString temporaryPath_;
    bool straight_ = false; // the target is a device or a pipe: the book is copied into it
    lxw_workbook* workbook_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* count_ = nullptr;
    lxw_format* millimetres_ = nullptr;
    lxw_format* figure_ = nullptr;
    lxw_format* wrap_ = nullptr;
    lxw_format* date_ = nullptr;
    Sheet openings_;
    Sheet order_;
};

} // namespace talir::orders
