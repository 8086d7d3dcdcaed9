// Which file layout Save writes. 0: nothing special (version 2); 1: a
// version-1 file was loaded, so it is saved again as version 1; 2: a command
// was switched to advanced configuration (version 2).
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

FileFormatState& FileFormat();
void ResetFileFormat();

// The user switched a command to "Advanced": the version-2 layout is needed.
void NoteAdvancedChosen();

bool LoadingVersion1File();

}  // namespace jqx
