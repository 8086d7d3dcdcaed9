/*
 * Turns one frame into a line of readable text. DescribeFrame first checks that the frame is long
 * enough for its own length byte, then names the type, and then adds either the acknowledgement or
 * the details and checksum result. Details relies on that length check when it indexes into the
 * payload.
 */
#include "codec/frame_text.h"

#include <cstdio>

#include "codec/frame.h"

namespace jqx {
namespace {

// Returns null for an unlisted type, which the caller must test before building a string from it.
const char* FrameName(std::uint8_t type) {
  switch (type) {
    case kFrameIdentify:
      return "Identify";
    case kFrameReadHart:
      return "Read HART bus";
    case kFrameReadCommand:
      return "Read command";
    case kFrameReadBusState:
      return "Read bus state";
    case kFrameReadCommandStates:
      return "Read command states";
    case kFrameReadCommandData:
      return "Read command data";
    case kFrameReadMemory:
      return "Read memory";
    case kFrameReadAdvanced:
      return "Read advanced area";
    case kFrameWriteFieldbus:
      return "Write fieldbus";
    case kFrameWriteHart:
      return "Write HART bus";
    case kFrameWriteCommand:
      return "Write command";
    case kFrameClearBusState:
      return "Clear bus state";
    case kFrameWriteDeviceData:
      return "Write device data";
    case kFrameWriteMemory:
      return "Write memory";
    case kFrameWriteAdvanced:
      return "Write advanced area";
    case kFrameLeavePassThrough:
      return "Leave pass-through";
    case kFramePassThrough:
      return "Pass-through";
    case kFrameControl:
      return "Control";
    case kFrameReadFieldbus:
      return "Read fieldbus";
    default:
      return nullptr;
  }
}

// Patterns with a single conversion ignore b, so those callers pass 0. Text beyond the buffer
// would be cut off by snprintf.
std::string Format(const char* pattern, int a, int b) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// High byte first: 0x0B 0xB8 gives 3000.
int Address(const Bytes& frame, std::size_t at) {
  return frame[at] << 8 | frame[at + 1];
}

// What the payload says, for the frames whose layout names an address.
std::string Details(const Bytes& frame, bool request, int length) {
  const std::uint8_t type = frame[0];
  // A length of 4 puts the last payload byte at index 5, the highest one read here.
  if (type == kFrameReadMemory && request && length >= 4) {
    return Format(": %d bytes from %d", frame[5], Address(frame, 3));
  }
  // The reply has its address one byte earlier than the request, and the rest is data: length 18
  // means 16 bytes.
  if (type == kFrameReadMemory && !request && length >= 2) {
    return Format(": %d bytes from %d", length - 2, Address(frame, 2));
  }
  if (type == kFrameWriteMemory && request && length >= 3) {
    return Format(": %d bytes at %d", length - 3, Address(frame, 3));
  }
  if (type == kFrameWriteAdvanced && request && length >= 4) {
    return Format(": %d bytes at %d", frame[5], Address(frame, 3));
  }
  if (type == kFrameIdentify && !request && length >= 3) {
    return Format(": device type %d, firmware %d", frame[2], frame[3]) + "." +
           std::to_string(frame[4]);
  }
  // The first payload byte is left out of the count, so a request with nothing after it is shown
  // as a poll.
  if (type == kFramePassThrough && request) {
    return length <= 1 ? std::string(" poll") : Format(": %d bytes", length - 1, 0);
  }
  if (type == kFramePassThrough) {
    return length == 0 ? std::string(": nothing received") : Format(": %d bytes", length, 0);
  }
  return Format(", %d payload bytes", length, 0);
}

}  // namespace

// A pass-through reply (K L d1 ... dL) carries no checksum; every other
// frame ends with one.
std::string DescribeFrame(const Bytes& frame, bool request) {
  const bool unchecked = !request && !frame.empty() && frame[0] == kFramePassThrough;
  const std::size_t least = unchecked ? 2 : 3;
  if (frame.size() < least) {
    return Format("Incomplete frame (%d of at least %d bytes)", static_cast<int>(frame.size()),
                  static_cast<int>(least));
  }
  const char* name = FrameName(frame[0]);
  if (!name) return Format("Unknown frame type 0x%02X, %d bytes", frame[0], int(frame.size()));
  const int length = frame[1];
  // The least size covers type, length and, where present, the checksum. A pass-through reply with
  // length 2 needs 4 bytes; other frames need 5.
  const std::size_t size = static_cast<std::size_t>(length) + least;
  if (frame.size() < size) {
    return std::string(name) + Format(": incomplete, %d of %d bytes",
                                      static_cast<int>(frame.size()), static_cast<int>(size));
  }
  std::string text = name;
  // The size test guards the three-byte range, since a pass-through reply may have just two bytes.
  if (!request && frame.size() >= 3 &&
      Bytes(frame.begin(), frame.begin() + 3) == AckFor(frame[0])) {
    text += " acknowledged";
  } else {
    if (!request) text += " reply";
    text += Details(frame, request, length);
    if (!unchecked) text += FrameChecksumOk(frame, size) ? ", checksum right" : ", checksum wrong";
  }
  // Surplus bytes do not spoil the description: the reply 05 00 05 FF reads as acknowledged, with
  // one extra byte.
  if (frame.size() > size) text += Format(", extra bytes: %d", int(frame.size() - size), 0);
  return text;
}

}  // namespace jqx
