/*
 * Turns frames and events into numbered, timed lines and keeps the newest of them. Sent, Received
 * and Event build a line and pass it to Add, which numbers it, gives its text to the sink and
 * stores it under one mutex. Views poll Since with the number they have reached.
 */
#include "link/traffic_recorder.h"

#include <cstdio>

#include "codec/frame_text.h"
#include "codec/hex_text.h"

namespace jqx {
namespace {

// Holds the pointer without owning it: the recorder must outlive its use by the links.
std::atomic<TrafficRecorder*> linkTraffic{nullptr};

const char* Arrow(TrafficLine::Kind kind) {
  switch (kind) {
    case TrafficLine::Kind::kSent:
      return "->";
    case TrafficLine::Kind::kReceived:
      return "<-";
    case TrafficLine::Kind::kEvent:
      break;
  }
  return "--";
}

}  // namespace

std::string TrafficLineText(const TrafficLine& line) {
  char head[48];
  std::snprintf(head, sizeof head, "%8lld ms %s ", line.ms, Arrow(line.kind));
  std::string text = head;
  if (!line.bytes.empty()) {
    text += BytesToHexText(line.bytes);
    text += "| ";
  }
  return text + line.text;
}

std::string TrafficText(const std::vector<TrafficLine>& lines, std::size_t from) {
  std::string text;
  for (std::size_t k = from; k < lines.size(); ++k) text += TrafficLineText(lines[k]) + '\n';
  return text;
}

TrafficRecorder::TrafficRecorder() : start_(std::chrono::steady_clock::now()) {}

void TrafficRecorder::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(sink);
}

void TrafficRecorder::Sent(const Bytes& frame) {
  // Tested before the line is built, so that copying and decoding the frame cost nothing while
  // recording is off.
  if (Recording()) Add({0, 0, TrafficLine::Kind::kSent, frame, DescribeFrame(frame, true)});
}

void TrafficRecorder::Received(const Bytes& frame) {
  if (Recording()) Add({0, 0, TrafficLine::Kind::kReceived, frame, DescribeFrame(frame, false)});
}

void TrafficRecorder::Event(const std::string& text) {
  if (Recording()) Add({0, 0, TrafficLine::Kind::kEvent, {}, text});
}

void TrafficRecorder::Add(TrafficLine line) {
  line.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start_)
                .count();
  std::lock_guard<std::mutex> lock(mutex_);
  line.number = count_++;
  // Called under the lock, which keeps the sink's lines in number order. A sink must not call back
  // into Since, Clear, SetSink or a recording method, as the mutex is not recursive.
  if (sink_) sink_(TrafficLineText(line));
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

std::vector<TrafficLine> TrafficRecorder::Since(std::uint64_t& next) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<TrafficLine> lines;
  if (!lines_.empty()) {
    const std::uint64_t first = lines_.front().number;
    // Kept numbers are consecutive, so a subtraction gives the index: with 5 to 9 kept, next 7
    // starts at index 2, and next 3 starts at the front.
    const std::size_t from = next > first ? static_cast<std::size_t>(next - first) : 0;
    if (from < lines_.size()) lines.assign(lines_.begin() + static_cast<long>(from), lines_.end());
  }
  next = count_;
  return lines;
}

void TrafficRecorder::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The count runs on, so numbers held by callers of Since stay valid.
  lines_.clear();
}

void SetLinkTraffic(TrafficRecorder* recorder) {
  linkTraffic.store(recorder);
}

TrafficRecorder* LinkTraffic() {
  return linkTraffic.load();
}

}  // namespace jqx
