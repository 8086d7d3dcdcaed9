// The serial debugging assistant without its window: pass-through frames
// built from head, data and check texts, the check byte, the auto-send
// period, and the receive box with its pause.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "codec/bytes.h"

namespace jqx {

inline constexpr const char* kDefaultPeriod = "500";
inline constexpr std::size_t kMaxSendText = 1001;

// A frame to send, or the message saying why there is none.
struct PassThroughFrame {
  bool ok = false;
  Bytes bytes;
  std::string message;
};

// 4B (n+1) 00 head data check S from the three texts (empty ones left out).
// Refusals: "The head data format is wrong", "Part of the data is wrong",
// "The end data format is wrong", "Data length is too large".
PassThroughFrame BuildPassThrough(const std::string& head, const std::string& data,
                                  const std::string& check);

// 4B 01 00 4C: asks for received bytes.
Bytes PollFrame();
// 4A 02 00 00 4C: sent once when the assistant closes.
Bytes LeaveFrame();

// The check text for a data text (XOR of its bytes), or "Wrong data format".
struct CheckText {
  bool ok = false;
  std::string text;
};
CheckText ChecksumOf(const std::string& data);

// The auto-send period: below 500 (or not a number) "500", above 65536 "65536".
std::string ClampPeriod(const std::string& period);

// The receive box's log: the newest kMaxLines lines (the oldest go first),
// which is what Save writes.
class ReceiveLog {
 public:
  static constexpr std::size_t kMaxLines = 100000;
  // A 'K' reply with data adds its bytes as a line, marked "<-", unless
  // paused; a stamp (the time it came) goes in front in brackets. Returns
  // the line added, without its line end; empty when none was.
  std::string OnReply(const Bytes& reply, const std::string& stamp = {});
  // The same for a pass-through frame sent with bytes (head, data, check),
  // marked "->"; a poll adds nothing.
  std::string OnSent(const Bytes& frame, const std::string& stamp = {});
  // The pause button: toggles the pause and its text.
  void Toggle();
  bool Paused() const { return paused_; }
  // "Pause show" at first, then "Go on" while paused and "Pause" when not.
  const std::string& PauseButtonText() const { return buttonText_; }
  void Clear() { lines_.clear(); }
  // Every kept line, each ending in CR LF.
  std::string Text() const;
  std::size_t LineCount() const { return lines_.size(); }

 private:
  std::string AddLine(const char* direction, const Bytes& bytes, const std::string& stamp);

  bool paused_ = false;
  std::string buttonText_ = "Pause show";
  std::deque<std::string> lines_;
};

// The texts sent before, for Up and Down in the data field: newest last,
// no two equal neighbours, at most kMaxHistory of them.
class SendHistory {
 public:
  static constexpr std::size_t kMaxHistory = 50;
  void Add(const std::string& text);
  // The text before (Older) or after (Newer) the one shown; Newer past the
  // newest gives an empty text. Both start again from the end after Add.
  std::string Older();
  std::string Newer();

 private:
  std::vector<std::string> texts_;
  std::size_t position_ = 0;  // texts_.size() means "past the newest"
};

}  // namespace jqx
