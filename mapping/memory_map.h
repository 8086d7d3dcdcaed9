// Every memory range the commands of the current node list use, as a list
// for PLC programmers: area, addresses, Modbus registers, owner and content.
#pragma once

#include <string>
#include <vector>

namespace jqx {

class CHartbus;

struct MemoryRange {
  enum class Area { kReceive, kSend } area;
  long long first;  // first and last byte address, inclusive
  long long last;
  int nodeAddress;
  int hartNumber;
  std::string content;  // "Send data", "Receive data", or the response bytes
  bool overlaps = false;

  long long FirstRegister() const;
  long long RegisterCount() const;
};

// Sorted by area (receive, then send) and address; ranges sharing a byte
// with another range of the same area are marked.
std::vector<MemoryRange> ListMemoryRanges(const CHartbus& bus);

}  // namespace jqx
