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

 private:
  explicit SerialPort(int fd) : fd_(fd) {}
  int fd_;
};

// The words for why a device could not be opened.
std::string OpenFailureCause(int errorNumber);

}  // namespace jqx
