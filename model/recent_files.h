// The recent-file list: the last few configuration files opened or saved
// here, newest first. It lives in a small file of its own holding the paths
// as raw bytes, each ended by a NUL: a Linux path may hold any byte but NUL
// and need not be valid UTF-8, and such a path must open again as it was.
// Reading stops after the entries kept, so a damaged or huge file costs
// no time at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace jqx {

class RecentFileList {
 public:
  static constexpr std::size_t kKept = 4;

  // The list kept in the file at store; empty when there is none yet.
  explicit RecentFileList(std::string store);

  const std::vector<std::string>& Files() const { return files_; }
  // Why the list could not be read (it then starts empty); empty when it
  // was read or there was none.
  const std::string& ReadProblem() const { return readProblem_; }
  // Puts path first (once); false with the cause in error when the list
  // could not be written (it is still changed for this session).
  bool Note(const std::string& path, std::string* error);
  // Takes path out of the list; false with the cause when it could not be
  // written.
  bool Forget(const std::string& path, std::string* error);

 private:
  void Read();
  bool Write(std::string* error) const;

  std::string store_;
  std::vector<std::string> files_;
  std::string readProblem_;
};

}  // namespace jqx
