// A serial device (USB adapter, on-board UART, pseudo-terminal) opened
// exclusively in raw mode at 19200 baud, 8 data bits, no parity, 1 stop bit.
#pragma once

#include <memory>
#include <string>

#include "transport/fd_transport.h"

namespace jqx {

class SerialPort : public FdTransport {
 public:
  // Opens and configures the device; nullptr with the cause in why.
  static std::unique_ptr<SerialPort> Open(const std::string& path, std::string* why);
  ~SerialPort() override;

  void DiscardInput() override;

 private:
  explicit SerialPort(int fd) : FdTransport(fd) {}
};

// The words for why the device at path could not be opened; a refused
// permission names the group that owns the device (dialout, uucp, ...).
std::string OpenFailureCause(int errorNumber, const std::string& path);

}  // namespace jqx
