// A serial device (USB adapter, on-board UART, pseudo-terminal) opened
// exclusively in raw mode at 19200 baud, 8 data bits, no parity, 1 stop bit.
#pragma once

#include <memory>
#include <string>

#include "link/transport.h"

namespace jqx {

class SerialPort : public ITransport {
 public:
  // Opens and configures the device; nullptr with the cause in why.
  static std::unique_ptr<SerialPort> Open(const std::string& path, std::string* why);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override;
  int QueuedBytes() override;
  int Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) override;
  void DiscardInput() override;
  void Pause(int milliseconds) override;
  bool AwaitInput(int milliseconds) override;
  void SetCancelSignal(const CancelSignal* signal) override { cancel_ = signal; }

 private:
  explicit SerialPort(int fd) : fd_(fd) {}
  // Polls the device for events until the deadline; 1 when it is ready, 0
  // at the deadline, -1 when cancelled or failed.
  int WaitFor(short events, int milliseconds);

  int fd_;
  const CancelSignal* cancel_ = nullptr;
};

// The words for why the device at path could not be opened; a refused
// permission names the group that owns the device (dialout, uucp, ...).
std::string OpenFailureCause(int errorNumber, const std::string& path);

}  // namespace jqx
