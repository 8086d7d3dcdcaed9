/*
 * Opens two shared libraries at run time and turns numeric codes into text through one function
 * from each. Load opens the unit library first, then the manufacturer library, and stops at the
 * first failure. Lookups give empty text until their library is loaded.
 */
#include "diagnostics/lookup_libraries.h"

#include <dlfcn.h>

#include "diagnostics/program_files.h"

namespace jqx {

LookupLibraries::~LookupLibraries() {
  for (Library* library : {&units_, &manufacturers_}) {
    if (library->handle) dlclose(library->handle);
  }
}

bool LookupLibraries::Open(const char* name, const char* symbol, Library& library,
                           std::string* error) {
  // Keeps a library that is already open, so Load can be repeated after a partial failure.
  if (library.lookup) return true;
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The plain name goes through the system's search path first; the program's own folder is the
    // fallback.
    const std::string besideProgram = ExecutableFolder() + "/" + name;
    handle = dlopen(besideProgram.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!handle) {
    if (error) *error = std::string("cannot load ") + name + ": " + dlerror();
    return false;
  }
  auto* lookup = reinterpret_cast<LookupFunction>(dlsym(handle, symbol));
  if (!lookup) {
    if (error) *error = std::string(name) + " has no " + symbol;
    dlclose(handle);
    return false;
  }
  library = {handle, lookup};
  return true;
}

bool LookupLibraries::Load(std::string* error) {
  return Open(kUnitLibrary, "GetEngineerUnitCodeStr", units_, error) &&
         Open(kManufacturerLibrary, "GetHartCommanyNameByIndex", manufacturers_, error);
}

std::string LookupLibraries::Call(const Library& library, int code) {
  if (!library.lookup) return {};
  const char* text = library.lookup(code);
  // A std::string must not be built from a null pointer.
  return text ? std::string(text) : std::string();
}

std::string LookupLibraries::UnitText(int code) const {
  return Call(units_, code);
}

std::string LookupLibraries::ManufacturerName(int id) const {
  return Call(manufacturers_, id);
}

LookupLibraries& TheLookupLibraries() {
  static LookupLibraries libraries;
  return libraries;
}

}  // namespace jqx
