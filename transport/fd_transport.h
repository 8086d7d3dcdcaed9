// What the transports over a file descriptor share (a serial device, a TCP
// connection to a serial server): waiting with poll() on the descriptor and
// on the cancel signal, writes with a time-out, reads with the protocol's
// time-outs, the protocol's pauses. The descriptor is non-blocking.
#pragma once

#include <chrono>
#include <string>

#include "transport/transport.h"

namespace jqx {

// What is left until deadline, in whole milliseconds; 0 once it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline);

class FdTransport : public ITransport {
 public:
  ~FdTransport() override;
  FdTransport(const FdTransport&) = delete;
  FdTransport& operator=(const FdTransport&) = delete;

  bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override;
  int QueuedBytes() override;
  int Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) override;
  bool AwaitInput(int milliseconds) override;
  void Pause(int milliseconds) override;
  void SetCancelSignal(const CancelSignal* signal) override { cancel_ = signal; }
  std::string LostCause() const override { return lost_; }

 protected:
  explicit FdTransport(int fd) : fd_(fd) {}
  int Descriptor() const { return fd_; }
  bool Cancelled() const;
  // Polls the descriptor for events until the time is up; its events when
  // it is ready, 0 at the time-out, -1 when cancelled or failed.
  int WaitFor(short events, int milliseconds);
  // One write or read of the descriptor, as write(2) and read(2) answer.
  virtual long WriteSome(const std::uint8_t* data, std::size_t count);
  virtual long ReadSome(std::uint8_t* data, std::size_t count);
  // The words for a far end that has gone (read end of file or a failed
  // write); empty when the transport cannot tell more than the failure.
  virtual std::string GoneText() const { return {}; }
  // Remembers GoneText() as the cause the link reports.
  void NoteGone();

 private:
  int fd_;
  const CancelSignal* cancel_ = nullptr;
  std::string lost_;
};

}  // namespace jqx
