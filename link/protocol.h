// The gateway's frames: [type, length, payload..., Sum8 of all before]. A
// write-type request is answered by the acknowledgement [type, 0, type].
#pragma once

#include <cstdint>
#include <string>

#include "link/link.h"

namespace jqx {

enum FrameType : std::uint8_t {
  kFrameIdentify = 0x01,
  kFrameReadHart = 0x03,
  kFrameReadCommand = 0x04,
  kFrameReadBusState = 0x05,
  kFrameReadCommandStates = 0x06,
  kFrameReadCommandData = 0x07,
  kFrameReadMemory = 0x08,
  kFrameReadAdvanced = 0x09,
  kFrameWriteFieldbus = 0x42,
  kFrameWriteHart = 0x43,
  kFrameWriteCommand = 0x44,
  kFrameClearBusState = 0x45,
  kFrameWriteDeviceData = 0x47,
  kFrameWriteMemory = 0x48,
  kFrameWriteAdvanced = 0x49,
  kFrameLeavePassThrough = 0x4A,
  kFramePassThrough = 0x4B,
  kFrameControl = 0x4F,
  kFrameReadFieldbus = 0x60,
};

inline constexpr std::size_t kMaxChunk = 56;
inline constexpr std::uint8_t kGatewayDeviceType = 9;

// 8-bit wrap-around sum.
std::uint8_t Sum8(const std::uint8_t* data, std::size_t count);
std::uint8_t Sum8(const Bytes& data);

// [type, payload size, payload..., checksum].
Bytes MakeFrame(std::uint8_t type, const Bytes& payload);
// [type, 0, type].
Bytes AckFor(std::uint8_t type);
// True when the frame's last byte is the Sum8 of the others and its length
// byte matches its size.
bool FrameChecksumOk(const Bytes& frame, std::size_t size);

// Transact expecting the acknowledgement of the frame's type.
int SendAcked(Link& link, const Bytes& frame);

// Writes data to the address space of a write type in frames of at most 56
// data bytes, each acknowledged by expected before the next. layout: the
// advanced byte area ('I') carries a count byte before the data, gateway
// memory ('H') does not.
enum class ChunkLayout { kWithCount, kWithoutCount };
int WriteMemoryChunked(Link& link, std::uint8_t type, ChunkLayout layout, std::uint16_t address,
                       const Bytes& data);

struct IdentifyReply {
  int deviceType = 0;
  int major = 0;
  int minor = 0;
};

// Identify (01 00 01) and its 6-byte reply; a missing reply reads as zeros.
int Identify(Link& link, IdentifyReply& reply);

// The configuration control frame that begins (01) or ends (00) a download,
// and its reply, which is read and ignored.
void SendControl(Link& link, bool begin);

}  // namespace jqx
