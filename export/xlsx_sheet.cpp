/*
 * Passes the export's cells on to one libxlsxwriter worksheet. Both writers turn the 1-based row
 * and column into the library's 0-based ones, so row 3, column 2 goes to (2, 1), and hand the
 * result to Check. Without a worksheet they do nothing, and the constructor's error stands.
 */
#include "export/xlsx_sheet.h"

namespace jqx {
namespace {
constexpr int kColumnsWithWidth = 32;
}

XlsxSheet::XlsxSheet(const XlsxLibrary& library, lxw_workbook* workbook, const char* name,
                     double columnWidth)
    : library_(library), sheet_(library.workbook_add_worksheet(workbook, name)), name_(name) {
  if (!sheet_) {
    error_ = std::string("cannot add the sheet ") + name;
    return;
  }
  // The last column is included, so the width covers columns 0 to 31.
  library_.worksheet_set_column(sheet_, 0, kColumnsWithWidth - 1, columnWidth, nullptr);
}

void XlsxSheet::Check(lxw_error result, int row, int column) {
  // A later failure does not replace the first, and the message names the 1-based cell.
  if (result == LXW_NO_ERROR || !error_.empty()) return;
  error_ = name_ + " row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
           library_.lxw_strerror(result);
}

void XlsxSheet::WriteText(int row, int column, const std::string& text) {
  if (!sheet_) return;
  Check(library_.worksheet_write_string(sheet_, static_cast<lxw_row_t>(row - 1),
                                        static_cast<lxw_col_t>(column - 1), text.c_str(), nullptr),
        row, column);
}

void XlsxSheet::WriteNumber(int row, int column, double value) {
  if (!sheet_) return;
  Check(library_.worksheet_write_number(sheet_, static_cast<lxw_row_t>(row - 1),
                                        static_cast<lxw_col_t>(column - 1), value, nullptr),
        row, column);
}

}  // namespace jqx
