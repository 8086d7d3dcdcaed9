// A pseudo-terminal pair for the simulated gateway: the gateway works on the
// master side, programs open the slave path as they would a serial device.
#pragma once

#include <string>

namespace jqx::sim {

struct PtyPair {
  int master = -1;
  // Kept open by the gateway so the line stays up while no program has it.
  int slave = -1;
  std::string slavePath;
};

// Opens a pair with the slave in raw mode; false with the cause in error.
bool OpenPtyPair(PtyPair& pair, std::string* error);
void ClosePtyPair(PtyPair& pair);

}  // namespace jqx::sim
