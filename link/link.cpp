/*
 * Carries write-then-read exchanges over a serial or network port and turns their outcome into
 * result codes. WriteFrame drains leftovers before it sends, ReadReply pauses and then reads
 * against time limits, and Transact chains the two with a comparison. The unsettled flag ties one
 * exchange to the next: a short or missing reply sets it, and the next WriteFrame waits for a
 * quiet line and clears it. Failed framed writes and replies go through Fail, which closes the
 * link, while WriteRaw and ReadAvailable leave it open. The lost cause is saved on closing, so a
 * message built later can still name it.
 */
#include "link/link.h"

#include <algorithm>
#include <chrono>

#include "codec/hex_text.h"
#include "model/result_codes.h"
#include "transport/network_port.h"
#include "transport/serial_port.h"
#include "transport/time_setting.h"

namespace jqx {
namespace {

// How long the line must be quiet before a frame goes out after an
// unsettled exchange, and the most a drain waits for that.
constexpr int kQuietMs = 150;
constexpr int kLongestDrainMs = 400;

// Bytes still coming from an earlier exchange (a reply's late tail, another
// tool's trickling reply) are read off before a request, and recorded, so
// that they are never taken for its reply. Only an unsettled link waits for
// the line to be quiet; otherwise what is queued is all there is.
void DrainStale(Link& link) {
  ITransport& transport = *link.Transport();
  const bool wait = link.Unsettled();
  // Cleared before the drain, so that from here on the flag speaks only of the exchange about to
  // start.
  link.SetUnsettled(false);
  if (!wait && transport.QueuedBytes() <= 0) return;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestDrainMs);
  Bytes stale;
  for (;;) {
    const int queued = transport.QueuedBytes();
    if (queued > 0) {
      Bytes part(static_cast<std::size_t>(queued));
      const int read = transport.Read(part.data(), part.size(), 0, 0);
      if (read <= 0) break;
      stale.insert(stale.end(), part.begin(), part.begin() + read);
    } else if (!wait || !transport.AwaitInput(kQuietMs)) {
      break;
    }
    // Without this limit a line that never falls quiet would hold the request back for good. What
    // is still queued at that point is discarded and, unlike the bytes read above, does not appear
    // in the recorded event.
    if (std::chrono::steady_clock::now() >= deadline) {
      transport.DiscardInput();
      break;
    }
  }
  if (!stale.empty()) {
    link.RecordEvent("Stale bytes read off before the request: " + BytesToSpacedHex(stale));
  }
}

int Fail(Link& link, const char* what) {
  // A link that is already closed records nothing, so the steps after a first failure do not
  // repeat it. The event has to precede Close, which records its own and drops the transport.
  if (link.IsOpen())
    link.RecordEvent(link.CancelRequested() ? "Cancelled" : WithLostCause(what, link));
  link.Close();
  return kResultReadPortFailed;
}

// The protocol's pause before a read, then the machine's allowance for a
// first byte that is late.
bool ReplyStarted(Link& link) {
  link.Pause(kPauseBeforeReadMs);
  if (!link.IsOpen()) return false;
  // Only a count of zero earns the allowance; a negative one is taken as no reply at once. By
  // default a first byte has 50 + 200 = 250 ms to arrive.
  const int queued = link.Transport()->QueuedBytes();
  if (queued > 0) return true;
  return queued == 0 && link.Transport()->AwaitInput(ReplyAllowanceMs());
}

}  // namespace

void Link::Attach(std::unique_ptr<ITransport> transport) {
  transport_ = std::move(transport);
  // A cause kept from the previous port would otherwise be reported for the new one.
  lostCause_.clear();
  unsettled_ = true;  // what the line held before is unknown
  if (transport_) transport_->SetCancelSignal(cancel_);
}

void Link::Close() {
  if (!transport_) return;
  // The transport knows the cause, so it is fetched before the reset below. The destructor comes
  // through here too, so a recorder set on the link must outlive it.
  if (lostCause_.empty()) lostCause_ = transport_->LostCause();
  RecordEvent("Port closed");
  transport_.reset();
}

void Link::RecordSent(const Bytes& frame) const {
  if (traffic_) traffic_->Sent(frame);
}

void Link::RecordReceived(const Bytes& frame) const {
  if (traffic_) traffic_->Received(frame);
}

void Link::RecordEvent(const std::string& text) const {
  if (traffic_) traffic_->Event(text);
}

void Link::SetCancelSignal(const CancelSignal* signal) {
  cancel_ = signal;
  if (transport_) transport_->SetCancelSignal(signal);
}

bool Link::CancelRequested() const {
  return cancel_ && cancel_->Raised();
}

void Link::Pause(int milliseconds) {
  // Counts the time asked for, even on a closed link, where nothing is waited.
  pausedMs_ += milliseconds;
  if (transport_) transport_->Pause(milliseconds);
}

int OpenPort(Link& link, const std::string& path, std::string* why) {
  // The old port goes first, so a failed open leaves the link closed rather than on its former
  // port.
  link.Close();
  std::string cause;
  std::unique_ptr<ITransport> port = IsNetworkPort(path)
                                         ? OpenNetworkPort(path, link.Cancel(), &cause)
                                         : SerialPort::Open(path, &cause);
  if (why) *why = cause;
  if (!port) {
    link.RecordEvent("Port " + path + " not opened: " + cause);
    return kResultOpenPortFailed;
  }
  link.Attach(std::move(port));
  link.RecordEvent("Port " + path + " opened");
  return kResultOk;
}

std::string WithLostCause(const std::string& text, const Link& link) {
  std::string cause = link.LostCause();
  // A closed link has saved its cause; an open one has to ask the transport, as when WriteRaw
  // fails.
  if (cause.empty() && link.IsOpen()) cause = link.Transport()->LostCause();
  return cause.empty() ? text : text + ": " + cause;
}

std::string OpenFailureMessage(const std::string& why) {
  return why.empty() ? kOpenPortFailed : std::string(kOpenPortFailed) + ": " + why;
}

int WriteFrame(Link& link, const Bytes& frame) {
  // An empty frame counts as a failure too, and closes an open link.
  if (!link.IsOpen() || frame.empty()) return Fail(link, "Nothing to write");
  // The gateway never speaks unasked: anything still coming is the late end
  // of an earlier reply and must not be read as this frame's reply.
  DrainStale(link);
  // Recorded ahead of the write, so a frame that fails to go out is in the traffic as well.
  link.RecordSent(frame);
  std::size_t written = 0;
  if (!link.Transport()->Write(frame.data(), frame.size(), written) || written != frame.size()) {
    return Fail(link, "Write failed");
  }
  return kResultOk;
}

// Unlike WriteFrame this drains nothing and leaves the unsettled flag as it was, so bytes already
// queued stay there for the next read.
int WriteRaw(Link& link, const Bytes& data, std::size_t& written) {
  written = 0;
  if (!link.IsOpen() || data.empty()) return kResultReadPortFailed;
  link.RecordSent(data);
  if (link.Transport()->Write(data.data(), data.size(), written) && written == data.size()) {
    return kResultOk;
  }
  link.RecordEvent(link.CancelRequested() ? "Cancelled" : WithLostCause("Write failed", link));
  return kResultReadPortFailed;
}

int ReplyAllowanceMs() {
  // Initialised on the first call only; a later change of the setting has no effect until the
  // program restarts.
  static const int allowance =
      MillisecondsSetting(kReplyAllowanceVariable, kDefaultReplyAllowanceMs);
  return allowance;
}

int ReadReplyUnrecorded(Link& link, Bytes& reply, std::size_t count) {
  reply.clear();
  if (!ReplyStarted(link)) return Fail(link, "No reply (time-out)");
  reply.assign(count, 0);
  // The limit grows with the bytes expected: 8 bytes give 200 + 200 * 8 = 1800 ms.
  const int total = kReadTimeoutMs + kReadTimeoutPerByteMs * static_cast<int>(count);
  const int read = link.Transport()->Read(reply.data(), count, kInterByteTimeoutMs, total);
  reply.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  // A short reply still returns kResultOk below, so this flag is what makes the next request wait
  // for the missing tail.
  if (read < static_cast<int>(count)) link.SetUnsettled(true);
  if (read <= 0) return Fail(link, "No reply (time-out)");
  return kResultOk;
}

int ReadReply(Link& link, Bytes& reply, std::size_t count) {
  const int code = ReadReplyUnrecorded(link, reply, count);
  // Recorded before the padding, so the traffic shows only bytes that came. Afterwards the size is
  // always count, and a caller cannot tell a short reply by it.
  if (!reply.empty()) link.RecordReceived(reply);
  reply.resize(count, 0);
  return code;
}

Bytes ReadAvailable(Link& link, std::size_t count) {
  Bytes data;
  if (ReplyStarted(link)) {
    data.assign(count, 0);
    const int total = kReadTimeoutMs + kReadTimeoutPerByteMs * static_cast<int>(count);
    const int read = link.Transport()->Read(data.data(), count, kInterByteTimeoutMs, total);
    data.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  }
  // Here count is an upper bound, so fewer bytes are normal and do not unsettle the link; only a
  // reply that is missing altogether does.
  if (!data.empty()) {
    link.RecordReceived(data);
  } else if (link.IsOpen()) {
    link.SetUnsettled(true);
    link.RecordEvent(link.CancelRequested() ? "Cancelled" : "No reply (time-out)");
  }
  return data;
}

int CompareReply(const Bytes& received, const Bytes& expected, std::size_t count) {
  // Keeps std::equal within both buffers; too few bytes on either side count as a mismatch.
  if (received.size() < count || expected.size() < count) return kResultUploadCheckError;
  return std::equal(received.begin(), received.begin() + static_cast<long>(count), expected.begin())
             ? kResultOk
             : kResultUploadCheckError;
}

int Transact(Link& link, const Bytes& frame, const Bytes& expected, bool* sent) {
  if (sent) *sent = false;
  if (const int code = WriteFrame(link, frame); code != kResultOk) return code;
  // Set as soon as the write succeeds, so a caller can tell a frame that never went out fully from
  // one that got no reply or a wrong one.
  if (sent) *sent = true;
  link.Pause(kPauseAfterWriteMs);
  Bytes reply;
  if (const int code = ReadReply(link, reply, expected.size()); code != kResultOk) return code;
  return CompareReply(reply, expected, expected.size());
}

}  // namespace jqx
