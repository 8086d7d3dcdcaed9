// The gateway's configuration image: the fieldbus block, the HART block, one
// command record per command and the advanced byte area, built from the
// model and read back into it.
#pragma once

#include <cstdint>
#include <vector>

#include "transport/transport.h"

namespace jqx {

class CProfilebus;
class CHartbus;
class CVelaCommand;
struct UploadedByteEntry;

inline constexpr int kMaxAdvancedCommands = 128;
inline constexpr int kFirstBlockAddress = 4;
inline constexpr std::size_t kBlockFrameSize = 13;
inline constexpr std::size_t kRecordFrameSize = 17;

// The 'B' frame of the fieldbus block.
Bytes EncodeFieldbus(const CProfilebus& bus);
// Applies a read fieldbus block (bus already back to its defaults).
void DecodeFieldbus(CProfilebus& bus, const Bytes& frame);

// The 'C' frame of the HART block.
Bytes EncodeHart(const CHartbus& bus);
// Applies a read HART block (bus already back to its defaults).
void DecodeHart(CHartbus& bus, const Bytes& frame);

// The 'D' frame of a command: basic (14 bytes), or advanced (17 bytes) with
// the address of its block in the advanced byte area.
Bytes EncodeBasicRecord(const CVelaCommand& command, int sequence, int nodeAddress);
Bytes EncodeAdvancedRecord(const CVelaCommand& command, int sequence, int nodeAddress,
                           int blockAddress);

// Number of byte entries the image carries for a command (EnableCount of
// position 15), whether or not the command has that many positions.
int ImageEntryCount(const CVelaCommand& command);

// The command's byte entries in use, 4 bytes each:
// 0x80 + 0x40 * Swap + Offset, Length, Address low, Address high.
Bytes EncodeByteEntries(const CVelaCommand& command);
std::vector<UploadedByteEntry> DecodeByteEntries(const Bytes& data, std::size_t count);

// The advanced byte area from each advanced command's entry bytes, as the
// (address, data) blocks written one after another from address 0.
struct AreaBlock {
  std::uint16_t address;
  Bytes data;
};
std::vector<AreaBlock> AdvancedArea(const std::vector<Bytes>& entryBlocks);

}  // namespace jqx
