/*
 * Opens a serial device for this program alone and puts it into raw mode. Opening is a chain in
 * which the first failing step sets the error number and the later steps are skipped; that number
 * is then put into words for the user. Exclusive use rests on both a file lock and the terminal's
 * exclusive mode, the latter being undone on destruction.
 */
#include "transport/serial_port.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace jqx {
namespace {

constexpr speed_t kLineSpeed = B19200;

// Raw 19200 8N1; flow control stays as the driver has it.
bool Configure(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  // CLOCAL ignores the modem control lines, so a missing carrier does not matter; CREAD turns the
  // receiver on.
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE);
  settings.c_cflag |= CS8;
  // With both at zero a read returns at once with whatever is there; waiting is left to the
  // callers.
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
  // A group without an entry gives a zero result and a null found, so both are tested. The name
  // points into buffer and is copied into the returned string before buffer goes.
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
      // For a node owned by dialout the text ends in "(the dialout group)"; without a group name
      // it speaks of the group that owns the path.
      const std::string group = OwningGroup(path);
      return "permission denied; the user needs access to the serial devices (" +
             (group.empty() ? std::string("the group that owns ") + path
                            : "the " + group + " group") +
             ")";
    }
    case EBUSY:
    case EWOULDBLOCK:
      return "busy, held by another program";
    case ENOTTY:
      return "not a serial device";
    default:
      return std::strerror(errorNumber);
  }
}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& path, std::string* why) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  int failure = fd < 0 ? errno : 0;
  if (!failure && !isatty(fd)) failure = ENOTTY;
  // TIOCEXCL does not stop root; the lock does, also within this program.
  if (!failure && flock(fd, LOCK_EX | LOCK_NB) != 0) failure = errno;
  if (!failure && ioctl(fd, TIOCEXCL) != 0) failure = errno;
  if (!failure) {
    // Configure can fail without any call failing, when the settings read back differ. Clearing
    // errno first keeps a stale value from being reported; EINVAL stands for that case.
    errno = 0;
    if (!Configure(fd)) failure = errno ? errno : EINVAL;
  }
  if (failure) {
    if (fd >= 0) close(fd);
    if (why) *why = OpenFailureCause(failure, path);
    return nullptr;
  }
  // Bytes that arrived before the line settings were applied may be garbled, so both queues start
  // empty.
  tcflush(fd, TCIOFLUSH);
  return std::unique_ptr<SerialPort>(new SerialPort(fd));
}

// The descriptor itself is closed by FdTransport.
SerialPort::~SerialPort() {
  // Exclusive mode belongs to the terminal, not to the descriptor, so it is lifted here while the
  // descriptor is still open: the base destructor runs after this one.
  ioctl(Descriptor(), TIOCNXCL);
}

void SerialPort::DiscardInput() {
  tcflush(Descriptor(), TCIFLUSH);
}

}  // namespace jqx
