// The simulated gateway on a pseudo-terminal: a thread that reads request
// frames from the master side, answers them from a GatewayState, and can
// misbehave on request. Programs open DevicePath() as a serial device.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "sim/gateway_state.h"
#include "sim/pty.h"

namespace jqx::sim {

// Misbehaviour, by the number of the request (from 0, counted since the
// faults were set). -1 switches a fault off.
struct Faults {
  int silentFrom = -1;     // no reply to this request or any later one
  int badChecksumAt = -1;  // the reply's last byte is wrong
  int wrongAckAt = -1;     // the reply's second byte is wrong
  int shortReplyAt = -1;   // the reply's last byte is missing
  int delayAt = -1;        // the reply comes delayMs late
  int delayMs = 0;
  int closeAt = -1;     // the gateway goes away instead of replying
  int byteGapMs = 0;    // every reply goes out one byte at a time with this gap
  int lateTailAt = -1;  // the reply's last byte comes lateTailMs after the rest
  int lateTailMs = 0;
  const char* text = nullptr;  // every request is answered with this text instead
};

class SimulatedGateway {
 public:
  SimulatedGateway() = default;
  ~SimulatedGateway();
  SimulatedGateway(const SimulatedGateway&) = delete;
  SimulatedGateway& operator=(const SimulatedGateway&) = delete;

  // Opens the pseudo-terminal and starts answering; false with the cause.
  bool Start(std::string* error);
  void Stop();
  const std::string& DevicePath() const { return pty_.slavePath; }
  // The line's own end of the device (raw), for a relay to write to.
  int LineDescriptor() const { return pty_.slave; }

  void SetFaults(const Faults& faults);
  int RequestsSeen() const { return requests_; }
  // Replies sent whole (counted since the faults were set).
  int RepliesSent() const { return replies_; }
  // Well-formed requests of one frame type received since the start.
  int FramesSeen(std::uint8_t type) const { return framesSeen_[type]; }

  // The state, to be read or changed only under the lock.
  std::mutex& Lock() { return mutex_; }
  GatewayState& State() { return state_; }

 private:
  void Run();
  void Serve(const Bytes& request);
  void Send(const Bytes& reply);

  PtyPair pty_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> replies_{0};
  std::array<std::atomic<int>, 256> framesSeen_{};
  std::mutex mutex_;
  GatewayState state_;
  Faults faults_;
};

}  // namespace jqx::sim
