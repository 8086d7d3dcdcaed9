// The simulated gateway "on the network": a listening TCP socket whose
// client's bytes go to the gateway's line and whose replies come back, as
// an Ethernet serial server in raw mode does. One client at a time.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace jqx::sim {

class TcpRelay {
 public:
  TcpRelay() = default;
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;
  ~TcpRelay() { Stop(); }

  // Listens on "HOST:PORT" and relays to the line descriptor (not owned);
  // false with the cause in error.
  bool Start(const std::string& address, int line, std::string* error);
  void Stop();

 private:
  void Run();
  void Relay(int client);

  int listener_ = -1;
  int line_ = -1;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace jqx::sim
