/*
 * Marks the commands of the current node list into one send and one receive map, then counts each
 * map's cells by state. A second pass over the same commands names those that touch a conflicting
 * or exceeded byte. It has to wait for the full maps, because a byte may turn into a conflict only
 * when a later command is marked.
 */
#include "mapping/conflict_report.h"

#include "model/command.h"
#include "model/hartbus.h"
#include "model/node.h"

namespace jqx {
namespace {

void Count(const OccupancyMap& map, int validCells, AreaReport& report) {
  for (int index = 0; index < kMapCells; ++index) {
    switch (StateOf(map, index, validCells)) {
      case CellState::kValid:
        ++report.valid;
        break;
      case CellState::kConflict:
        ++report.conflict;
        break;
      case CellState::kExceeded:
        ++report.exceeded;
        break;
      case CellState::kUnused:
        break;
    }
  }
  // Bytes without a cell have no use counter, so they count as exceeded however many commands
  // share them.
  report.exceeded += map.outside;
}

// Whether a command's own use of an area touches a byte that is in conflict
// or exceeded in the whole map.
bool Involved(const OccupancyMap& own, const OccupancyMap& all, int validCells) {
  // Bytes off the map are exceeded and have no cell for the loop to find.
  if (own.outside > 0) return true;
  for (int index = 0; index < kMapCells; ++index) {
    if (own.cells[static_cast<std::size_t>(index)] == 0) continue;
    const CellState state = StateOf(all, index, validCells);
    if (state == CellState::kConflict || state == CellState::kExceeded) return true;
  }
  return false;
}

}  // namespace

ConflictReport ReportConflicts(const CHartbus& bus) {
  OccupancyMap send;
  OccupancyMap receive;
  for (const CVelaNode* node : bus.CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) MarkMemory(*command, send, receive);
  }
  ConflictReport report;
  Count(send, kSendValidCells, report.send);
  Count(receive, kReceiveValidCells, report.receive);
  for (const CVelaNode* node : bus.CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) {
      OccupancyMap ownSend;
      OccupancyMap ownReceive;
      // Fresh maps hold this command's use alone, to be held against the full maps.
      MarkMemory(*command, ownSend, ownReceive);
      const std::string name = node->GetName() + " " + command->GetName();
      if (Involved(ownSend, send, kSendValidCells)) report.send.involved.push_back(name);
      if (Involved(ownReceive, receive, kReceiveValidCells)) {
        report.receive.involved.push_back(name);
      }
    }
  }
  return report;
}

}  // namespace jqx
