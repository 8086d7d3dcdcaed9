/*
 * Builds the list of serial ports offered to the user from sysfs. Each tty with a device behind it
 * gets a text made of its product and driver, and legacy UART slots are probed so that empty ones
 * drop out. The by-id links are appended after the sort, so they stay behind the kernel names.
 */
#include "transport/ports.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace jqx {
namespace {

namespace fs = std::filesystem;

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Legacy UART slots exist whether or not a UART is fitted; they are listed
// only when the driver reports a port type.
bool UartPresent(const std::string& device) {
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
  // becoming the program's controlling terminal.
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;  // cannot tell: list it
  serial_struct info{};
  // A failed ioctl counts as present: only a driver that positively reports an unknown type
  // removes the port.
  const bool present = ioctl(fd, TIOCGSERIAL, &info) != 0 || info.type != PORT_UNKNOWN;
  close(fd);
  return present;
}

std::string Describe(const fs::path& sysEntry) {
  std::error_code error;
  const fs::path device = fs::canonical(sysEntry / "device", error);
  if (error) return {};
  const std::string driver = fs::read_symlink(device / "driver", error).filename().string();
  // The interface text is preferred, then the parent's product text, then the driver name alone; a
  // missing file simply reads as an empty line.
  std::string product = FirstLine(device / "interface");
  if (product.empty()) product = FirstLine(device.parent_path() / "product");
  if (product.empty()) return driver;
  return driver.empty() ? product : product + " (" + driver + ")";
}

}  // namespace

std::vector<SerialPortInfo> ListSerialPorts() {
  std::vector<SerialPortInfo> ports;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/sys/class/tty", error)) {
    // Virtual consoles and the like have no device entry and are left out.
    if (!fs::exists(entry.path() / "device")) continue;
    const std::string path = "/dev/" + entry.path().filename().string();
    const std::string description = Describe(entry.path());
    if (description.find("serial8250") != std::string::npos && !UartPresent(path)) continue;
    ports.push_back({path, description});
  }
  std::sort(ports.begin(), ports.end(),
            [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.path < b.path; });
  for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", error)) {
    ports.push_back({entry.path().string(), "-> " + fs::canonical(entry.path(), error).string()});
  }
  return ports;
}

}  // namespace jqx
