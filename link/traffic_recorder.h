// What went over the links, frame by frame, for the engineer (and whoever
// supports them) to read when a download fails on site: the time, the
// direction, the bytes and the frame decoded, with time-outs, cancels and
// the port opening and closing as lines of their own. Links of any thread
// record into one recorder; it keeps the newest lines for the views, which
// take what is new when they refresh, and hands each line to a sink (the
// command-line tool's trace file) as it comes. While it is not recording,
// a link only looks at one flag.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "codec/bytes.h"

namespace jqx {

struct TrafficLine {
  enum class Kind { kSent, kReceived, kEvent };
  std::uint64_t number = 0;  // counts every line since the recorder was made
  long long ms = 0;          // since the recorder was made
  Kind kind = Kind::kEvent;
  Bytes bytes;
  std::string text;  // the frame decoded, or the event
};

// "  1234 ms -> 08 04 00 00 A0 40 EC | Read memory: 64 bytes from 160, ..."
// ("<-" received, "--" an event with no bytes).
std::string TrafficLineText(const TrafficLine& line);
// The lines from the given one on, each ended by a line feed.
std::string TrafficText(const std::vector<TrafficLine>& lines, std::size_t from = 0);

class TrafficRecorder {
 public:
  static constexpr std::size_t kKeptLines = 20000;
  using Sink = std::function<void(const std::string& text)>;

  TrafficRecorder();

  void SetRecording(bool on) { recording_.store(on, std::memory_order_relaxed); }
  bool Recording() const { return recording_.load(std::memory_order_relaxed); }
  // Receives every line's text as it is recorded, in order.
  void SetSink(Sink sink);

  void Sent(const Bytes& frame);
  void Received(const Bytes& frame);
  void Event(const std::string& text);

  // The kept lines numbered from next on; next becomes the number after the
  // last one returned. Lines dropped from the front are skipped.
  std::vector<TrafficLine> Since(std::uint64_t& next) const;
  void Clear();

 private:
  void Add(TrafficLine line);

  std::atomic<bool> recording_{false};
  const std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;
  std::deque<TrafficLine> lines_;
  std::uint64_t count_ = 0;
  Sink sink_;
};

// The recorder new links record into (none at first): the window's or the
// command-line tool's, set once at start-up.
void SetLinkTraffic(TrafficRecorder* recorder);
TrafficRecorder* LinkTraffic();

}  // namespace jqx
