// The serial ports of the machine and the port the user has chosen.
#pragma once

#include <string>
#include <vector>

namespace jqx {

struct SerialPortInfo {
  std::string path;
  std::string description;
};

// The kernel's serial devices with their driver and product text, then the
// stable /dev/serial/by-id names. Any other path may be typed by the user.
std::vector<SerialPortInfo> ListSerialPorts();

}  // namespace jqx
