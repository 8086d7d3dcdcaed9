/*
 * Holds a window of gateway memory as text cells and converts it to and from read requests,
 * replies, write blocks and saved files. A refresh goes from ReadRequest through ReadMemoryReply,
 * which checks the reply, to PlaceReply, which fills the cells; a send goes from SendBlock to
 * SendMemoryBlock. The exchange functions need only the link and plain bytes, so they can run on
 * another thread than the one that owns the grid. Columns count from 1 for callers and from 0 in
 * storage.
 */
#include "link/memory_grid.h"

#include "codec/hex_text.h"

#include <cctype>
#include <cstdio>

#include "link/protocol.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr int kInputRows = 100;
constexpr int kOutputRows = 63;
constexpr int kReadBytes = 64;
constexpr std::size_t kMaxReply = 100;
// With 4 bytes before the data and the checksum after it, the longest reply is 4 + 90 + 1 = 95
// bytes, which fits kMaxReply.
constexpr int kMaxPlaced = 90;
constexpr int kLastOutputAddress = 3999;
// Row 62 starts at 3000 + 16 * 62 = 3992, so its column 9 is address 4000, the first past
// kLastOutputAddress.
constexpr int kShadedRow = 62;
constexpr int kFirstShadedColumn = 9;
constexpr const char* kEmptyField = "NO";

bool TwoHexDigits(const std::string& text) {
  return text.size() == 2 && std::isxdigit(static_cast<unsigned char>(text[0])) &&
         std::isxdigit(static_cast<unsigned char>(text[1]));
}

}  // namespace

MemoryGrid::MemoryGrid(Area area)
    : area_(area),
      cells_(static_cast<std::size_t>(area == Area::kInput ? kInputRows : kOutputRows)) {}

std::string MemoryGrid::RowLabel(int row) const {
  char text[16];
  std::snprintf(text, sizeof text, "%4.4d", Base() + kColumns * row);
  return text;
}

std::string MemoryGrid::CellDescription(int row, int column) const {
  if (column == 0) return RowLabel(row);
  return RowLabel(row) + " " + std::to_string(column - 1) + ": " + Cell(row, column);
}

const std::string& MemoryGrid::Cell(int row, int column) const {
  // Column 0 has no cell: it wraps to a huge index and at() throws, which is why CellDescription
  // handles it first.
  return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column - 1));
}

bool MemoryGrid::Shaded(int row, int column) const {
  return area_ == Area::kOutput && row == kShadedRow && column >= kFirstShadedColumn;
}

bool MemoryGrid::Editable(int row, int column) const {
  return area_ == Area::kOutput && row >= 0 && row < Rows() && column >= 1 && column <= kColumns &&
         !Shaded(row, column);
}

Bytes MemoryGrid::ReadRequest(int topRow) const {
  // Output row 5 gives 3000 + 80 = 3080, sent as the bytes 0C 08.
  const int address = Base() + kColumns * topRow;
  return MakeFrame(kFrameReadMemory, {0, static_cast<std::uint8_t>(address >> 8),
                                      static_cast<std::uint8_t>(address & 0xFF), kReadBytes});
}

void MemoryGrid::ClearCells(int fromRow) {
  for (int row = std::max(fromRow, 0); row < Rows(); ++row) {
    cells_[static_cast<std::size_t>(row)].fill("");
  }
}

int MemoryGrid::ReplyByteCount(const Bytes& reply) {
  if (reply.size() < 4 || reply[0] != kFrameReadMemory) return -1;
  // The length byte also covers the two address bytes: 66 means 64 data bytes, with the checksum
  // at index 68. A length below 2 or above 92 is treated as 90 data bytes, and the checksum then
  // decides.
  int count = reply[1] - 2;
  if (reply[1] < 2 || count > kMaxPlaced) count = kMaxPlaced;
  const std::size_t checked = static_cast<std::size_t>(count) + 4;
  if (reply.size() <= checked || Sum8(reply.data(), checked) != reply[checked]) return -1;
  return count;
}

bool MemoryGrid::PlaceReply(const Bytes& reply) {
  int count = ReplyByteCount(reply);
  if (count < 0) return false;
  // Address 3080 in the output grid gives (3080 - 3000) / 16 = row 5.
  int firstRow = (reply[2] * 256 + reply[3] - Base()) / kColumns;
  if (firstRow < 0 || firstRow >= kInputRows) firstRow = 0;
  // Rows below the first one are emptied so that values from an earlier read do not linger there;
  // rows above it keep theirs.
  ClearCells(firstRow + 1);
  if (area_ == Area::kOutput && Base() + kColumns * firstRow + count - 1 > kLastOutputAddress) {
    // Keeps the shaded cells empty. From row 60, address 3960, 64 bytes would reach 4023, so 3999
    // - 3960 + 1 = 40 are placed.
    count = std::max(0, kLastOutputAddress - (Base() + kColumns * firstRow) + 1);
  }
  // Bytes that would fall below the grid's last row are dropped.
  for (int i = 0; i < count; ++i) {
    const int row = firstRow + i / kColumns;
    if (row >= Rows()) break;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i % kColumns)] =
        HexByte(reply[4 + static_cast<std::size_t>(i)]);
  }
  return true;
}

bool MemoryGrid::CommitEdit(int row, int column, const std::string& text) {
  if (!Editable(row, column) || !TwoHexDigits(text)) return false;
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] = upper;
  return true;
}

MemoryGrid::Block MemoryGrid::SendBlock(int topRow) const {
  Block block{Base() + kColumns * topRow, {}};
  // From row 59, address 3944, only 3999 - 3944 + 1 = 56 bytes are left.
  const int count = std::min(kReadBytes, kLastOutputAddress - block.address + 1);
  for (int i = 0; i < count; ++i) {
    const int row = topRow + i / kColumns;
    const std::string& text = row < Rows() ? Cell(row, i % kColumns + 1) : std::string();
    // A cell that is empty or not two hexadecimal digits goes out as 0, so unread cells in view
    // are written as zeros. The test also keeps std::stoi from throwing.
    block.data.push_back(
        TwoHexDigits(text) ? static_cast<std::uint8_t>(std::stoi(text, nullptr, 16)) : 0);
  }
  return block;
}

int MemoryGrid::SavedRows() const {
  return area_ == Area::kInput ? kInputRows : kShadedRow;
}

std::string MemoryGrid::SaveText() const {
  std::string text;
  for (int row = 0; row < SavedRows(); ++row) {
    for (const std::string& cell : cells_[static_cast<std::size_t>(row)]) {
      text += (cell.empty() ? std::string(kEmptyField) : cell) + " ";
    }
    text += "\r\r\n";
  }
  return text;
}

void MemoryGrid::LoadText(const std::string& text) {
  Clear();
  int row = 0;
  std::size_t lineStart = 0;
  while (lineStart < text.size() && row < Rows()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    int column = 1;
    std::size_t fieldStart = lineStart;
    // A field counts only when a space follows it on the same line, which is how the carriage
    // returns at the end drop out: "5A NO " and its line ending fill column 1 and leave column 2
    // empty. Fields are stored without a check for hexadecimal digits.
    for (std::size_t space = text.find(' ', fieldStart); space < lineEnd && column <= kColumns;
         space = text.find(' ', fieldStart)) {
      const std::string field = text.substr(fieldStart, space - fieldStart);
      if (!Shaded(row, column)) {
        cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] =
            field == kEmptyField ? std::string() : field;
      }
      ++column;
      fieldStart = space + 1;
    }
    ++row;
    lineStart = lineEnd + 1;
  }
}

void MemoryGrid::Clear() {
  ClearCells(0);
}

int ReadMemoryReply(Link& link, const Bytes& request, Bytes& reply, std::string* message) {
  if (const int code = WriteFrame(link, request); code != kResultOk) {
    if (message) *message = WithLostCause(kWritePortFailed, link);
    return code;
  }
  reply = ReadAvailable(link, kMaxReply);
  // An empty reply fails this check too, so silence gives kResultUploadCheckError here and not the
  // read failure code. ReadAvailable leaves the link open, hence the explicit close.
  if (MemoryGrid::ReplyByteCount(reply) < 0) {
    link.Close();
    if (message) *message = WithLostCause(kMemoryReadFailed, link);
    return kResultUploadCheckError;
  }
  return kResultOk;
}

int RefreshMemory(Link& link, MemoryGrid& grid, int topRow, std::string* message) {
  Bytes reply;
  if (const int code = ReadMemoryReply(link, grid.ReadRequest(topRow), reply, message);
      code != kResultOk) {
    return code;
  }
  // The result can be ignored: ReadMemoryReply has already passed the reply through the same
  // ReplyByteCount check.
  grid.PlaceReply(reply);
  return kResultOk;
}

int SendMemoryBlock(Link& link, const MemoryGrid::Block& block, std::string* message) {
  const int code = WriteMemoryChunked(link, kFrameWriteMemory, ChunkLayout::kWithoutCount,
                                      static_cast<std::uint16_t>(block.address), block.data);
  if (code != kResultOk) {
    link.Close();
    if (message) *message = kMemorySendFailed;
    return code;
  }
  if (message) {
    *message = "Success to write the memory:" + std::to_string(block.address) + "~" +
               std::to_string(block.address + static_cast<int>(block.data.size()) - 1);
  }
  return kResultOk;
}

}  // namespace jqx
