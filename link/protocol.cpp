#include "link/protocol.h"

#include <algorithm>

#include "model/result_codes.h"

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
  Bytes frame = {type, static_cast<std::uint8_t>(payload.size())};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(Sum8(frame));
  return frame;
}

Bytes AckFor(std::uint8_t type) {
  return {type, 0, type};
}

bool FrameChecksumOk(const Bytes& frame, std::size_t size) {
  return size >= 3 && frame.size() >= size && frame[1] + 3u == size &&
         Sum8(frame.data(), size - 1) == frame[size - 1];
}

int SendAcked(Link& link, const Bytes& frame) {
  return Transact(link, frame, AckFor(frame[0]));
}

int WriteMemoryChunked(Link& link, std::uint8_t type, ChunkLayout layout, std::uint16_t address,
                       const Bytes& data) {
  for (std::size_t done = 0; done < data.size();) {
    const std::size_t n = std::min(data.size() - done, kMaxChunk);
    const auto at = static_cast<std::uint16_t>(address + done);
    Bytes payload = {0, static_cast<std::uint8_t>(at >> 8), static_cast<std::uint8_t>(at & 0xFF)};
    if (layout == ChunkLayout::kWithCount) payload.push_back(static_cast<std::uint8_t>(n));
    payload.insert(payload.end(), data.begin() + static_cast<long>(done),
                   data.begin() + static_cast<long>(done + n));
    if (const int code = SendAcked(link, MakeFrame(type, payload)); code != kResultOk) return code;
    done += n;
  }
  return kResultOk;
}

int Identify(Link& link, IdentifyReply& reply) {
  reply = IdentifyReply{};
  if (const int code = WriteFrame(link, {kFrameIdentify, 0, kFrameIdentify}); code != kResultOk) {
    return code;
  }
  Bytes bytes;
  const int code = ReadReply(link, bytes, 6);
  reply.deviceType = bytes[2];
  reply.major = bytes[3];
  reply.minor = bytes[4];
  return code;
}

void SendControl(Link& link, bool begin) {
  const std::uint8_t mode = begin ? 1 : 0;
  if (WriteFrame(link, MakeFrame(kFrameControl, {mode})) != kResultOk) return;
  Bytes head;
  if (ReadReply(link, head, 2) != kResultOk) return;
  Bytes rest;
  ReadReply(link, rest, static_cast<std::size_t>(head[1]) + 1);
}

}  // namespace jqx
