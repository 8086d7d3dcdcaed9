// Debian's ser2net as the serial device server in front of a device (the
// simulated gateway's pseudo-terminal), listening only on 127.0.0.1: raw
// TCP or Telnet with COM port control (RFC 2217).
#pragma once

#include <sys/types.h>

#include <string>

namespace jqx::test {

class SerialServer {
 public:
  SerialServer() = default;
  SerialServer(const SerialServer&) = delete;
  SerialServer& operator=(const SerialServer&) = delete;
  ~SerialServer() { Kill(); }

  // Starts ser2net for device and waits until it listens; false with the
  // cause.
  bool Start(const std::string& device, bool rfc2217, std::string* error);
  // Ends the server at once, as a power cut or a pulled cable would.
  void Kill();
  // The port to give the program: "tcp://127.0.0.1:N" or "rfc2217://127.0.0.1:N".
  const std::string& Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  std::string port_;
};

// A socket listening on a free port of 127.0.0.1 that accepts and never
// speaks (a stalled server); the port goes to port.
int ListenOnLoopback(int& port);
// A TCP port on 127.0.0.1 that nothing listens on at the moment.
int FreeTcpPort();

}  // namespace jqx::test
