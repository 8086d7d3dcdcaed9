/*
 * Answers frames from memory: Write records a frame and queues its reply, and Read drains that
 * queue without waiting.
 */
#include "transport/accepting_transport.h"

#include "codec/frame.h"

namespace jqx {

// Treats each call as one whole frame, of at least one byte because the first selects the reply.
// Other frame types succeed without a reply.
bool AcceptingTransport::Write(const std::uint8_t* data, std::size_t count, std::size_t& written) {
  const Bytes frame(data, data + count);
  sent_->push_back(frame);
  written = count;
  Bytes reply;
  if (frame[0] == kFrameIdentify) {
    reply = MakeFrame(kFrameIdentify, {kGatewayDeviceType, static_cast<std::uint8_t>(major_),
                                       static_cast<std::uint8_t>(minor_)});
  } else if (frame[0] == kFrameControl) {
    reply = MakeFrame(kFrameControl, {});
  } else if (frame[0] >= kFrameWriteFieldbus && frame[0] <= kFrameWriteAdvanced) {
    reply = AckFor(frame[0]);
  }
  // Replies not yet read stay in front, in order.
  pending_.insert(pending_.end(), reply.begin(), reply.end());
  return true;
}

int AcceptingTransport::Read(std::uint8_t* data, std::size_t count, int, int) {
  std::size_t got = 0;
  while (got < count && !pending_.empty()) {
    data[got++] = pending_.front();
    pending_.pop_front();
  }
  return static_cast<int>(got);
}

}  // namespace jqx
