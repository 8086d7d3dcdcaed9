// Whole-file reading and crash-safe writing.
#pragma once

#include <string>

namespace jqx {

// Reads the file into text; false with the cause in error when it cannot.
bool ReadWholeFile(const std::string& path, std::string& text, std::string* error);

// Creates a new, empty, uniquely named file beside target, for writers that
// need a path of their own; false with the cause in error.
bool CreateTemporaryBeside(const std::string& target, std::string& temporary, std::string* error);

// Syncs the finished temporary file, gives it the mode of the file it
// replaces, renames it over target and syncs the folder. On failure the
// temporary file is removed and target is left as it was.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& target,
                          std::string* error);

// Writes data to a temporary file beside path, checking every write, syncs
// it, renames it over path and syncs the folder. A failure at any step
// leaves the previous file at path untouched; false with the cause in error.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error);

}  // namespace jqx
