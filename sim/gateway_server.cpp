/*
 * A worker thread gathers bytes from the master side until they form a complete frame, and hands
 * frames with a valid checksum to Serve. Serve takes the reply from the shared GatewayState,
 * distorts it as the current faults ask and writes it back. One mutex guards both the state and
 * the faults, while the counters are atomic and can be read without it.
 */
#include "sim/gateway_server.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace jqx::sim {
namespace {

// Also bounds how long an idle thread takes to notice that running_ was cleared.
constexpr int kPollMs = 20;
// A request whose rest does not come within this time is dropped.
constexpr int kFrameGapMs = 300;

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

SimulatedGateway::~SimulatedGateway() {
  Stop();
}

bool SimulatedGateway::Start(std::string* error) {
  if (!OpenPtyPair(pty_, error)) return false;
  running_ = true;
  thread_ = std::thread(&SimulatedGateway::Run, this);
  return true;
}

void SimulatedGateway::Stop() {
  // The order matters: the cleared flag ends the loop, and the descriptors are closed only after
  // the join because the thread still uses them until then.
  running_ = false;
  if (thread_.joinable()) thread_.join();
  ClosePtyPair(pty_);
}

void SimulatedGateway::SetFaults(const Faults& faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_ = faults;
  // Restarting the count makes fault numbers relative to this call: with delayAt = 2, the third
  // request from here is delayed.
  requests_ = 0;
  replies_ = 0;
}

void SimulatedGateway::Run() {
  Bytes buffer;
  auto lastByte = std::chrono::steady_clock::now();
  while (running_ && pty_.master >= 0) {
    pollfd waiting{pty_.master, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0 || !(waiting.revents & POLLIN)) {
      if (!buffer.empty() &&
          std::chrono::steady_clock::now() - lastByte > std::chrono::milliseconds(kFrameGapMs)) {
        buffer.clear();
      }
      continue;
    }
    std::uint8_t chunk[512];
    const ssize_t got = read(pty_.master, chunk, sizeof chunk);
    if (got <= 0) {
      SleepMs(kPollMs);
      continue;
    }
    lastByte = std::chrono::steady_clock::now();
    buffer.insert(buffer.end(), chunk, chunk + got);
    // One read may bring several frames or only part of one: complete frames are taken off the
    // front and the rest waits for more bytes. A frame with a bad checksum is dropped unanswered
    // and uncounted.
    while (const std::size_t size = FrameSize(buffer)) {
      const Bytes request(buffer.begin(), buffer.begin() + static_cast<long>(size));
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(size));
      if (ChecksumValid(request)) Serve(request);
    }
  }
}

void SimulatedGateway::Serve(const Bytes& request) {
  const int number = requests_++;
  ++framesSeen_[request[0]];
  Faults faults;
  Bytes reply;
  {
    // The lock covers only the copy of the faults and the making of the reply; the sleeps and
    // writes below run without it. The state handles the request even when a fault then withholds
    // the reply.
    std::lock_guard<std::mutex> lock(mutex_);
    faults = faults_;
    reply = state_.Handle(request);
  }
  if (faults.closeAt >= 0 && number >= faults.closeAt) {
    ClosePtyPair(pty_);
    running_ = false;
    return;
  }
  // The text also replaces an empty reply, so requests the state would leave unanswered get it
  // too; silentFrom still wins over it.
  if (faults.text) reply.assign(faults.text, faults.text + std::strlen(faults.text));
  if (reply.empty() || (faults.silentFrom >= 0 && number >= faults.silentFrom)) return;
  if (number == faults.badChecksumAt) reply.back() = static_cast<std::uint8_t>(reply.back() + 1);
  if (number == faults.wrongAckAt && reply.size() > 1) reply[1] ^= 0x01;
  if (number == faults.shortReplyAt) reply.pop_back();
  if (number == faults.delayAt) SleepMs(faults.delayMs);
  if (number == faults.lateTailAt && reply.size() > 1) {
    Send(Bytes(reply.begin(), reply.end() - 1));
    SleepMs(faults.lateTailMs);
    Send({reply.back()});
  } else if (faults.byteGapMs > 0) {
    // A slow reply ends with the gateway, so stopping it never waits for
    // the rest of the bytes.
    for (std::uint8_t byte : reply) {
      if (!running_) return;
      Send({byte});
      SleepMs(faults.byteGapMs);
    }
  } else {
    Send(reply);
  }
  ++replies_;
}

void SimulatedGateway::Send(const Bytes& reply) {
  std::size_t done = 0;
  while (done < reply.size() && pty_.master >= 0) {
    const ssize_t sent = write(pty_.master, reply.data() + done, reply.size() - done);
    if (sent > 0) {
      // A write may take only part of the reply; the next one goes on from done.
      done += static_cast<std::size_t>(sent);
    } else if (errno == EAGAIN || errno == EINTR) {
      SleepMs(1);
    } else {
      return;
    }
  }
}

}  // namespace jqx::sim
