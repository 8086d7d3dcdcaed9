/*
 * Decides which of two memory grids is read on each tick and what a reply, edit, load or send does
 * to them. Tick produces a request, the caller exchanges it, and Placed takes the outcome. Each
 * grid's refreshing flag links these steps: editing or loading clears it for the output, and Sent
 * sets it again.
 */
#include "link/memory_monitor.h"

namespace jqx {

MemoryMonitor::MemoryMonitor()
    : sides_{Side{MemoryGrid(Area::kInput)}, Side{MemoryGrid(Area::kOutput)}} {}

void MemoryMonitor::Restart() {
  for (Side& side : sides_) {
    side.grid.Clear();
    side.refreshing = true;
  }
  turn_ = 0;
}

void MemoryMonitor::ToggleRefresh(Area area) {
  Side& side = SideOf(area);
  side.refreshing = !side.refreshing;
}

// The grids take turns, so each is read at most every other tick.
std::optional<MemoryMonitor::Read> MemoryMonitor::Tick(int inputTopRow, int outputTopRow) {
  const Side& side = sides_[turn_];
  const int topRow = turn_ == 0 ? inputTopRow : outputTopRow;
  // Passed on before the pause test, so a paused grid does not keep the other from its turn.
  turn_ ^= 1;
  if (!side.refreshing) return std::nullopt;
  return Read{side.grid.GridArea(), side.grid.ReadRequest(topRow)};
}

MemoryMonitor::Outcome MemoryMonitor::Placed(Area area, bool exchanged, const Bytes& reply) {
  Side& side = SideOf(area);
  // Tested before placing, so a reply requested before an edit or load cannot overwrite it. A
  // failed exchange is reported even for a paused grid.
  if (exchanged && !side.refreshing) return Outcome::kDropped;
  if (!exchanged || !side.grid.PlaceReply(reply)) return Outcome::kFailed;
  return Outcome::kShown;
}

bool MemoryMonitor::BeginEdit(int row, int column) {
  Side& output = SideOf(Area::kOutput);
  if (!output.grid.Editable(row, column)) return false;
  output.refreshing = false;
  return true;
}

bool MemoryMonitor::CommitEdit(int row, int column, const std::string& text) {
  return SideOf(Area::kOutput).grid.CommitEdit(row, column, text);
}

void MemoryMonitor::Load(const std::string& text) {
  Side& output = SideOf(Area::kOutput);
  output.refreshing = false;
  output.grid.LoadText(text);
}

MemoryGrid::Block MemoryMonitor::SendBlock(int outputTopRow) const {
  return SideOf(Area::kOutput).grid.SendBlock(outputTopRow);
}

void MemoryMonitor::Sent() {
  SideOf(Area::kOutput).refreshing = true;
}

}  // namespace jqx
