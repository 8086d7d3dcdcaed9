// A serial server's port under Telnet COM port control (RFC 2217): data
// bytes 255 are doubled on the wire, the server's Telnet commands are taken
// out of what is read and answered, and at the start the remote port is set
// to the gateway's 19200 baud, 8 data bits, no parity, 1 stop bit, no flow
// control, each setting confirmed by the server.
#pragma once

#include <string>

#include "transport/network_port.h"

namespace jqx {

class TelnetComPort : public TcpTransport {
 public:
  explicit TelnetComPort(int socket) : TcpTransport(socket) {}

  // Agrees on binary data and COM port control and sets the remote port;
  // false with the cause in why.
  bool Negotiate(std::string* why);

  bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override;
  int QueuedBytes() override;
  int Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) override;
  bool AwaitInput(int milliseconds) override;
  void DiscardInput() override;

 protected:
  // Data bytes only; -1 with EAGAIN when what came was all Telnet.
  long ReadSome(std::uint8_t* data, std::size_t count) override;

 private:
  enum class State { kData, kCommand, kOption, kSub, kSubCommand };
  // Reads what the socket holds without waiting; false when the connection
  // has gone.
  bool ReadFromServer();
  void Feed(const std::uint8_t* raw, std::size_t count);
  void Negotiation(std::uint8_t command, std::uint8_t option);
  void Subnegotiation();
  bool SendAll(const Bytes& bytes);
  std::size_t CopyDecoded(std::uint8_t* data, std::size_t count);

  Bytes decoded_;
  State state_ = State::kData;
  std::uint8_t command_ = 0;
  Bytes sub_;
  int confirmed_ = 0;  // the port settings the server confirmed, one bit each
  bool refused_ = false;
};

}  // namespace jqx
