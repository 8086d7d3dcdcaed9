/*
 * Moves bytes over a non-blocking descriptor that it owns and closes. Reads and writes wait in
 * WaitFor, which watches the cancel signal beside the descriptor, and each works against a
 * deadline fixed at its start. When the far end is gone, NoteGone keeps the cause for LostCause.
 */
#include "transport/fd_transport.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "transport/cancel_signal.h"

namespace jqx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWriteTimeoutMs = 200;
constexpr int kWriteTimeoutPerByteMs = 200;

}  // namespace

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

FdTransport::~FdTransport() {
  close(fd_);
}

bool FdTransport::Cancelled() const {
  return cancel_ && cancel_->Raised();
}

int FdTransport::WaitFor(short events, int milliseconds) {
  // poll() ignores a negative descriptor, so -1 switches the second entry off when there is no
  // signal.
  pollfd waiting[2] = {{fd_, events, 0}, {cancel_ ? cancel_->Descriptor() : -1, POLLIN, 0}};
  for (;;) {
    const int ready = poll(waiting, 2, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    // Cancelling wins even when the descriptor is ready too.
    if (ready < 0 || (waiting[1].revents & POLLIN)) return -1;
    return waiting[0].revents;
  }
}

long FdTransport::WriteSome(const std::uint8_t* data, std::size_t count) {
  return write(fd_, data, count);
}

long FdTransport::ReadSome(std::uint8_t* data, std::size_t count) {
  return read(fd_, data, count);
}

// Writes until every byte is out: a descriptor may take only part of the
// data at a time (a full pseudo-terminal or socket buffer).
bool FdTransport::Write(const std::uint8_t* data, std::size_t count, std::size_t& written) {
  written = 0;
  if (Cancelled()) return false;
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs + kWriteTimeoutPerByteMs * count);
  while (written < count) {
    const long result = WriteSome(data + written, count - written);
    if (result > 0) {
      written += static_cast<std::size_t>(result);
      continue;
    }
    if (result < 0 && errno != EAGAIN && errno != EINTR) {
      NoteGone();
      return false;
    }
    const int left = MillisecondsUntil(deadline);
    // Out of time counts as a time-out without another wait; written then tells how much went out.
    const int events = left == 0 ? 0 : WaitFor(POLLOUT, left);
    if (events <= 0 || (events & (POLLERR | POLLHUP))) return false;
  }
  return true;
}

int FdTransport::QueuedBytes() {
  int queued = 0;
  if (ioctl(fd_, FIONREAD, &queued) != 0) return -1;
  return queued;
}

int FdTransport::Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
  std::size_t got = 0;
  while (got < count) {
    const int left = MillisecondsUntil(deadline);
    // The first byte may take the whole time; after it, a silence of interByteMs ends the read.
    // With 50 and 1000, a reply that stops is returned 50 ms after its last byte.
    const int events = WaitFor(POLLIN, got == 0 ? left : std::min(left, interByteMs));
    // Cancelled, what already came is still handed over (and recorded).
    if (events < 0 && Cancelled()) return got > 0 ? static_cast<int>(got) : -1;
    if (events <= 0) break;
    const long result = ReadSome(data + got, count - got);
    if (result > 0) {
      got += static_cast<std::size_t>(result);
      continue;
    }
    if (result < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // Ready with nothing to read, or EIO: the device or connection is gone.
    NoteGone();
    // Bytes that came before the loss are returned first; -1 is for a read that got none.
    return got > 0 ? static_cast<int>(got) : -1;
  }
  return static_cast<int>(got);
}

void FdTransport::NoteGone() {
  // A cause already noted is not replaced by a later one.
  if (lost_.empty()) lost_ = GoneText();
}

bool FdTransport::AwaitInput(int milliseconds) {
  return WaitFor(POLLIN, milliseconds) > 0;
}

void FdTransport::Pause(int milliseconds) {
  if (!cancel_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  pollfd waiting{cancel_->Descriptor(), POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  // poll() can return early, so the time left is worked out again until the deadline passes or the
  // signal is raised.
  for (int left = milliseconds; left > 0 && !(waiting.revents & POLLIN);
       left = MillisecondsUntil(deadline)) {
    poll(&waiting, 1, left);
  }
}

}  // namespace jqx
