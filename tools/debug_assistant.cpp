/*
 * Builds the assistant's frames from hexadecimal text and keeps its receive log and send history.
 * User text is upper-cased and checked before it is converted, and a refusal travels back as a
 * message instead of a frame. ReceiveLog takes whole frames, cuts out the user's bytes and stores
 * them as text lines; SendHistory walks a bounded list with a position that Add resets.
 */
#include "tools/debug_assistant.h"

#include "codec/frame.h"
#include "codec/hex_text.h"
#include "model/decimal.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr int kMinPeriod = 500;
constexpr int kMaxPeriod = 65536;
constexpr std::size_t kMaxLengthByte = 255;

PassThroughFrame Refused(const char* message) {
  PassThroughFrame frame;
  frame.message = message;
  return frame;
}

}  // namespace

PassThroughFrame BuildPassThrough(const std::string& head, const std::string& data,
                                  const std::string& check) {
  // The second byte is a placeholder, filled in once the total size is known.
  std::string text = "4B 00 00";
  const struct {
    std::string field;
    const char* message;
  } parts[] = {{UpperCase(head), "The head data format is wrong"},
               {UpperCase(data), "Part of the data is wrong"},
               {UpperCase(check), "The end data format is wrong"}};
  for (const auto& part : parts) {
    // An empty field is allowed here, but CountHexBytes would refuse it.
    if (part.field.empty()) continue;
    if (!CountHexBytes(part.field)) return Refused(part.message);
    text += " " + part.field;
  }
  // The text is 8 characters plus 3 for each user byte, so 331 bytes reach the limit of 1001.
  if (text.size() >= kMaxSendText) return Refused("Data length is too large");
  PassThroughFrame frame;
  frame.ok = true;
  frame.bytes = HexTextToBytes(text);
  // The length byte must hold the count of the bytes after it.
  if (frame.bytes.size() - 2 > kMaxLengthByte) return Refused("Data length is too large");
  frame.bytes[1] = static_cast<std::uint8_t>(frame.bytes.size() - 2);
  // The sum goes last because it covers the length byte, and the length does not count it.
  frame.bytes.push_back(Sum8(frame.bytes));
  return frame;
}

Bytes PollFrame() {
  return BuildPassThrough("", "", "").bytes;
}

Bytes LeaveFrame() {
  return MakeFrame(kFrameLeavePassThrough, {0, 0});
}

CheckText ChecksumOf(const std::string& data) {
  const std::string upper = UpperCase(data);
  if (!CountHexBytes(upper)) return {false, "Wrong data format"};
  return {true, XorHexBytes(upper)};
}

std::string ClampPeriod(const std::string& period) {
  const int value = ToInt(period);
  if (value < kMinPeriod) return ToText(kMinPeriod);
  if (value > kMaxPeriod) return ToText(kMaxPeriod);
  return ToText(value);
}

std::string ReceiveLog::OnReply(const Bytes& reply, const std::string& stamp) {
  if (reply.size() < 2 || reply[0] != kFramePassThrough || reply[1] == 0) return {};
  // Takes the smaller of the announced and the received size, so a short reply is not read past
  // its end and extra bytes are ignored.
  const std::size_t end = std::min<std::size_t>(reply.size(), 2 + reply[1]);
  return AddLine("<- ", Bytes(reply.begin() + 2, reply.begin() + static_cast<long>(end)), stamp);
}

// 4B (n+1) 00 bytes S: the bytes are what the user gave.
std::string ReceiveLog::OnSent(const Bytes& frame, const std::string& stamp) {
  // A poll is exactly 4 bytes, so anything longer has at least one byte between the 3-byte start
  // and the sum.
  if (frame.size() <= 4 || frame[0] != kFramePassThrough) return {};
  return AddLine("-> ", Bytes(frame.begin() + 3, frame.end() - 1), stamp);
}

std::string ReceiveLog::AddLine(const char* direction, const Bytes& bytes,
                                const std::string& stamp) {
  if (paused_) return {};
  std::string line = stamp.empty() ? std::string() : "[" + stamp + "] ";
  line += direction;
  line += BytesToHexText(bytes);
  lines_.push_back(line);
  // Each call adds one line, so removing one is enough to keep the limit.
  if (lines_.size() > kMaxLines) lines_.pop_front();
  return line;
}

std::string ReceiveLog::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

void SendHistory::Add(const std::string& text) {
  if (!text.empty() && (texts_.empty() || texts_.back() != text)) texts_.push_back(text);
  if (texts_.size() > kMaxHistory) texts_.erase(texts_.begin());
  // Reset even when the text was not stored, so that Older starts from the newest again; it also
  // keeps the position valid after an erase.
  position_ = texts_.size();
}

std::string SendHistory::Older() {
  if (texts_.empty()) return {};
  // At 0 the position stays, so the oldest text repeats.
  if (position_ > 0) --position_;
  return texts_[position_];
}

std::string SendHistory::Newer() {
  if (position_ < texts_.size()) ++position_;
  return position_ < texts_.size() ? texts_[position_] : std::string();
}

void ReceiveLog::Toggle() {
  paused_ = !paused_;
  buttonText_ = paused_ ? "Go on" : "Pause";
}

}  // namespace jqx
