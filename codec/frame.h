// The gateway's frames: [type, length, payload..., Sum8 of all before]. A
// write-type request is answered by the acknowledgement [type, 0, type].
#pragma once

#include <cstddef>
#include <cstdint>

#include "codec/bytes.h"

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

// The device type a gateway gives in its Identify reply.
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

}  // namespace jqx
