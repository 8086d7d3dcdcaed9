/*
 * Builds and checks frames around one wrapping byte sum, where 0xF0 + 0x20 gives 0x10.
 */
#include "codec/frame.h"

namespace jqx {

std::uint8_t Sum8(const std::uint8_t* data, std::size_t count) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
  return sum;
}

std::uint8_t Sum8(const Bytes& data) {
  return Sum8(data.data(), data.size());
}

Bytes MakeFrame(std::uint8_t type, const Bytes& payload) {
  Bytes frame;
  frame.reserve(payload.size() + 3);
  frame.push_back(type);
  frame.push_back(static_cast<std::uint8_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  // Sums type, length and payload; an empty payload gives [type, 0, type], the same bytes as
  // AckFor.
  frame.push_back(Sum8(frame));
  return frame;
}

Bytes AckFor(std::uint8_t type) {
  return {type, 0, type};
}

bool FrameChecksumOk(const Bytes& frame, std::size_t size) {
  // The size tests come first so that the indexing stays within the frame.
  return size >= 3 && frame.size() >= size && frame[1] + 3u == size &&
         Sum8(frame.data(), size - 1) == frame[size - 1];
}

}  // namespace jqx
