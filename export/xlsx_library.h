// libxlsxwriter, loaded when the first workbook is written: the program
// and the command-line tool start without it (and the encryption library
// it brings along), which spares every start its symbol binding.
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace jqx {

struct XlsxLibrary {
  decltype(&::workbook_new) workbook_new;
  decltype(&::workbook_close) workbook_close;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::worksheet_set_column) worksheet_set_column;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::lxw_strerror) lxw_strerror;
};

// The library as the program uses it, loaded on the first call and kept;
// null with the cause in error when it cannot be loaded.
const XlsxLibrary* LoadXlsxLibrary(std::string* error);
// Loads the library from file into library; false with the cause in error
// when it cannot be loaded or lacks a function.
bool OpenXlsxLibrary(const char* file, XlsxLibrary& library, std::string* error);

}  // namespace jqx
