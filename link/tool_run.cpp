/*
 * Moves two flags so that repeating Fail or End yields true only once, and Opened after End leaves
 * the tool stopped.
 */
#include "link/tool_run.h"

#include <utility>

namespace jqx {

void ToolRun::Start() {
  started_ = true;
  running_ = false;
}

void ToolRun::Opened() {
  running_ = started_;
}

void ToolRun::Refused() {
  started_ = false;
  running_ = false;
}

bool ToolRun::Fail() {
  return std::exchange(running_, false);
}

bool ToolRun::End() {
  running_ = false;
  return std::exchange(started_, false);
}

}  // namespace jqx
