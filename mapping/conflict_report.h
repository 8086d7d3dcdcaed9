// A summary of memory use for reports: per area the numbers of valid,
// conflicting and exceeded bytes and the commands involved.
#pragma once

#include <string>
#include <vector>

#include "mapping/occupancy.h"

namespace jqx {

class CHartbus;

struct AreaReport {
  int valid = 0;
  int conflict = 0;
  // Exceeded bytes: map cells beyond the valid part plus bytes with no cell.
  long long exceeded = 0;
  // "Node(n) Command IDm" of every command using a conflicting or exceeded byte.
  std::vector<std::string> involved;
};

struct ConflictReport {
  AreaReport send;
  AreaReport receive;
};

// Over the commands of the current node list, as CheckConflicts sees them.
ConflictReport ReportConflicts(const CHartbus& bus);

}  // namespace jqx
