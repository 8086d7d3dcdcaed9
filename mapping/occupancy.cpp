/*
 * Counts how often each byte of the send and receive areas is used. MarkMemory adds one command to
 * both maps, so marking command after command into the same pair builds up the whole picture, and
 * StateOf then reads a cell's state from its counter and position. Marks only add up; a new count
 * needs new maps.
 */
#include "mapping/occupancy.h"

#include <algorithm>

#include "mapping/auto_map.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"

namespace jqx {
namespace {

constexpr long long kLastSendStart = 5999;

long long IntAt(const CVelaCommand& command, int position) {
  // A missing position reads as 0 here, where GetItem would give the last item's value.
  return position < command.GetItemCount() ? ItemInt(command.GetItem(position)) : 0;
}

void MarkSend(const CVelaCommand& command, OccupancyMap& send) {
  const long long start = IntAt(command, kPosSendAddress);
  const long long length = IntAt(command, kPosSendBytes);
  // A start outside 3000 to 5999 puts the whole length outside and leaves cells and extent alone.
  // Starts from 5000 to 5999 pass on to Mark, which finds no cell for them, but they still grow
  // the extent.
  if (start < kSendAreaStart || start > kLastSendStart) {
    send.outside += std::max(0LL, length);
    return;
  }
  const long long index = start - kSendAreaStart;
  send.Mark(index, length);
  send.GrowExtent(index + length);
}

// Every entry of an advanced command grows the extent, whatever its place
// in the list, so the map shows every byte the download check counts.
void MarkReceive(const CVelaCommand& command, OccupancyMap& receive) {
  if (command.IsAdvanced()) {
    const int count = command.ByteEntryCount();
    for (int k = 0; k < count; ++k) {
      const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
      const long long address = ToInt(entry.Address());
      const long long length = ToInt(entry.Length());
      receive.Mark(address, length);
      receive.GrowExtent(address + length);
    }
  } else {
    // A basic start beyond the map is pulled back to the last cell: start 5000 with length 4 marks
    // cell 1999 and counts 3 bytes outside. Entries of an advanced command are not pulled back.
    const long long index = std::min<long long>(IntAt(command, kPosReceiveAddress), kMapCells - 1);
    const long long length = IntAt(command, kPosReceiveBytes);
    receive.Mark(index, length);
    receive.GrowExtent(index + length);
  }
}

}  // namespace

void OccupancyMap::Mark(long long index, long long length) {
  if (length <= 0) return;
  const long long first = std::max(index, 0LL);
  const long long last = std::min(index + length, static_cast<long long>(kMapCells));
  // Index -2 with length 5 covers cells 0 to 2 and adds 2 here. For a range wholly off the map
  // last - first is not positive, so the full length is added.
  outside += length - std::max(0LL, last - first);
  for (long long i = first; i < last; ++i) {
    std::uint8_t& cell = cells[static_cast<std::size_t>(i)];
    // Stopping at 2 keeps the 8-bit counter from wrapping back to unused.
    if (cell < 2) ++cell;
  }
}

void OccupancyMap::GrowExtent(long long end) {
  // The current extent is the lower bound, so it never shrinks; the upper bound of 4000 makes the
  // value fit an int.
  extent = static_cast<int>(std::clamp<long long>(end, extent, kMapCells * 2LL));
}

bool OccupancyMap::HasConflict() const {
  return std::any_of(cells.begin(), cells.end(), [](std::uint8_t c) { return c >= 2; });
}

// A byte used twice is a conflict wherever it lies, as the download check
// counts it; one used once beyond the valid part is exceeded.
CellState StateOf(const OccupancyMap& map, int index, int validCells) {
  const std::uint8_t count = map.cells[static_cast<std::size_t>(index)];
  if (count == 0) return CellState::kUnused;
  if (count > 1) return CellState::kConflict;
  return index >= validCells ? CellState::kExceeded : CellState::kValid;
}

std::optional<MemoryRanges> GetMemoryRanges(const CVelaCommand& command) {
  // All four positions must exist, or clamped access would read other items.
  if (command.GetItemCount() <= kPosReceiveBytes) return std::nullopt;
  const auto at = [&command](int position) -> long long { return command.GetItemInt(position); };
  return MemoryRanges{at(kPosSendAddress), at(kPosSendAddress) + at(kPosSendBytes),
                      at(kPosReceiveAddress), at(kPosReceiveAddress) + at(kPosReceiveBytes)};
}

void MarkMemory(const CVelaCommand& command, OccupancyMap& send, OccupancyMap& receive) {
  MarkSend(command, send);
  MarkReceive(command, receive);
}

int CheckConflicts(const CHartbus& bus) {
  OccupancyMap send;
  OccupancyMap receive;
  for (const CVelaNode* node : bus.CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) MarkMemory(*command, send, receive);
  }
  // Exceeded bytes alone do not count here; the result is 0 without a doubly used cell.
  return send.HasConflict() || receive.HasConflict() ? 1 : 0;
}

}  // namespace jqx
