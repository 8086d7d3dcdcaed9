// The exchanges every gateway request is built on: acknowledged writes,
// chunked memory writes, Identify and the configuration control frame.
#pragma once

#include <cstdint>
#include <string>

#include "codec/frame.h"
#include "link/link.h"

namespace jqx {

inline constexpr std::size_t kMaxChunk = 56;

// Transact expecting the acknowledgement of the frame's type; sent, when
// given, tells whether the frame went out whole (a failure after that is a
// lost or wrong acknowledgement: the gateway may have acted on the frame).
int SendAcked(Link& link, const Bytes& frame, bool* sent = nullptr);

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
  // What came, and whether it is a whole Identify reply with a right
  // checksum (only then do the fields above say anything).
  Bytes received;
  bool wellFormed = false;
};

// Identify (01 00 01) and its 6-byte reply; a missing reply reads as zeros.
// What came is recorded whole: a reply that is not an Identify reply is
// read on while its bytes keep coming (a serial server's text line).
int Identify(Link& link, IdentifyReply& reply);

inline constexpr const char* kAnsweredWithText =
    "The port answered with text, not as the gateway does: ";
inline constexpr const char* kIncompleteReply =
    "The port gave an incomplete reply, not the gateway's: ";
// Says what came instead of an Identify reply.
std::string StrangeReplyMessage(const Bytes& received);

// The configuration control frame that begins (01) or ends (00) a download,
// and its reply, which is read and ignored.
void SendControl(Link& link, bool begin);

}  // namespace jqx
