#include "model/file_stamp.h"

#include <sys/stat.h>

#include "model/file_io.h"

namespace jqx {
namespace {

// FNV-1a, 64 bits: enough to tell two versions of a file apart.
std::uint64_t HashOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

FileStamp FileStamp::Of(const std::string& path) {
  FileStamp stamp;
  struct stat info {};
  std::string text;
  if (stat(path.c_str(), &info) != 0 || !ReadWholeFile(path, text, nullptr)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<long long>(info.st_size);
  stamp.modifiedNs =
      static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  stamp.hash = HashOf(text);
  return stamp;
}

}  // namespace jqx
