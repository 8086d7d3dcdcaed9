// Which bytes of gateway memory the commands use: one counter per byte of
// the send and receive maps (0 unused, 1 used once, 2 used more than once).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace jqx {

class CHartbus;
class CVelaCommand;

inline constexpr int kMapCells = 2000;
inline constexpr int kSendValidCells = 1000;     // addresses 3000 to 3999
inline constexpr int kReceiveValidCells = 1600;  // addresses 0 to 1599

enum class CellState { kUnused, kValid, kConflict, kExceeded };

struct OccupancyMap {
  std::array<std::uint8_t, kMapCells> cells{};
  // The largest end index marked so far.
  int extent = 0;
  // Bytes of ranges that fall outside the map's 2000 cells (a send start
  // below 3000 or from 5000 on, a negative receive start, or a range running
  // past the last cell). They are exceeded memory without a cell of their own.
  long long outside = 0;

  // Counts the cells index .. index + length - 1.
  void Mark(long long index, long long length);
  // extent := max(extent, end); painting never looks past the cells.
  void GrowExtent(long long end);
  bool HasConflict() const;
};

// A map cell's state; validCells is the size of the map's valid part. A
// cell used more than once is in conflict, inside the valid part or not.
CellState StateOf(const OccupancyMap& map, int index, int validCells);

struct MemoryRanges {
  long long sendStart;
  long long sendEnd;  // exclusive
  long long receiveStart;
  long long receiveEnd;  // exclusive
};

// Send start and end (item 2, item 2 + item 4) and receive start and end
// (item 6, item 6 + item 8); none when one of these items is missing.
std::optional<MemoryRanges> GetMemoryRanges(const CVelaCommand& command);

// Adds the memory a command uses: its send block, and its receive block or,
// in advanced mode, each byte entry in use.
void MarkMemory(const CVelaCommand& command, OccupancyMap& send, OccupancyMap& receive);

// Marks every command of the current node list; 1 when any byte of either
// area is used more than once.
int CheckConflicts(const CHartbus& bus);

}  // namespace jqx
