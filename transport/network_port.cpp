#include "transport/network_port.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "transport/cancel_signal.h"
#include "transport/telnet_com_port.h"
#include "transport/time_setting.h"

namespace jqx {
namespace {

struct Address {
  std::string host;
  std::string service;
};

// "HOST:PORT" or "[IPv6]:PORT" after the scheme; the port a number from 1
// to 65535.
bool ParseAddress(const std::string& port, Address& address) {
  // The caller has already checked the scheme, so "://" is present and the find needs no test.
  const std::size_t scheme = port.find("://");
  const std::string rest = port.substr(scheme + 3);
  // The last colon splits host from port, since an IPv6 host has colons of its own: "[::1]:4001"
  // gives "[::1]" and "4001", and the brackets then come off because getaddrinfo wants "::1".
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  address.host = rest.substr(0, colon);
  address.service = rest.substr(colon + 1);
  if (address.host.front() == '[' && address.host.back() == ']') {
    address.host = address.host.substr(1, address.host.size() - 2);
  }
  // At most five digits get through, so stoi below can neither throw nor overflow; "99999" still
  // fits an int and fails the range check.
  if (address.host.empty() || address.service.empty() || address.service.size() > 5 ||
      address.service.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const int number = std::stoi(address.service);
  return number >= 1 && number <= 65535;
}

// Waits for a non-blocking connect to finish; 0, or the error number.
int AwaitConnect(int fd, const CancelSignal* cancel) {
  // poll skips an entry with a negative descriptor, so without a cancel signal only the socket is
  // watched.
  pollfd waiting[2] = {{fd, POLLOUT, 0}, {cancel ? cancel->Descriptor() : -1, POLLIN, 0}};
  int ready = 0;
  do {
    ready = poll(waiting, 2, kConnectTimeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return errno;
  // Checked before the socket's result, so a cancel wins even when the connect finishes at the
  // same moment.
  if (waiting[1].revents & POLLIN) return ECANCELED;
  if (ready == 0) return ETIMEDOUT;
  // A socket turns writable when the connect fails as well as when it succeeds; only SO_ERROR
  // tells which, with 0 for success.
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

// A connected, non-blocking socket, or -1 with the error number.
int ConnectTo(const addrinfo& candidate, const CancelSignal* cancel, int& error) {
  const int fd = socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                        candidate.ai_protocol);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  // On a non-blocking socket EINPROGRESS is the normal answer, not a failure: the outcome is
  // awaited separately.
  error = connect(fd, candidate.ai_addr, candidate.ai_addrlen) == 0 ? 0 : errno;
  if (error == EINPROGRESS) error = AwaitConnect(fd, cancel);
  if (error != 0) {
    close(fd);
    return -1;
  }
  // Frames are short and each waits for its reply: send them at once.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

std::string ConnectFailure(int error, const Address& address) {
  const std::string where = address.host + ":" + address.service;
  switch (error) {
    case ECONNREFUSED:
      return "the serial server at " + where + " refused the connection";
    case ETIMEDOUT:
      return "no answer from the serial server at " + where;
    case ECANCELED:
      return "cancelled";
    default:
      return where + ": " + std::strerror(error);
  }
}

}  // namespace

bool IsNetworkPort(const std::string& port) {
  return port.starts_with(kTcpScheme) || port.starts_with(kRfc2217Scheme);
}

int NetworkAllowanceMs() {
  // The environment is read on the first call only; a later change of the variable has no effect
  // in a running program.
  static const int allowance =
      MillisecondsSetting(kNetworkAllowanceVariable, kDefaultNetworkAllowanceMs);
  return allowance;
}

int ConnectToServer(const std::string& port, const CancelSignal* cancel, std::string* why) {
  Address address;
  if (!IsNetworkPort(port) || !ParseAddress(port, address)) {
    if (why) *why = "not a network address (give it as tcp://HOST:PORT or rfc2217://HOST:PORT)";
    return -1;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int code = getaddrinfo(address.host.c_str(), address.service.c_str(), &hints, &found);
      code != 0) {
    if (why) *why = "unknown host " + address.host + ": " + gai_strerror(code);
    return -1;
  }
  int error = 0;
  int fd = -1;
  // A host may resolve to several addresses, IPv6 and IPv4 alike. When none connects, error holds
  // the cause from the last one tried.
  for (const addrinfo* candidate = found; candidate && fd < 0; candidate = candidate->ai_next) {
    fd = ConnectTo(*candidate, cancel, error);
  }
  freeaddrinfo(found);
  if (fd < 0 && why) *why = ConnectFailure(error, address);
  return fd;
}

int TcpTransport::Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) {
  const int allowance = NetworkAllowanceMs();
  // Both limits grow, because the network can delay the first byte of a reply as well as open a
  // gap between two bytes the server received together.
  return FdTransport::Read(data, count, interByteMs + allowance, totalMs + allowance);
}

bool TcpTransport::AwaitInput(int milliseconds) {
  return FdTransport::AwaitInput(milliseconds + NetworkAllowanceMs());
}

// A socket has no input queue to flush: what is there is read and dropped.
void TcpTransport::DiscardInput() {
  std::uint8_t dropped[256];
  while (ReadSome(dropped, sizeof dropped) > 0) {
  }
}

long TcpTransport::WriteSome(const std::uint8_t* data, std::size_t count) {
  return send(Descriptor(), data, count, MSG_NOSIGNAL);
}

std::string TcpTransport::GoneText() const {
  return "the serial server closed the connection";
}

std::unique_ptr<ITransport> OpenNetworkPort(const std::string& port, const CancelSignal* cancel,
                                            std::string* why) {
  const int socket = ConnectToServer(port, cancel, why);
  if (socket < 0) return nullptr;
  if (!port.starts_with(kRfc2217Scheme)) return std::make_unique<TcpTransport>(socket);
  // The object owns the socket from here on, so returning after a failed negotiation also closes
  // the connection.
  auto telnet = std::make_unique<TelnetComPort>(socket);
  if (!telnet->Negotiate(why)) return nullptr;
  return telnet;
}

}  // namespace jqx
