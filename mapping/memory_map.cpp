/*
 * Turns the send and receive settings of the current node list's commands into one flat list of
 * byte ranges with inclusive ends. The ranges are collected first, then sorted by area and start,
 * then scanned for overlaps, and the scan depends on that order. Addresses stay as configured and
 * are not cut to any map size.
 */
#include "mapping/memory_map.h"

#include <algorithm>
#include <tuple>

#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/sheet_export.h"

namespace jqx {
namespace {

long long RegisterOf(MemoryRange::Area area, long long address) {
  // Two bytes share a register, and send registers count from address 3000: send address 3005 lies
  // in register 2.
  return area == MemoryRange::Area::kSend ? (address - kSendAreaStart) / 2 : address / 2;
}

void AddRange(std::vector<MemoryRange>& ranges, MemoryRange::Area area, long long first,
              long long length, const CVelaNode& node, const CVelaCommand& command,
              std::string content) {
  // An empty range would otherwise end before it starts.
  if (length <= 0) return;
  ranges.push_back({area, first, first + length - 1, node.Identifier(), command.HartNumber(),
                    std::move(content)});
}

void AddCommand(std::vector<MemoryRange>& ranges, const CVelaNode& node,
                const CVelaCommand& command) {
  // GetItem gives the last item for a position past the end, so a shorter command would yield
  // values from the wrong item.
  if (command.GetItemCount() <= kPosReceiveBytes) return;
  AddRange(ranges, MemoryRange::Area::kSend, command.GetItemInt(kPosSendAddress),
           command.GetItemInt(kPosSendBytes), node, command, "Send data");
  if (!command.IsAdvanced()) {
    AddRange(ranges, MemoryRange::Area::kReceive, command.GetItemInt(kPosReceiveAddress),
             command.GetItemInt(kPosReceiveBytes), node, command, "Receive data");
    return;
  }
  for (int k = 0; k < command.ByteEntryCount(); ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    const int offset = ToInt(entry.Offset());
    const int length = ToInt(entry.Length());
    const std::string label = ByteEntryLabel(offset, length);
    AddRange(ranges, MemoryRange::Area::kReceive, ToInt(entry.Address()), length, node, command,
             label == kCommandStatusLabel ? label : "Response bytes " + label);
  }
}

// In sorted order a range overlaps an earlier one exactly when it starts at
// or before the furthest end seen so far in its area.
void MarkOverlaps(std::vector<MemoryRange>& ranges) {
  // With 0-9, 2-3 and 5-6, the third misses the second but meets 0-9, which is still the furthest,
  // so all three are marked.
  std::size_t furthest = 0;
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    if (ranges[i].area != ranges[furthest].area) {
      furthest = i;
      continue;
    }
    if (ranges[i].first <= ranges[furthest].last)
      ranges[i].overlaps = ranges[furthest].overlaps = true;
    if (ranges[i].last > ranges[furthest].last) furthest = i;
  }
}

}  // namespace

long long MemoryRange::FirstRegister() const {
  return RegisterOf(area, first);
}

long long MemoryRange::RegisterCount() const {
  // Counts registers touched, not bytes halved: bytes 1 to 2 lie in registers 0 and 1, giving 2.
  return RegisterOf(area, last) - RegisterOf(area, first) + 1;
}

std::vector<MemoryRange> ListMemoryRanges(const CHartbus& bus) {
  std::vector<MemoryRange> ranges;
  for (const CVelaNode* node : bus.CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) AddCommand(ranges, *node, *command);
  }
  // Being stable, the sort leaves ranges with the same start in node and command order.
  std::stable_sort(ranges.begin(), ranges.end(), [](const MemoryRange& a, const MemoryRange& b) {
    return std::tie(a.area, a.first) < std::tie(b.area, b.first);
  });
  MarkOverlaps(ranges);
  return ranges;
}

}  // namespace jqx
