#include "model/recent_files.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "model/file_io.h"

namespace jqx {
namespace {

constexpr char kEnd = '\0';
// No path the system can open is longer; a longer entry is damage.
constexpr std::size_t kLongestPath = PATH_MAX;
constexpr std::size_t kLongestStore = RecentFileList::kKept * (kLongestPath + 1);

}  // namespace

RecentFileList::RecentFileList(std::string store) : store_(std::move(store)) {
  Read();
}

// Only the start of the file is read: the entries kept, at their longest.
// Empty or overlong entries and an unended last entry are skipped. A store
// that is not a regular file (a FIFO, a device, a folder) is not read.
void RecentFileList::Read() {
  std::string text;
  if (!ReadFileStart(store_, kLongestStore, text, &readProblem_)) return;
  std::size_t start = 0;
  for (std::size_t end = text.find(kEnd); end != std::string::npos && files_.size() < kKept;
       start = end + 1, end = text.find(kEnd, start)) {
    std::string path = text.substr(start, end - start);
    const bool usable = !path.empty() && path.size() <= kLongestPath;
    if (usable && std::find(files_.begin(), files_.end(), path) == files_.end()) {
      files_.push_back(std::move(path));
    }
  }
}

bool RecentFileList::Write(std::string* error) const {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(store_).parent_path(), ignored);
  std::string text;
  for (const std::string& path : files_) text += path + kEnd;
  return WriteFileSafely(store_, text, error);
}

// The newest file noted again (the usual reopening of the last file)
// leaves the list as it is, and its file unwritten.
bool RecentFileList::Note(const std::string& path, std::string* error) {
  if (!files_.empty() && files_.front() == path) return true;
  std::erase(files_, path);
  files_.insert(files_.begin(), path);
  if (files_.size() > kKept) files_.resize(kKept);
  return Write(error);
}

bool RecentFileList::Forget(const std::string& path, std::string* error) {
  if (std::erase(files_, path) == 0) return true;
  return Write(error);
}

}  // namespace jqx
