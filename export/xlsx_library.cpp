/*
 * Resolves the few libxlsxwriter functions the export calls into a table of pointers at run time.
 * LoadXlsxLibrary opens the library once through OpenXlsxLibrary and then hands out the same
 * table. The table counts only when each function was found; otherwise the handle is closed and
 * the caller gets the cause.
 */
#include "export/xlsx_library.h"

#include <dlfcn.h>

namespace jqx {
namespace {

template <typename Function>
void Find(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  // Keeps the first missing name; later ones do not replace it.
  if (!function && error.empty()) error = std::string("the spreadsheet library has no ") + name;
}

}  // namespace

bool OpenXlsxLibrary(const char* file, XlsxLibrary& library, std::string* error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = std::string("cannot load the spreadsheet library: ") + dlerror();
    return false;
  }
  std::string missing;
  Find(handle, "workbook_new", library.workbook_new, missing);
  Find(handle, "workbook_close", library.workbook_close, missing);
  Find(handle, "workbook_add_worksheet", library.workbook_add_worksheet, missing);
  Find(handle, "worksheet_set_column", library.worksheet_set_column, missing);
  Find(handle, "worksheet_write_string", library.worksheet_write_string, missing);
  Find(handle, "worksheet_write_number", library.worksheet_write_number, missing);
  Find(handle, "lxw_strerror", library.lxw_strerror, missing);
  if (missing.empty()) return true;  // loaded for the rest of the run, as a linked one would be
  // Pointers already found are invalid once the handle is closed, so library must not be used
  // after false.
  dlclose(handle);
  if (error) *error = missing;
  return false;
}

const XlsxLibrary* LoadXlsxLibrary(std::string* error) {
  static XlsxLibrary library;
  static std::string failure;
  // The static runs the load once, even with several threads. A failure is kept as well: later
  // calls report the same cause without trying again.
  static const bool loaded = OpenXlsxLibrary(JQX_XLSXWRITER_SONAME, library, &failure);
  if (!loaded && error) *error = failure;
  return loaded ? &library : nullptr;
}

}  // namespace jqx
