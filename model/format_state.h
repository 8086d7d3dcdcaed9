// Which file layout a configuration is saved in. 0: nothing special
// (version 2); 1: a version-1 file was loaded, so it is saved again as
// version 1; 2: a command was switched to advanced configuration (version 2).
// Each product keeps its own; while it is saved or loaded, its state is the
// one the file code on that thread sees.
#pragma once

#include <string>

namespace jqx {

inline constexpr const char* kVersion1Text = "1.0.0.0";
inline constexpr const char* kVersion2Text = "2.0.0.0";

struct FileFormatState {
  int flag = 0;
  // The header version of the file being (or last) loaded.
  std::string loadedVersion;
};

// The state of the save or load under way on this thread; outside of one, a
// default state.
FileFormatState& FileFormat();

// Makes state the one FileFormat() returns on this thread for its lifetime.
class FileFormatScope {
 public:
  explicit FileFormatScope(FileFormatState& state);
  ~FileFormatScope();
  FileFormatScope(const FileFormatScope&) = delete;
  FileFormatScope& operator=(const FileFormatScope&) = delete;

 private:
  FileFormatState* previous_;
};

bool LoadingVersion1File();

}  // namespace jqx
