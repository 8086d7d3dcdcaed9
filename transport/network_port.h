// Gateways behind Ethernet serial device servers: a port given as
// "tcp://HOST:PORT" is a raw TCP connection to the server, whose serial
// side must already run at the gateway's 19200 8N1; "rfc2217://HOST:PORT"
// speaks Telnet with the COM port control option (RFC 2217) and sets the
// remote port to 19200 baud, 8 data bits, no parity, 1 stop bit, no flow
// control. Replies over the network get an allowance on top of the
// protocol's time-outs: JQX_NETWORK_ALLOWANCE_MS (0 to 5000, default 100).
#pragma once

#include <memory>
#include <string>

#include "transport/fd_transport.h"

namespace jqx {

inline constexpr const char* kTcpScheme = "tcp://";
inline constexpr const char* kRfc2217Scheme = "rfc2217://";
inline constexpr int kDefaultNetworkAllowanceMs = 100;
inline constexpr const char* kNetworkAllowanceVariable = "JQX_NETWORK_ALLOWANCE_MS";
inline constexpr int kConnectTimeoutMs = 3000;

// Whether the port names a serial server rather than a local device.
bool IsNetworkPort(const std::string& port);
int NetworkAllowanceMs();

// Connects to the server of a "tcp://" or "rfc2217://" port within
// kConnectTimeoutMs (sooner when cancel is raised): the non-blocking
// socket, or -1 with the cause in why.
int ConnectToServer(const std::string& port, const CancelSignal* cancel, std::string* why);

// A TCP connection to a serial server, carrying the bytes as they are.
class TcpTransport : public FdTransport {
 public:
  explicit TcpTransport(int socket) : FdTransport(socket) {}

  int Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) override;
  bool AwaitInput(int milliseconds) override;
  void DiscardInput() override;

 protected:
  // Never raises SIGPIPE when the server has gone: the write fails instead.
  long WriteSome(const std::uint8_t* data, std::size_t count) override;
  std::string GoneText() const override;
};

// Opens a "tcp://" or "rfc2217://" port; nullptr with the cause in why.
std::unique_ptr<ITransport> OpenNetworkPort(const std::string& port, const CancelSignal* cancel,
                                            std::string* why);

}  // namespace jqx
