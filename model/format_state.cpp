#include "model/format_state.h"

namespace jqx {
namespace {
FileFormatState gFileFormat;
}  // namespace

FileFormatState& FileFormat() {
  return gFileFormat;
}
void ResetFileFormat() {
  gFileFormat = FileFormatState{};
}
void NoteAdvancedChosen() {
  gFileFormat.flag = 2;
}
bool LoadingVersion1File() {
  return gFileFormat.loadedVersion == kVersion1Text;
}

}  // namespace jqx
