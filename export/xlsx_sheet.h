// One worksheet of a libxlsxwriter workbook seen as a sheet of the export;
// it remembers the first failed write.
#pragma once

#include <string>

#include "export/xlsx_library.h"
#include "model/sheet_export.h"

namespace jqx {

class XlsxSheet : public ISheet {
 public:
  // Adds the worksheet with all columns of the given width.
  XlsxSheet(const XlsxLibrary& library, lxw_workbook* workbook, const char* name,
            double columnWidth);

  void WriteText(int row, int column, const std::string& text) override;
  void WriteNumber(int row, int column, double value) override;
  const std::string& FirstError() const { return error_; }

 private:
  void Check(lxw_error result, int row, int column);

  const XlsxLibrary& library_;
  lxw_worksheet* sheet_;
  std::string name_;
  std::string error_;
};

}  // namespace jqx
