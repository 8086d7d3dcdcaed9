/*
 * Carries the gateway's framed exchanges over a Link. WriteMemoryChunked cuts a block into frames
 * and passes each through SendAcked, which waits for the matching acknowledgement. Identify and
 * SendControl write and read in separate steps, so that a reply gathered in pieces reaches the
 * link's record as one entry.
 */
#include "link/protocol.h"

#include <cctype>

#include <algorithm>

#include "codec/hex_text.h"
#include "model/result_codes.h"

namespace jqx {

// The frame must not be empty: its first byte selects the acknowledgement to wait for.
int SendAcked(Link& link, const Bytes& frame, bool* sent) {
  return Transact(link, frame, AckFor(frame[0]), sent);
}

int WriteMemoryChunked(Link& link, std::uint8_t type, ChunkLayout layout, std::uint16_t address,
                       const Bytes& data) {
  // Stops at the first chunk that fails, with the earlier ones already acknowledged; empty data
  // sends nothing and succeeds. 130 bytes go out as 56, 56 and 18, at address, address + 56 and
  // address + 112.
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

namespace {

constexpr std::size_t kIdentifyReplySize = 6;
constexpr std::size_t kLongestStrangeReply = 256;

// True for no bytes at all, so StrangeReplyMessage tests for an empty reply first.
bool IsText(const Bytes& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
    return (byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n' || byte == '\t';
  });
}

}  // namespace

int Identify(Link& link, IdentifyReply& reply) {
  reply = IdentifyReply{};
  if (const int code = WriteFrame(link, {kFrameIdentify, 0, kFrameIdentify}); code != kResultOk) {
    return code;
  }
  Bytes& bytes = reply.received;
  const int code = ReadReplyUnrecorded(link, bytes, kIdentifyReplySize);
  // A foreign first byte means the 6 bytes may be the start of something longer; the rest is added
  // for the message, while code keeps the result of the first read.
  if (!bytes.empty() && bytes[0] != kFrameIdentify && link.IsOpen()) {
    Bytes more(kLongestStrangeReply);
    const int read =
        link.Transport()->Read(more.data(), more.size(), kInterByteTimeoutMs, kInterByteTimeoutMs);
    if (read > 0) bytes.insert(bytes.end(), more.begin(), more.begin() + read);
  }
  if (!bytes.empty()) link.RecordReceived(bytes);
  // The second byte counts data bytes: 6 less type, count and checksum leaves 3, namely device
  // type, major and minor.
  reply.wellFormed = bytes.size() >= kIdentifyReplySize && bytes[0] == kFrameIdentify &&
                     bytes[1] == kIdentifyReplySize - 3 &&
                     FrameChecksumOk(bytes, kIdentifyReplySize);
  if (reply.wellFormed) {
    reply.deviceType = bytes[2];
    reply.major = bytes[3];
    reply.minor = bytes[4];
  }
  return code;
}

std::string StrangeReplyMessage(const Bytes& received) {
  if (!received.empty() && IsText(received)) {
    std::string text(received.begin(), received.end());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return kAnsweredWithText + ("'" + text + "'");
  }
  return kIncompleteReply + BytesToSpacedHex(received);
}

// The reply is read in two parts (its length is in its second byte) and
// recorded as the one frame it is.
void SendControl(Link& link, bool begin) {
  const std::uint8_t mode = begin ? 1 : 0;
  if (WriteFrame(link, MakeFrame(kFrameControl, {mode})) != kResultOk) return;
  Bytes reply;
  if (ReadReplyUnrecorded(link, reply, 2) == kResultOk && reply.size() == 2) {
    Bytes rest;
    // The count leaves out the checksum, hence the + 1: a count of 1 means two more bytes. The
    // result is dropped, since whatever came is recorded anyway.
    ReadReplyUnrecorded(link, rest, static_cast<std::size_t>(reply[1]) + 1);
    reply.insert(reply.end(), rest.begin(), rest.end());
  }
  if (!reply.empty()) link.RecordReceived(reply);
}

}  // namespace jqx
