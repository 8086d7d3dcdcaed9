#include "export/xlsx_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace jqx {
namespace {

struct Loaded {
  XlsxLibrary library{};
  std::string error;  // empty when the library is usable
};

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && error.empty()) error = std::string("the spreadsheet library has no ") + name;
  return function != nullptr;
}

Loaded Load(const char* file) {
  Loaded loaded;
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    loaded.error = std::string("cannot load the spreadsheet library: ") + dlerror();
    return loaded;
  }
  XlsxLibrary& library = loaded.library;
  std::string& error = loaded.error;
  Find(handle, "workbook_new", library.workbook_new, error);
  Find(handle, "workbook_close", library.workbook_close, error);
  Find(handle, "workbook_add_worksheet", library.workbook_add_worksheet, error);
  Find(handle, "worksheet_set_column", library.worksheet_set_column, error);
  Find(handle, "worksheet_write_string", library.worksheet_write_string, error);
  Find(handle, "worksheet_write_number", library.worksheet_write_number, error);
  Find(handle, "lxw_strerror", library.lxw_strerror, error);
  // The library stays loaded for the rest of the run, as a linked one would.
  if (!error.empty()) dlclose(handle);
  return loaded;
}

}  // namespace

const XlsxLibrary* LoadXlsxLibrary(std::string* error, const char* file) {
  static std::mutex guard;
  static std::map<std::string, Loaded> libraries;
  const std::lock_guard lock(guard);
  auto found = libraries.find(file);
  if (found == libraries.end()) found = libraries.emplace(file, Load(file)).first;
  if (found->second.error.empty()) return &found->second.library;
  if (error) *error = found->second.error;
  return nullptr;
}

}  // namespace jqx
