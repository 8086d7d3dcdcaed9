/*
 * Carries bytes unchanged between a TCP client and the gateway's line, on a thread of its own.
 * Start opens the listener before it launches the thread, so an address already in use is reported
 * to the caller. The thread waits for a client, relays until it leaves, then waits for the next.
 * Stop clears the flag that both loops test, joins the thread and only then closes the listener.
 */
#include "sim/tcp_relay.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace jqx::sim {
namespace {

// Bounds how long an idle loop takes to notice Stop.
constexpr int kPollMs = 100;

// Writes all of data to fd (a socket without SIGPIPE); false when it fails.
bool WriteAll(int fd, const unsigned char* data, std::size_t count, bool socket) {
  while (count > 0) {
    // MSG_NOSIGNAL exists for sockets only, so the line takes plain write. Without the flag, a
    // client that has left could end the process with SIGPIPE.
    const ssize_t sent = socket ? send(fd, data, count, MSG_NOSIGNAL) : write(fd, data, count);
    if (sent <= 0) return false;
    data += sent;
    count -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

bool TcpRelay::Start(const std::string& address, int line, std::string* error) {
  // The last colon splits the address, so "::1:5000" gives host "::1" and port "5000".
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos) {
    if (error) *error = "give the address as HOST:PORT";
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string host = address.substr(0, colon);
  if (const int code = getaddrinfo(host.c_str(), address.substr(colon + 1).c_str(), &hints, &found);
      code != 0) {
    if (error) *error = address + ": " + gai_strerror(code);
    return false;
  }
  listener_ = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const bool listening = listener_ >= 0 &&
                         bind(listener_, found->ai_addr, found->ai_addrlen) == 0 &&
                         listen(listener_, 1) == 0;
  // Kept now, because freeaddrinfo and close may change errno.
  const int failure = errno;
  freeaddrinfo(found);
  if (!listening) {
    if (error) *error = address + ": " + std::strerror(failure);
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return false;
  }
  line_ = line;
  running_ = true;
  thread_ = std::thread(&TcpRelay::Run, this);
  return true;
}

void TcpRelay::Stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
  // The destructor calls Stop again; with -1 and a joined thread that does nothing.
  listener_ = -1;
}

void TcpRelay::Run() {
  while (running_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    const int on = 1;
    // Short replies go out at once instead of being held back to fill a packet.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Relay(client);
    close(client);
  }
}

// Bytes go both ways until the client leaves or the relay stops.
void TcpRelay::Relay(int client) {
  unsigned char buffer[512];
  while (running_) {
    pollfd waiting[2] = {{client, POLLIN, 0}, {line_, POLLIN, 0}};
    if (poll(waiting, 2, kPollMs) <= 0) continue;
    // A hang-up must lead to the read, whose 0 or error ends this client; ignored, it would make
    // poll return at once forever.
    if (waiting[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t got = read(client, buffer, sizeof buffer);
      if (got <= 0 || !WriteAll(line_, buffer, static_cast<std::size_t>(got), false)) return;
    }
    if (waiting[1].revents & POLLIN) {
      const ssize_t got = read(line_, buffer, sizeof buffer);
      // An empty or failed read from the line does not drop the client.
      if (got > 0 && !WriteAll(client, buffer, static_cast<std::size_t>(got), true)) return;
    }
  }
}

}  // namespace jqx::sim
