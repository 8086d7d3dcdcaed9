// What the simulated gateway holds and how it answers each request: its
// identity, the configuration image (fieldbus and HART blocks, command
// records, advanced byte area), data memory, HART bus counters, the devices
// on its HART side and the pass-through buffer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/hart_device.h"
#include "sim/sim_frames.h"

namespace jqx::sim {

struct Identity {
  int deviceType = 9;
  int major = 3;
  int minor = 1;
};

class GatewayState {
 public:
  GatewayState();

  // The reply to one complete request frame; empty for no reply.
  Bytes Handle(const Bytes& request);

  Identity identity;

  // The configuration image, kept so that an upload returns it.
  Bytes fieldbus;                 // 10 payload bytes
  Bytes hart;                     // 10 payload bytes
  std::vector<Bytes> records;     // payloads of the 'D' frames by sequence number
  Bytes area = Bytes(4096, 0);    // advanced byte area
  Bytes memory = Bytes(5000, 0);  // data memory, addresses 0 to 4999

  // Saves and loads the image as text; false with a message on failure.
  bool SaveImage(const std::string& path, std::string* error) const;
  bool LoadImage(const std::string& path, std::string* error);

 private:
  Bytes ReadRecord(int index) const;
  Bytes CommandData(int index);
  bool WriteDeviceData(int index, const Bytes& data);
  HartDevice& DeviceAt(int address);
  void PollDevices();

  unsigned tick_ = 0;
  int busState_ = 0;
  int requests_ = 0;
  int responses_ = 0;
  int errors_ = 0;
  Bytes passThrough_;
  std::map<int, HartDevice> devices_;
};

}  // namespace jqx::sim
