// What a file on disk looked like when this program last read or wrote it:
// its size, modification time and a hash of its content. Another program
// (or a second instance) that changed the file in between is seen by a
// stamp that no longer matches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jqx {

struct FileStamp {
  bool exists = false;
  long long size = 0;
  long long modifiedNs = 0;
  std::uint64_t hash = 0;

  // The stamp of the file at path now (exists false when it cannot be read).
  static FileStamp Read(const std::string& path);
  // The stamp of the file at path that holds text, as just read or written:
  // the file is not read again.
  static FileStamp OfText(const std::string& path, std::string_view text);
  bool operator==(const FileStamp&) const = default;
  // Whether both stamps stand for the same bytes: a file whose time alone
  // changed (touched, copied over with the same content) is the same file.
  bool SameContent(const FileStamp& other) const {
    return exists == other.exists && size == other.size && hash == other.hash;
  }
};

}  // namespace jqx
