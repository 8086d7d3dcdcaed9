/*
 * Builds, measures and checks the simulated gateway's frames, with one sum modulo 256 shared by
 * builder and check.
 */
#include "sim/sim_frames.h"

namespace jqx::sim {

std::uint8_t Checksum(const Bytes& bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count && i < bytes.size(); ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum % 256);
}

Bytes Reply(std::uint8_t type, const Bytes& payload) {
  Bytes frame;
  frame.reserve(payload.size() + 3);
  frame.push_back(type);
  frame.push_back(static_cast<std::uint8_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  // Type 0x10 with payload 01 02 becomes 10 02 01 02 and the sum 0x15.
  frame.push_back(Checksum(frame, frame.size()));
  return frame;
}

Bytes Acknowledge(std::uint8_t type) {
  // With length 0 the sum is the type itself.
  return Bytes{type, 0x00, type};
}

std::size_t FrameSize(const Bytes& buffer) {
  if (buffer.size() < 2) return 0;
  // Type, length and checksum add 3: a length byte of 5 means 8 bytes. Bytes beyond that are left
  // to the caller.
  const std::size_t size = static_cast<std::size_t>(buffer[1]) + 3;
  return buffer.size() >= size ? size : 0;
}

bool ChecksumValid(const Bytes& frame) {
  return !frame.empty() && Checksum(frame, frame.size() - 1) == frame.back();
}

}  // namespace jqx::sim
