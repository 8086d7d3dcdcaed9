// The two lookup libraries shipped beside the program, loaded by name at run
// time: unit code -> unit text (libMorvane.so) and manufacturer
// identification -> company name (libSeldwyn.so).
#pragma once

#include <string>

namespace jqx {

class LookupLibraries {
 public:
  static constexpr const char* kUnitLibrary = "libMorvane.so";
  static constexpr const char* kManufacturerLibrary = "libSeldwyn.so";

  LookupLibraries() = default;
  LookupLibraries(const LookupLibraries&) = delete;
  LookupLibraries& operator=(const LookupLibraries&) = delete;
  ~LookupLibraries();

  // Loads both libraries from the program's folder or its private library
  // folder, each on its own and checked to be a complete file first. False
  // with the cause when one is missing or damaged; the other is loaded all
  // the same.
  bool Load(std::string* error);
  bool UnitsLoaded() const { return units_.lookup != nullptr; }

  // Texts are copied out of the library at once. "(null)" for unknown codes;
  // empty when the library is not loaded.
  std::string UnitText(int code) const;
  std::string ManufacturerName(int id) const;

 private:
  using LookupFunction = const char* (*)(int);
  struct Library {
    void* handle = nullptr;
    LookupFunction lookup = nullptr;
  };
  static bool Open(const char* name, const char* symbol, Library& library, std::string* error);
  static std::string Call(const Library& library, int code);

  Library units_;
  Library manufacturers_;
};

// The program's instance.
LookupLibraries& TheLookupLibraries();

}  // namespace jqx
