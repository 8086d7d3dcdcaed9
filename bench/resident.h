// The process's resident memory, as the memory benchmarks measure it.
#pragma once

#include <unistd.h>

#include <fstream>

namespace jqx::bench {

// Resident set size in KiB.
inline long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace jqx::bench
