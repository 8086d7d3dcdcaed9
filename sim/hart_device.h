// A simulated HART field device behind the gateway: answers the universal
// commands with data that moves over time, and takes the write commands.
#pragma once

#include <cstdint>
#include <string>

#include "sim/sim_frames.h"

namespace jqx::sim {

class HartDevice {
 public:
  explicit HartDevice(int address);

  // Status bytes and data of the response to a HART command; tick moves the
  // measured values.
  Bytes Response(int hartCommand, unsigned tick) const;
  // The data of a write command (6, 17, 18, 19, 22); false for others.
  bool Write(int hartCommand, const Bytes& data);

 private:
  Bytes Identity() const;
  float PrimaryValue(unsigned tick) const;

  int address_;
  std::uint8_t manufacturer_;
  std::uint8_t deviceType_;
  std::uint32_t deviceId_;
  Bytes tag_;         // 6 bytes of packed ASCII
  Bytes descriptor_;  // 12
  Bytes date_;        // day, month, year - 1900
  Bytes message_;     // 24
  Bytes assembly_;    // 3
  Bytes longTag_;     // 32
  std::uint8_t loopMode_ = 1;
};

// Packs text into 6-bit packed ASCII, 4 characters in 3 bytes.
Bytes PackAscii(const std::string& text, std::size_t bytes);

}  // namespace jqx::sim
