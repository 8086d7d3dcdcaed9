/*
 * Holds the tick state of the bus, its nodes and commands, and a colour for each cell of the send
 * and receive grids. A changed tick leads to Recalculate, which builds both occupancy maps afresh
 * from the ticked commands and repaints the grids. A highlight is painted over those colours, with
 * the covered ones kept in saved_ until RemoveHighlight puts them back. The model keeps pointers
 * to the nodes and commands, so they must outlive it.
 */
#include "mapping/conflict_model.h"

#include <algorithm>
#include <cstdio>

#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"

namespace jqx {
namespace {

int ValidCells(MemoryArea area) {
  return area == MemoryArea::kSend ? kSendValidCells : kReceiveValidCells;
}

std::uint32_t ColourOf(CellState state) {
  switch (state) {
    case CellState::kValid:
      return kColourValid;
    case CellState::kConflict:
      return kColourConflict;
    case CellState::kExceeded:
      return kColourExceeded;
    default:
      return kColourUnused;
  }
}

}  // namespace

// Rows and columns count from 1 while indexes count from 0: index 0 is row 1, column 1. GridCellAt
// is the reverse of this and GridColumnOf and must change with them.
int GridRowOf(int index) {
  return index / kMemoryGridColumns + 1;
}
int GridColumnOf(int index) {
  return index % kMemoryGridColumns + 1;
}
int GridCellAt(int row, int column) {
  return (row - 1) * kMemoryGridColumns + (column - 1);
}

std::string GridRowLabel(MemoryArea area, int row) {
  const int first =
      (area == MemoryArea::kSend ? kSendAreaStart : 0) + kMemoryGridColumns * (row - 1);
  char text[16];
  // Pads to four digits, so the first receive row is labelled "0000" and the first send row
  // "3000".
  std::snprintf(text, sizeof text, "%4.4d", first);
  return text;
}

// Works from the colour shown, not from the occupancy map, so a highlighted cell reads "Selected"
// whatever its state underneath. A colour not in the table reads "Unused".
std::string CellDescription(MemoryArea area, int index, std::uint32_t colour) {
  const std::pair<std::uint32_t, const char*> states[] = {{kColourValid, "Valid"},
                                                          {kColourConflict, "Conflict"},
                                                          {kColourExceeded, "Exceeded"},
                                                          {kColourSelected, "Selected"}};
  const char* state = "Unused";
  for (const auto& [shown, name] : states) {
    if (shown == colour) state = name;
  }
  const int address = (area == MemoryArea::kSend ? kSendAreaStart : 0) + index;
  return "Address " + std::to_string(address) + ": " + state;
}

ConflictModel::ConflictModel(const CHartbus& bus) {
  for (CVelaNode* node : bus.CurrentNodes()) {
    // Nodes and their commands start ticked, so the first Recalculate counts all of them.
    NodeEntry entry{node, true, {}};
    for (CVelaCommand* command : node->Commands()) entry.commands.push_back({command, true});
    nodes_.push_back(std::move(entry));
  }
  Recalculate();
}

// A negative node index means the bus, and a negative command index means the node as a whole.
// Other indexes outside the lists throw from at().
bool ConflictModel::Ticked(Element element) const {
  if (element.node < 0) return busTicked_;
  const NodeEntry& node = nodes_.at(static_cast<std::size_t>(element.node));
  if (element.command < 0) return node.ticked;
  return node.commands.at(static_cast<std::size_t>(element.command)).ticked;
}

// The new state spreads downwards, never up: unticking a node unticks its commands, but unticking
// one command leaves the ticks of its node and the bus as they are.
void ConflictModel::ToggleTick(Element element) {
  const bool ticked = !Ticked(element);
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    NodeEntry& node = nodes_[n];
    const bool nodeInside = element.node < 0 || element.node == static_cast<int>(n);
    if (!nodeInside) continue;
    if (element.command < 0) node.ticked = ticked;
    for (std::size_t c = 0; c < node.commands.size(); ++c) {
      if (element.command < 0 || element.command == static_cast<int>(c)) {
        node.commands[c].ticked = ticked;
      }
    }
  }
  if (element.node < 0) busTicked_ = ticked;
  highlighted_ = nullptr;
  // The saved colours are dropped, not restored, because Recalculate repaints both grids. Kept,
  // they would later be painted over the new colours.
  saved_.clear();
  Recalculate();
}

void ConflictModel::ClickLabel(Element element) {
  if (element.node < 0 || element.command < 0) {
    RemoveHighlight();
    return;
  }
  const CVelaCommand* command = nodes_.at(static_cast<std::size_t>(element.node))
                                    .commands.at(static_cast<std::size_t>(element.command))
                                    .command;
  // Clicking the highlighted command again changes nothing; a click on the bus or a node takes the
  // highlight away.
  if (command != highlighted_) Highlight(*command);
}

void ConflictModel::ClickElsewhere() {
  RemoveHighlight();
}

const OccupancyMap& ConflictModel::Map(MemoryArea area) const {
  return area == MemoryArea::kSend ? send_ : receive_;
}

std::uint32_t ConflictModel::CellColour(MemoryArea area, int index) const {
  return (area == MemoryArea::kSend ? sendColours_ : receiveColours_)
      .at(static_cast<std::size_t>(index));
}

std::array<std::uint32_t, kMemoryGridCells>& ConflictModel::Colours(MemoryArea area) {
  return area == MemoryArea::kSend ? sendColours_ : receiveColours_;
}

void ConflictModel::Recalculate() {
  send_ = OccupancyMap{};
  receive_ = OccupancyMap{};
  for (const NodeEntry& node : nodes_) {
    for (const CommandEntry& entry : node.commands) {
      // The command's own tick alone decides; the ticks of the node and the bus are not consulted.
      if (entry.ticked) MarkMemory(*entry.command, send_, receive_);
    }
  }
  Repaint(MemoryArea::kSend);
  Repaint(MemoryArea::kReceive);
}

void ConflictModel::Repaint(MemoryArea area) {
  auto& colours = Colours(area);
  colours.fill(kColourUnused);
  const OccupancyMap& map = Map(area);
  // Cells from the map's extent onward keep the unused colour from the fill above.
  const int painted = std::min(map.extent, kMapCells);
  for (int index = 0; index < painted; ++index) {
    colours[static_cast<std::size_t>(index)] = ColourOf(StateOf(map, index, ValidCells(area)));
  }
}

// The end is exclusive, and the range is cut to the grid: a send block at 2995 to 3003 arrives as
// -5 to 3 and colours cells 0 to 2.
void ConflictModel::HighlightRange(MemoryArea area, long long first, long long end) {
  auto& colours = Colours(area);
  for (long long index = std::max(first, 0LL); index < std::min(end, 1LL * kMapCells); ++index) {
    std::uint32_t& colour = colours[static_cast<std::size_t>(index)];
    saved_.push_back({area, static_cast<int>(index), colour});
    colour = kColourSelected;
  }
}

void ConflictModel::Highlight(const CVelaCommand& command) {
  // Has to come first: it gives the previous command's cells their colours back, so saved_ holds
  // the cells of one command at a time.
  RemoveHighlight();
  highlighted_ = &command;
  if (const auto ranges = GetMemoryRanges(command)) {
    // Send ranges are memory addresses, while cells count from the start of the area, so address
    // 3010 is cell 10. Receive addresses start at 0 and need no shift.
    HighlightRange(MemoryArea::kSend, ranges->sendStart - kSendAreaStart,
                   ranges->sendEnd - kSendAreaStart);
    HighlightRange(MemoryArea::kReceive, ranges->receiveStart, ranges->receiveEnd);
  }
  // In advanced mode the byte entries are coloured as well, each at its own address. They may
  // cover cells already saved above, which is why the order of restoring matters.
  if (!command.IsAdvanced()) return;
  const int count = command.ByteEntryCount();
  for (int k = 0; k < count; ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    const long long address = ToInt(entry.Address());
    HighlightRange(MemoryArea::kReceive, address, address + ToInt(entry.Length()));
  }
}

// Without a highlight saved_ is empty and no cell changes, so it may be called at any time.
void ConflictModel::RemoveHighlight() {
  // Restored in reverse, so that a cell saved twice (overlapping ranges of
  // one command) gets back the colour it had before the first.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    Colours(it->area)[static_cast<std::size_t>(it->index)] = it->colour;
  }
  saved_.clear();
  highlighted_ = nullptr;
}

}  // namespace jqx
