/*
 * Turns the model into the gateway's frames and read frames back into the model. The encoders
 * build a payload and leave the framing to MakeFrame; the decoders take the whole frame, where
 * payload byte 0 stands at index 2, so both sides must keep the same order. Two-byte values go
 * high byte first in the HART block and the command records, but low byte first in byte entries.
 * AdvancedArea joins the output of EncodeByteEntries into blocks, whose addresses the advanced
 * records carry.
 */
#include "link/image.h"

#include "link/protocol.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/profibus.h"

namespace jqx {
namespace {

// Keeps the lowest 8 bits and drops the rest without notice: 300 (0x12C) gives 0x2C here and 0x01
// from High.
std::uint8_t Low(long long value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t High(long long value) {
  return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void SetValue(CVelaItem* item, int value) {
  if (item) item->CurrentVal = ToText(value);
}

// Rows count from 1 and must not be lower. A row past the end of the list is skipped; Row gives
// null for it, which SetValue ignores.
void SelectCode(const std::vector<CVelaItem*>& list, int row, int code) {
  if (row - 1 < static_cast<int>(list.size()))
    list[static_cast<std::size_t>(row - 1)]->SelectByCode(code);
}

CVelaItem* Row(const std::vector<CVelaItem*>& list, int row) {
  return row - 1 < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row - 1)]
                                                 : nullptr;
}

// Bytes 2 to 12 of a command record that both forms share.
Bytes RecordHead(const CVelaCommand& command, int sequence, int nodeAddress) {
  return {0, Low(sequence), Low(nodeAddress), Low(command.HartNumber()),
          Low(command.GetItemCode(kPosOutputMode))};
}

}  // namespace

Bytes EncodeFieldbus(const CProfilebus& bus) {
  return MakeFrame(kFrameWriteFieldbus,
                   {Low(bus.GetMode()), Low(bus.GetItemCode(1)), Low(bus.GetItemCode(2)),
                    Low(bus.GetItemCode(3)), Low(bus.GetItemCode(4)), Low(bus.GetIntInMode(6)),
                    Low(bus.GetItemCode(7)), Low(bus.GetClearCode()), Low(bus.GetRetries()),
                    Low(bus.GetItemCode(5))});
}

void DecodeFieldbus(CProfilebus& bus, const Bytes& frame) {
  // The mode goes in first, since GetMode then decides which list the other bytes belong to. A
  // mode outside the three branches changes no list here.
  bus.SetMode(frame[2]);
  if (bus.GetMode() == kModeModbusSlave) {
    const auto& list = bus.ModbusList();
    for (int row = 1; row <= 4; ++row)
      SelectCode(list, row, frame[2 + static_cast<std::size_t>(row)]);
    SetValue(Row(list, kModbusSlaveAddress), frame[7]);
    SelectCode(list, kModbusCommMode, frame[8]);
    SelectCode(list, kModbusClearAfterTimeout, frame[9]);
    SetValue(Row(list, kModbusRetries), frame[10]);
    SelectCode(list, kModbusInterface, frame[11]);
  } else if (bus.GetMode() == kModeUserConfig) {
    const auto& list = bus.CommonList();
    for (int row = 1; row <= 4; ++row)
      SelectCode(list, row, frame[2 + static_cast<std::size_t>(row)]);
    SelectCode(list, kModbusInterface, frame[11]);
  } else if (bus.GetMode() == kModeProfibusSlave) {
    const auto& list = bus.ProfibusList();
    SelectCode(list, kProfibusClearAfterTimeout, frame[9]);
    SetValue(Row(list, kProfibusRetries), frame[10]);
    SetValue(Row(list, kProfibusSlaveAddress), frame[7]);
  }
  bus.ApplyTimeoutRule();
}

Bytes EncodeHart(const CHartbus& bus) {
  const int delay = bus.GetItemInt(kHartPollDelay);
  const int timeout = bus.GetItemInt(kHartResponseTimeout);
  return MakeFrame(
      kFrameWriteHart,
      {0, Low(bus.GetItemCode(kHartMasterType)), Low(bus.GetItemCode(kHartPolling)), High(delay),
       Low(delay), High(timeout), Low(timeout), Low(bus.GetItemCode(kHartRetries)),
       Low(bus.GetItemCode(kHartNetworkMode)), Low(bus.GetCommandCount())});
}

void DecodeHart(CHartbus& bus, const Bytes& frame) {
  bus.SelectItemChoice(kHartMasterType, frame[3]);
  bus.SelectItemChoice(kHartPolling, frame[4]);
  // High byte first: 1 and 244 give 1 * 256 + 244 = 500.
  bus.SetItemInt(kHartPollDelay, frame[5] * 256 + frame[6]);
  bus.SetItemInt(kHartResponseTimeout, frame[7] * 256 + frame[8]);
  bus.SelectItemChoice(kHartRetries, frame[9]);
  // The code on the wire counts from kModePointToPoint, so 0 selects that mode. The command count
  // in frame[11] is left to UploadHart.
  bus.SetMode(frame[10] + kModePointToPoint);
  bus.SelectItemChoice(kHartNetworkMode, frame[10]);
}

Bytes EncodeBasicRecord(const CVelaCommand& command, int sequence, int nodeAddress) {
  Bytes payload = RecordHead(command, sequence, nodeAddress);
  const int receive = command.GetItemInt(kPosReceiveAddress);
  const int send = command.GetItemInt(kPosSendAddress);
  payload.insert(payload.end(),
                 {High(receive), Low(receive), Low(command.GetItemInt(kPosReceiveBytes)),
                  High(send), Low(send), Low(command.GetItemInt(kPosSendBytes))});
  return MakeFrame(kFrameWriteCommand, payload);
}

Bytes EncodeAdvancedRecord(const CVelaCommand& command, int sequence, int nodeAddress,
                           int blockAddress) {
  Bytes payload = RecordHead(command, sequence, nodeAddress);
  const int send = command.GetItemInt(kPosSendAddress);
  // Three zeros stand in for the receive address and length, so the send fields keep their place
  // in both forms. The 1 marks the record as advanced: it lands at frame[13], where UploadRecord
  // looks for it, with the block address in 14 and 15.
  payload.insert(payload.end(),
                 {0, 0, 0, High(send), Low(send), Low(command.GetItemInt(kPosSendBytes)), 1,
                  High(blockAddress), Low(blockAddress)});
  return MakeFrame(kFrameWriteCommand, payload);
}

int ImageEntryCount(const CVelaCommand& command) {
  // A command that ends before the first byte entry position has none; a negative count becomes 0.
  if (command.GetItemCount() <= kPosFirstByteEntry) return 0;
  return std::max(0, ToInt(ConstByteEntry(*command.GetItem(kPosFirstByteEntry)).EnableCount()));
}

Bytes EncodeByteEntries(const CVelaCommand& command) {
  Bytes data;
  const int count = command.ByteEntryCount();
  for (int k = 0; k < count; ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    const int address = ToInt(entry.Address());
    // With Swap on and offset 2 the byte is 0x80 + 0x40 + 2 = 0xC2.
    data.push_back(Low(0x80 + 0x40 * (entry.Swap() ? 1 : 0) + ToInt(entry.Offset())));
    data.push_back(Low(ToInt(entry.Length())));
    data.push_back(Low(address));
    data.push_back(High(address));
  }
  return data;
}

std::vector<UploadedByteEntry> DecodeByteEntries(const Bytes& data, std::size_t count) {
  std::vector<UploadedByteEntry> entries;
  // Stops at count or at the last whole group of 4, so data may be short or carry an extra byte at
  // the end, as from ReadBlock.
  for (std::size_t k = 0; k < count && 4 * k + 3 < data.size(); ++k) {
    UploadedByteEntry entry;
    entry.code = data[4 * k];
    entry.length = data[4 * k + 1];
    entry.address = data[4 * k + 2] + 256 * data[4 * k + 3];
    entries.push_back(entry);
  }
  return entries;
}

std::vector<AreaBlock> AdvancedArea(const std::vector<Bytes>& entryBlocks) {
  std::vector<AreaBlock> blocks;
  long long total = 0;
  for (const Bytes& entries : entryBlocks) total += static_cast<long long>(entries.size()) + 1;
  std::uint16_t address = 0;
  for (std::size_t k = 0; k < entryBlocks.size(); ++k) {
    Bytes data;
    // Only the first block carries this 4-byte head, which puts its count byte at
    // kFirstBlockAddress. For commands with 2 and 1 entries the total is 9 + 5 = 14; the first
    // block takes 4 + 1 + 8 = 13 bytes and the second starts at 13, the address the download put
    // in its record (4 + 8 + 1). The two calculations must stay in step.
    if (k == 0) data = {0, 0, 0, Low(total)};
    data.push_back(Low(static_cast<long long>(entryBlocks[k].size() / 4)));
    data.insert(data.end(), entryBlocks[k].begin(), entryBlocks[k].end());
    blocks.push_back({address, data});
    address = static_cast<std::uint16_t>(address + data.size());
  }
  return blocks;
}

}  // namespace jqx
