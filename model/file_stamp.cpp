#include "model/file_stamp.h"

#include <sys/stat.h>

#include <functional>

#include "model/file_io.h"

namespace jqx {
namespace {

// The library's string hash, eight bytes at a time: enough to tell two
// versions of a file apart, and stamps live only as long as the program.
std::uint64_t HashOf(std::string_view text) {
  return std::hash<std::string_view>{}(text);
}

}  // namespace

FileStamp FileStamp::Read(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text, nullptr)) return {};
  return OfText(path, text);
}

FileStamp FileStamp::OfText(const std::string& path, std::string_view text) {
  FileStamp stamp;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<long long>(info.st_size);
  stamp.modifiedNs =
      static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  stamp.hash = HashOf(text);
  return stamp;
}

}  // namespace jqx
