// The memory monitor without its window: the input grid (addresses 0 to
// 1599, 100 rows of 16 bytes) and the output grid (3000 to 4007, 63 rows),
// the read request for the rows in view, where a reply's bytes go, the
// send of the output rows in view, cell edits, and the ".data" files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "link/link.h"

namespace jqx {

inline constexpr const char* kMemoryReadFailed = "Read and check data error";
inline constexpr const char* kMemorySendFailed = "Download failed";

class MemoryGrid {
 public:
  enum class Area { kInput, kOutput };
  static constexpr int kColumns = 16;

  explicit MemoryGrid(Area area);

  Area GridArea() const { return area_; }
  int Rows() const { return static_cast<int>(cells_.size()); }
  int Base() const { return area_ == Area::kInput ? 0 : 3000; }
  // "%4.4d" of the row's first address.
  std::string RowLabel(int row) const;
  // Columns 1 to 16; empty when nothing was read for the byte.
  const std::string& Cell(int row, int column) const;
  // What a screen reader says of a cell: the row's label for column 0,
  // "0016 3: 5A" (row label, byte column from 0, content) for a byte.
  std::string CellDescription(int row, int column) const;
  // Output row 62, columns 9 to 16 (addresses 4000 to 4007): shaded, not editable.
  bool Shaded(int row, int column) const;
  bool Editable(int row, int column) const;

  // 08 04 00 A(high) A(low) 40 S for the 64 bytes from the top row in view.
  Bytes ReadRequest(int topRow) const;
  // Places a read reply; false when it is no read-memory reply or its
  // checksum is wrong (the grid is then unchanged).
  bool PlaceReply(const Bytes& reply);
  // The data bytes a read reply carries for placing; -1 when it is no
  // read-memory reply or its checksum is wrong.
  static int ReplyByteCount(const Bytes& reply);

  // A typed value: two hexadecimal digits (either case) replace the cell.
  bool CommitEdit(int row, int column, const std::string& text);

  // The start address and bytes "Send" writes for the top row in view:
  // 64 bytes, or 56 from the row that ends at address 3999.
  struct Block {
    int address;
    Bytes data;
  };
  Block SendBlock(int topRow) const;

  // The ".data" file: one line per row (input rows 0 to 99, output rows 0
  // to 61), each cell followed by a space, "NO" for an empty cell, lines
  // ending in CR CR LF as the files written on the other platform do.
  std::string SaveText() const;
  // Loads output rows from such a file; lines and fields beyond the grid are
  // ignored, and the shaded cells stay empty.
  void LoadText(const std::string& text);

  void Clear();

 private:
  int SavedRows() const;
  void ClearCells(int fromRow);

  Area area_;
  std::vector<std::array<std::string, kColumns>> cells_;
};

// The exchanges run on a link session's worker, while the grid stays with the
// window's thread: the window builds the request (ReadRequest) or the block
// (SendBlock), the worker exchanges it, and the window places the reply.

// Sends a read request and returns its checked reply. 0, or the failure
// with its message ("Failed writting serial port", "Read and check data
// error"; the link is closed after a bad reply).
int ReadMemoryReply(Link& link, const Bytes& request, Bytes& reply, std::string* message);

// One refresh on a single thread: request, reply and placement.
int RefreshMemory(Link& link, MemoryGrid& grid, int topRow, std::string* message);

// "Send": the block with 'H' frames; the message to show ("Success to write
// the memory:3000~3063" or "Download failed").
int SendMemoryBlock(Link& link, const MemoryGrid::Block& block, std::string* message);

}  // namespace jqx
