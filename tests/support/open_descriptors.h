// How many file descriptors this process holds open now.
#pragma once

#include <dirent.h>

namespace jqx::test {

inline int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

}  // namespace jqx::test
