/*
 * Keeps a per-thread pointer to the format state in use. Each scope remembers the pointer it
 * replaced, so nested scopes must end in reverse order.
 */
#include "model/format_state.h"

namespace jqx {
namespace {

thread_local FileFormatState tDefaultState;
thread_local FileFormatState* tCurrent = nullptr;

}  // namespace

FileFormatState& FileFormat() {
  if (tCurrent) return *tCurrent;
  // Reset at each call, so nothing written outside a scope carries over to the next call.
  tDefaultState = FileFormatState{};
  return tDefaultState;
}

FileFormatScope::FileFormatScope(FileFormatState& state) : previous_(tCurrent) {
  tCurrent = &state;
}

FileFormatScope::~FileFormatScope() {
  tCurrent = previous_;
}

bool LoadingVersion1File() {
  return FileFormat().loadedVersion == kVersion1Text;
}

}  // namespace jqx
