// The link to the gateway and the primitives every exchange is built on:
// a write, fixed pauses, a read with time-outs, and result codes 0 (success),
// 3 (unexpected reply), 4 (port not opened) and 5 (write or read failed).
// A failed write or a missing reply closes the link, so that every later
// step of the same operation fails at once with 5.
#pragma once

#include <memory>
#include <string>

#include "link/traffic_recorder.h"
#include "transport/cancel_signal.h"
#include "transport/transport.h"

namespace jqx {

inline constexpr int kPauseAfterWriteMs = 100;
inline constexpr int kPauseBeforeReadMs = 50;
inline constexpr int kInterByteTimeoutMs = 200;
inline constexpr int kReadTimeoutMs = 200;
inline constexpr int kReadTimeoutPerByteMs = 200;
// The gateway answers within 50 ms; a loaded machine or a USB adapter may
// take longer to hand the first byte over. This much more is waited for it
// (only while it has not come) before the reply counts as missing.
inline constexpr int kDefaultReplyAllowanceMs = 200;
inline constexpr const char* kReplyAllowanceVariable = "JQX_REPLY_ALLOWANCE_MS";
inline constexpr const char* kOpenPortFailed = "Failed openning serial port";
inline constexpr const char* kWritePortFailed = "Failed writting serial port";

class Link {
 public:
  Link() = default;
  explicit Link(std::unique_ptr<ITransport> transport) : transport_(std::move(transport)) {}
  ~Link() { Close(); }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  bool IsOpen() const { return transport_ != nullptr; }
  ITransport* Transport() const { return transport_.get(); }
  void Attach(std::unique_ptr<ITransport> transport);
  void Close();
  // Why the far end went away, as the transport said before the link
  // closed; empty when it could not tell.
  const std::string& LostCause() const { return lostCause_; }

  // Where this link's frames are recorded: LinkTraffic() when it was made.
  TrafficRecorder* Traffic() const { return traffic_; }
  void SetTraffic(TrafficRecorder* recorder) { traffic_ = recorder; }
  // Records a frame or an event when there is a recorder (which looks at
  // one flag while it is not recording).
  void RecordSent(const Bytes& frame) const;
  void RecordReceived(const Bytes& frame) const;
  void RecordEvent(const std::string& text) const;

  // The signal that cancels what this link does (not owned); given to every
  // transport attached.
  void SetCancelSignal(const CancelSignal* signal);
  bool CancelRequested() const;
  const CancelSignal* Cancel() const { return cancel_; }

  // Whether bytes of an earlier exchange may still be on their way: the
  // port was just opened, or a read ended short or without a reply.
  bool Unsettled() const { return unsettled_; }
  void SetUnsettled(bool unsettled) { unsettled_ = unsettled; }

  // Waits on the transport and counts the time, which is the floor any
  // sequence of exchanges costs.
  void Pause(int milliseconds);
  long long PausedMilliseconds() const { return pausedMs_; }

 private:
  std::unique_ptr<ITransport> transport_;
  const CancelSignal* cancel_ = nullptr;
  TrafficRecorder* traffic_ = LinkTraffic();
  std::string lostCause_;
  long long pausedMs_ = 0;
  bool unsettled_ = true;
};

// The allowance in use: JQX_REPLY_ALLOWANCE_MS (0 to 5000) when set to a
// number, else kDefaultReplyAllowanceMs.
int ReplyAllowanceMs();

// Opens the serial device at path: 0, or 4 with the cause in why.
int OpenPort(Link& link, const std::string& path, std::string* why = nullptr);

// A failure's text followed by why the far end went away (": the serial
// server closed the connection"), when the link can tell.
std::string WithLostCause(const std::string& text, const Link& link);

// "Failed openning serial port", with the cause when there is one.
std::string OpenFailureMessage(const std::string& why);

// One write of the whole frame after reading off any stale received bytes
// (recorded as stale; while the link is unsettled, until the line has been
// quiet for a moment); 0, or 5 (and the link closed).
int WriteFrame(Link& link, const Bytes& frame);

// One write; 0 or 5; never closes the link. written gets the count.
int WriteRaw(Link& link, const Bytes& data, std::size_t& written);

// After 50 ms (and the allowance while nothing came), reads up to count
// bytes into a zeroed buffer of count bytes; 0 when at least one byte came,
// else 5 (and the link closed).
int ReadReply(Link& link, Bytes& reply, std::size_t count);
// The same, but reply holds only the bytes that came and they are not
// recorded: for a reply read in parts and recorded whole.
int ReadReplyUnrecorded(Link& link, Bytes& reply, std::size_t count);

// After 50 ms (and the allowance while nothing came), reads what is
// queued, up to count bytes; never fails.
Bytes ReadAvailable(Link& link, std::size_t count);

// 0 when the first count bytes are equal, else 3.
int CompareReply(const Bytes& received, const Bytes& expected, std::size_t count);

// WriteFrame, 100 ms, ReadReply of expected.size() bytes, CompareReply.
int Transact(Link& link, const Bytes& frame, const Bytes& expected, bool* sent = nullptr);

}  // namespace jqx
