// The gateway side of the frame format: [type, length, payload, checksum],
// with its own checksum and builders, independent of the program's.
#pragma once

#include <cstdint>
#include <vector>

namespace jqx::sim {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t Checksum(const Bytes& bytes, std::size_t count);
Bytes Reply(std::uint8_t type, const Bytes& payload);
Bytes Acknowledge(std::uint8_t type);
// A whole frame at the front of buffer: its size, 0 while incomplete.
std::size_t FrameSize(const Bytes& buffer);
bool ChecksumValid(const Bytes& frame);

}  // namespace jqx::sim
