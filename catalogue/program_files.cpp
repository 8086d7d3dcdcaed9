/*
 * Builds ordered lists of paths for files shipped with the program and reads binary files. The
 * executable's folder, taken from /proc, anchors the lists; when it is unknown, data files are
 * looked for only under the given name and libraries nowhere.
 */
#include "catalogue/program_files.h"

#include <unistd.h>

#include <climits>

#include "model/file_io.h"

namespace jqx {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string executable(path, static_cast<std::size_t>(length));
  return executable.substr(0, executable.rfind('/'));
}

std::vector<std::string> DataFileCandidates(const std::string& name) {
  std::vector<std::string> candidates = {name};
  if (const std::string folder = ExecutableFolder(); !folder.empty()) {
    candidates.push_back(folder + "/" + name);
    candidates.push_back(folder + "/" + JQX_DATA_DIR + "/" + name);
  }
  return candidates;
}

std::vector<std::string> LibraryCandidates(const std::string& name) {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  return {folder + "/" + name, folder + "/" + JQX_PRIVATE_LIBRARY_DIR + "/" + name};
}

std::string FindDataFile(const std::string& name) {
  for (const std::string& candidate : DataFileCandidates(name)) {
    // Asks for read permission, so an unreadable file is passed over in favour of a later
    // candidate.
    if (access(candidate.c_str(), R_OK) == 0) return candidate;
  }
  return {};
}

bool ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::string text;
  if (!ReadWholeFile(path, text, nullptr)) return false;
  bytes.assign(text.begin(), text.end());
  return true;
}

}  // namespace jqx
