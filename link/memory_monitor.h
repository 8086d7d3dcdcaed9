// The memory monitor's state without its window: the two grids, which one
// the next tick reads (they take turns), which are paused, and what a
// reply, an edit, a load or a send does to them. The window asks Tick()
// what to read on each timer tick, runs the read on its link session and
// hands the reply back to Placed().
#pragma once

#include <array>
#include <optional>
#include <string>

#include "link/memory_grid.h"

namespace jqx {

class MemoryMonitor {
 public:
  using Area = MemoryGrid::Area;

  MemoryMonitor();

  const MemoryGrid& Grid(Area area) const { return SideOf(area).grid; }
  // The grid refreshes on its turns ("Stop" pauses it, "Go on" resumes).
  bool Refreshing(Area area) const { return SideOf(area).refreshing; }

  // A start: both grids empty and refreshing, the input's turn first.
  void Restart();
  void ToggleRefresh(Area area);

  // One timer tick: the read for the grid whose turn it is, from its top
  // row in view, or none when that grid is paused. The turn passes either way.
  struct Read {
    Area area;
    Bytes request;
  };
  std::optional<Read> Tick(int inputTopRow, int outputTopRow);

  // What a read's reply did.
  enum class Outcome {
    kShown,    // placed in its grid
    kDropped,  // its grid was paused while the read was under way
    kFailed,   // no exchange, or no read-memory reply: the monitor stops
  };
  Outcome Placed(Area area, bool exchanged, const Bytes& reply);

  // What the engineer types or loads into the output grid stays until Send:
  // the output's refresh pauses from the click on an editable cell (true)
  // and from a load.
  bool BeginEdit(int row, int column);
  // A typed value for the cell; true when it changed the grid.
  bool CommitEdit(int row, int column, const std::string& text);
  void Load(const std::string& text);

  MemoryGrid::Block SendBlock(int outputTopRow) const;
  // A send went out: the output refreshes again.
  void Sent();

 private:
  struct Side {
    MemoryGrid grid;
    bool refreshing = true;
  };
  Side& SideOf(Area area) { return sides_[area == Area::kInput ? 0 : 1]; }
  const Side& SideOf(Area area) const { return sides_[area == Area::kInput ? 0 : 1]; }

  std::array<Side, 2> sides_;
  std::size_t turn_ = 0;
};

}  // namespace jqx
