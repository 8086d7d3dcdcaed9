// The conflict detection window without the window: the tree of the HART
// bus's nodes and commands with their check boxes, the two occupancy maps of
// the ticked commands, the cell colours of both memory grids and the
// highlight of one command's memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapping/occupancy.h"

namespace jqx {

class CHartbus;
class CVelaNode;
class CVelaCommand;

inline constexpr int kMemoryGridColumns = 32;
inline constexpr int kMemoryGridRows = 200;  // data rows; row 0 and column 0 hold labels
inline constexpr int kMemoryGridCells = kMemoryGridColumns * kMemoryGridRows;

inline constexpr std::uint32_t kColourUnused = 0xFFFFFF;
inline constexpr std::uint32_t kColourValid = 0x00FF00;
inline constexpr std::uint32_t kColourConflict = 0xFF0000;
inline constexpr std::uint32_t kColourExceeded = 0xFFFF00;
inline constexpr std::uint32_t kColourSelected = 0x316AC5;

enum class MemoryArea { kSend, kReceive };

// Grid row and column (both from 1) of a map's data cell, the data cell at
// a grid row and column, and the four-digit label of a grid row.
int GridRowOf(int index);
int GridColumnOf(int index);
int GridCellAt(int row, int column);
std::string GridRowLabel(MemoryArea area, int row);
// What a cell shows by its colour, in words, for a screen reader:
// "Address 3005: Conflict".
std::string CellDescription(MemoryArea area, int index, std::uint32_t colour);

class ConflictModel {
 public:
  // A tree element: the HART bus (node -1), a node (command -1) or a command.
  struct Element {
    int node = -1;
    int command = -1;
    bool operator==(const Element&) const = default;
  };
  struct CommandEntry {
    CVelaCommand* command;
    bool ticked;
  };
  struct NodeEntry {
    CVelaNode* node;
    bool ticked;
    std::vector<CommandEntry> commands;
  };

  // Builds the tree from the current node list with everything ticked and
  // calculates the maps.
  explicit ConflictModel(const CHartbus& bus);

  // A click on an element's check box: it and everything below it take the
  // opposite of its tick; the maps are recalculated and the highlight goes.
  void ToggleTick(Element element);
  // A click on an element's label: a command is highlighted; anything else
  // removes the highlight.
  void ClickLabel(Element element);
  // A click beside the tree: the highlight is removed.
  void ClickElsewhere();

  bool Ticked(Element element) const;
  const std::vector<NodeEntry>& Nodes() const { return nodes_; }
  const OccupancyMap& Map(MemoryArea area) const;
  // Colour of grid data cell 0 to 6399.
  std::uint32_t CellColour(MemoryArea area, int index) const;
  const CVelaCommand* Highlighted() const { return highlighted_; }

 private:
  struct SavedCell {
    MemoryArea area;
    int index;
    std::uint32_t colour;
  };
  void Recalculate();
  void Repaint(MemoryArea area);
  void Highlight(const CVelaCommand& command);
  void RemoveHighlight();
  void HighlightRange(MemoryArea area, long long first, long long end);
  std::array<std::uint32_t, kMemoryGridCells>& Colours(MemoryArea area);

  std::vector<NodeEntry> nodes_;
  bool busTicked_ = true;
  OccupancyMap send_;
  OccupancyMap receive_;
  std::array<std::uint32_t, kMemoryGridCells> sendColours_{};
  std::array<std::uint32_t, kMemoryGridCells> receiveColours_{};
  const CVelaCommand* highlighted_ = nullptr;
  std::vector<SavedCell> saved_;
};

}  // namespace jqx
