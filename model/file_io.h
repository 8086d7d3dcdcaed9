// Whole-file reading and crash-safe writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jqx {

// Reads a regular file into text; false with the cause in error when it
// cannot (a folder, a FIFO or a device is refused without being read).
bool ReadWholeFile(const std::string& path, std::string& text, std::string* error);
// Reads at most the first most bytes of a regular file into text, the same
// way: never blocking on a FIFO or device. A missing file is an empty text.
bool ReadFileStart(const std::string& path, std::size_t most, std::string& text,
                   std::string* error);

// Writes data to path without ever leaving a half-written file there:
// - a target the user may not write (or that is not a regular file) is
//   refused and left as it was;
// - normally the data goes to a temporary file beside the target, named
//   ".NAME.jqx-save-XXXXXX", which is checked, synced and renamed over it
//   (the folder is synced too); a large file replaced so is freed on a
//   thread of its own once the save has returned;
// - when the folder is not writable, renaming would hand the file to
//   another owner, or the file has other names (hard links), the file is
//   rewritten in place: its previous content kept as a synced copy first,
//   the space reserved, the new bytes padded with blanks to the old length
//   (so the file loads at every step) and then cut to their length.
// A symbolic link is followed, dangling or not, and the file mode is kept. After a successful
// save, temporary files of ours left beside the target by an interrupted
// save are removed. False with the cause in error on failure.
bool WriteFileSafely(const std::string& path, std::string_view data, std::string* error);

// The copies of a file's previous contents that saves in place left behind
// (a save cut short), oldest first. A successful save in place removes them.
std::vector<std::string> KeptCopiesOf(const std::string& path);

// For tests: run between an in-place save's write and the cut to the new
// length, where a crash would stop it (nullptr: nothing).
void SetAfterInPlaceWriteForTests(void (*hook)());

}  // namespace jqx
