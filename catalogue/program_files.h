// Where the program's own files are: the data files and the lookup libraries
// shipped with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jqx {

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableFolder();

// The places a data file is looked for, in order: the current folder, the
// executable's folder, the installed data folder (../share/jqx-zp-cfg from
// the executable, so an installed tree works from any prefix).
std::vector<std::string> DataFileCandidates(const std::string& name);

// The places a library shipped with the program is looked for, in order:
// the executable's folder (a build tree), the program's private library
// folder of an installed tree.
std::vector<std::string> LibraryCandidates(const std::string& name);

// The first candidate that exists; empty when none does.
std::string FindDataFile(const std::string& name);

bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace jqx
