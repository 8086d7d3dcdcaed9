// Whole-file reading and crash-safe writing.
#pragma once

#include <string>

namespace jqx {

// Reads the file into text; false with the cause in error when it cannot.
bool ReadWholeFile(const std::string& path, std::string& text, std::string* error);

// Writes data to a temporary file beside path, checking every write, syncs
// it, renames it over path and syncs the folder. A failure at any step
// leaves the previous file at path untouched; false with the cause in error.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error);

}  // namespace jqx
