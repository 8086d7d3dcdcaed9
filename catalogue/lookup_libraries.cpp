/*
 * Finds, checks and opens two shared libraries and passes integer codes to one text function in
 * each. Load must run before the lookups give text; until then Call returns an empty string. A
 * library that failed to open is tried again at the next Load, while one already open is left as
 * it is.
 */
#include "catalogue/lookup_libraries.h"

#include <dlfcn.h>
#include <unistd.h>

#include "catalogue/elf_check.h"
#include "catalogue/program_files.h"

namespace jqx {

LookupLibraries::~LookupLibraries() {
  for (Library* library : {&units_, &manufacturers_}) {
    if (library->handle) dlclose(library->handle);
  }
}

bool LookupLibraries::Open(const char* name, const char* symbol, Library& library,
                           std::string* error) {
  if (library.lookup) return true;
  std::string path;
  for (const std::string& candidate : LibraryCandidates(name)) {
    // The first candidate that exists is the one used. If it turns out damaged, the error names it
    // and the later folder is not tried.
    if (access(candidate.c_str(), F_OK) == 0) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    if (error) *error = std::string("cannot load ") + name + ": not found beside the program";
    return false;
  }
  // The loader maps the file as it is; a damaged file would crash it.
  if (std::string why; !ElfFileComplete(path, &why)) {
    if (error) *error = "the library " + path + " is damaged (" + why + "); reinstall the program";
    return false;
  }
  // RTLD_NOW resolves the library's undefined functions here, so a missing one is reported as a
  // load error instead of ending the program at the first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
  // Stored only once both steps have succeeded, so a set lookup pointer implies an open handle for
  // the destructor to close.
  library = {handle, lookup};
  return true;
}

// Each library loads on its own: one missing leaves the other usable.
bool LookupLibraries::Load(std::string* error) {
  std::string unitError;
  std::string manufacturerError;
  const bool units = Open(kUnitLibrary, "GetEngineerUnitCodeStr", units_, &unitError);
  const bool manufacturers =
      Open(kManufacturerLibrary, "GetHartCommanyNameByIndex", manufacturers_, &manufacturerError);
  // The separator is added only when both libraries failed; with one failure the other text is
  // empty and the cause stands alone.
  if (error) {
    *error = unitError + (units || manufacturers ? "" : "; ") + manufacturerError;
  }
  return units && manufacturers;
}

std::string LookupLibraries::Call(const Library& library, int code) {
  if (!library.lookup) return {};
  const char* text = library.lookup(code);
  return text ? std::string(text) : std::string();
}

std::string LookupLibraries::UnitText(int code) const {
  return Call(units_, code);
}

std::string LookupLibraries::ManufacturerName(int id) const {
  return Call(manufacturers_, id);
}

// Built at the first call and destroyed at normal program exit, which closes the libraries.
LookupLibraries& TheLookupLibraries() {
  static LookupLibraries libraries;
  return libraries;
}

}  // namespace jqx
