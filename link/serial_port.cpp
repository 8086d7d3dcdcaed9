/*
 * Drives a terminal device through a non-blocking descriptor, with poll doing the waiting. Open
 * takes exclusive hold of the device, configures it and hands over an object that owns the
 * descriptor until its destructor. Write, Read and AwaitInput wait through WaitFor, which watches
 * the device and the optional cancel signal together, so raising the signal ends a wait early.
 * Write and Read measure their time limits against a steady clock, which changes of the system
 * time do not move.
 */
#include "link/serial_port.h"

#include "link/cancel_signal.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace jqx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr speed_t kLineSpeed = B19200;
constexpr int kWriteTimeoutMs = 200;
constexpr int kWriteTimeoutPerByteMs = 200;

// Never negative, because poll takes a negative timeout as waiting for ever. Fractions are cut
// off, so less than a millisecond left counts as none.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Raw 19200 8N1; flow control stays as the driver has it.
bool Configure(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines, so an adapter without carrier still works; CREAD
  // enables the receiver.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE);
  settings.c_cflag |= CS8;
  // With both at zero a read returns at once with what is queued; the waiting is left to poll.
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (cfsetispeed(&settings, kLineSpeed) != 0 || cfsetospeed(&settings, kLineSpeed) != 0) {
    return false;
  }
  if (tcsetattr(fd, TCSANOW, &settings) != 0) return false;
  // tcsetattr succeeds when any of the changes was made: check them all.
  termios applied{};
  if (tcgetattr(fd, &applied) != 0) return false;
  return cfgetispeed(&applied) == kLineSpeed && cfgetospeed(&applied) == kLineSpeed &&
         (applied.c_cflag & (CSIZE | PARENB | CSTOPB)) == CS8 && (applied.c_lflag & ICANON) == 0 &&
         (applied.c_lflag & ECHO) == 0 && (applied.c_iflag & (ICRNL | IXON)) == 0;
}

// The name of the group that owns the device node; empty when unknown.
std::string OwningGroup(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  group entry{};
  group* found = nullptr;
  std::vector<char> buffer(16384);
  // A group id without an entry gives 0 with found left null, so both are tested. The names in
  // entry point into buffer, and the return copies the one needed before buffer goes.
  if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return {};
  }
  return found->gr_name;
}

}  // namespace

std::string OpenFailureCause(int errorNumber, const std::string& path) {
  switch (errorNumber) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return "no such device";
    case EACCES:
    case EPERM: {
      const std::string group = OwningGroup(path);
      return "permission denied; the user needs access to the serial devices (" +
             (group.empty() ? std::string("the group that owns ") + path
                            : "the " + group + " group") +
             ")";
    }
    case EBUSY:
    // EWOULDBLOCK is how flock reports, under LOCK_NB, that another open of the device holds the
    // lock.
    case EWOULDBLOCK:
      return "busy, held by another program";
    case ENOTTY:
      return "not a serial device";
    default:
      return std::strerror(errorNumber);
  }
}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& path, std::string* why) {
  // O_NONBLOCK keeps open from waiting for a carrier, and O_NOCTTY keeps the device from becoming
  // the program's controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // The first error is kept here and skips the later steps, so the close below cannot overwrite
  // the cause that is reported.
  int failure = fd < 0 ? errno : 0;
  if (!failure && !isatty(fd)) failure = ENOTTY;
  // TIOCEXCL does not stop root; the lock does, also within this program.
  if (!failure && flock(fd, LOCK_EX | LOCK_NB) != 0) failure = errno;
  if (!failure && ioctl(fd, TIOCEXCL) != 0) failure = errno;
  if (!failure) {
    // Configure also fails when the settings read back differ, and no call sets errno then;
    // clearing it first lets that case be told apart and reported as EINVAL.
    errno = 0;
    if (!Configure(fd)) failure = errno ? errno : EINVAL;
  }
  if (failure) {
    if (fd >= 0) close(fd);
    if (why) *why = OpenFailureCause(failure, path);
    return nullptr;
  }
  // Bytes queued before this point belong to no exchange of this port.
  tcflush(fd, TCIOFLUSH);
  return std::unique_ptr<SerialPort>(new SerialPort(fd));
}

SerialPort::~SerialPort() {
  // Exclusive mode belongs to the terminal rather than to this descriptor, so it is lifted
  // explicitly; the close then releases the lock.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
}

// Returns the device's poll bits when it is ready, so callers can test for POLLERR and POLLHUP. A
// cancel wins over a ready device, and without a signal the -1 descriptor makes poll skip that
// entry.
int SerialPort::WaitFor(short events, int milliseconds) {
  pollfd waiting[2] = {{fd_, events, 0}, {cancel_ ? cancel_->Descriptor() : -1, POLLIN, 0}};
  for (;;) {
    const int ready = poll(waiting, 2, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (waiting[1].revents & POLLIN)) return -1;
    return waiting[0].revents;
  }
}

// True means that at least one byte was accepted: written may be less than count, and sending the
// rest is up to the caller.
bool SerialPort::Write(const std::uint8_t* data, std::size_t count, std::size_t& written) {
  written = 0;
  if (cancel_ && cancel_->Raised()) return false;
  // The limit grows with the frame: 10 bytes get 200 + 200 * 10 = 2200 ms.
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs + kWriteTimeoutPerByteMs * count);
  for (;;) {
    const ssize_t result = write(fd_, data, count);
    if (result > 0) {
      written = static_cast<std::size_t>(result);
      return true;
    }
    if (result < 0 && errno != EAGAIN && errno != EINTR) return false;
    const int left = MillisecondsUntil(deadline);
    const int events = left == 0 ? 0 : WaitFor(POLLOUT, left);
    if (events <= 0 || (events & (POLLERR | POLLHUP))) return false;
  }
}

int SerialPort::QueuedBytes() {
  int queued = 0;
  if (ioctl(fd_, TIOCINQ, &queued) != 0) return -1;
  return queued;
}

// Returns the bytes read, fewer than count when time runs out and 0 when none came. A cancel gives
// -1 even if some bytes had arrived; a vanished device gives -1 only when none had.
int SerialPort::Read(std::uint8_t* data, std::size_t count, int interByteMs, int totalMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
  std::size_t got = 0;
  while (got < count) {
    const int left = MillisecondsUntil(deadline);
    // The first byte may take the whole time; later ones get the shorter of the gap and what is
    // left. With 10 ms left and a gap of 50, the wait is 10. At zero the poll still picks up bytes
    // already queued.
    const int events = WaitFor(POLLIN, got == 0 ? left : std::min(left, interByteMs));
    if (events < 0 && cancel_ && cancel_->Raised()) return -1;
    if (events <= 0) break;
    const ssize_t result = read(fd_, data + got, count - got);
    if (result > 0) {
      got += static_cast<std::size_t>(result);
      continue;
    }
    if (result < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // Ready with nothing to read, or EIO: the device has gone away.
    return got > 0 ? static_cast<int>(got) : -1;
  }
  return static_cast<int>(got);
}

void SerialPort::DiscardInput() {
  tcflush(fd_, TCIFLUSH);
}

bool SerialPort::AwaitInput(int milliseconds) {
  // Also true for an error or hang-up on the device, so a true result does not promise a byte;
  // nothing is consumed.
  return WaitFor(POLLIN, milliseconds) > 0;
}

void SerialPort::Pause(int milliseconds) {
  if (!cancel_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  pollfd waiting{cancel_->Descriptor(), POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  // The remaining time is worked out anew each round, so a poll interrupted by a system signal
  // does not cut the pause short.
  for (int left = milliseconds; left > 0 && !(waiting.revents & POLLIN);
       left = MillisecondsUntil(deadline)) {
    poll(&waiting, 1, left);
  }
}

}  // namespace jqx
