// A byte channel to the gateway. The serial port is one implementation; an
// in-memory one serves tools that only need to see the frames. The protocol
// code above it never knows which one it talks to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "codec/bytes.h"

namespace jqx {

class CancelSignal;

class ITransport {
 public:
  virtual ~ITransport() = default;
  // Writes all count bytes; false when the transport fails or times out
  // before the last one. written gets the count that went out either way.
  virtual bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) = 0;
  // Bytes waiting to be read; -1 when the device has failed.
  virtual int QueuedBytes() = 0;
  // Reads up to count bytes, returning when count bytes arrived, when
  // interByteMs pass without a byte after the first, or when totalMs pass;
  // the number read, or -1 when the device failed before any byte came.
  virtual int Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) = 0;
  // Waits up to milliseconds for a first received byte; whether one is
  // there. Transports that never wait only look.
  virtual bool AwaitInput(int milliseconds) {
    (void)milliseconds;
    return QueuedBytes() > 0;
  }
  // Drops whatever was received but not read.
  virtual void DiscardInput() = 0;
  // The protocol's fixed pauses.
  virtual void Pause(int milliseconds) = 0;
  // Makes pauses, reads and writes end at once (reads and writes failing)
  // while the signal is raised. Transports that never wait ignore it.
  virtual void SetCancelSignal(const CancelSignal* signal) { (void)signal; }
  // Why the far end is gone, when a transport can tell (a serial server
  // that closed the connection); empty otherwise.
  virtual std::string LostCause() const { return {}; }
};

}  // namespace jqx
