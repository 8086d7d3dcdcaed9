#include "model/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace jqx {
namespace {

// Marks the temporary files of a save: ".NAME.jqx-save-XXXXXX" beside NAME.
constexpr const char* kTemporaryMarker = ".jqx-save-";
constexpr std::size_t kUniqueSuffixLength = 6;

bool FailBecause(std::string* error, const std::string& what, const std::string& reason) {
  if (error) *error = what + ": " + reason;
  return false;
}

bool Fail(std::string* error, const std::string& what, int errorNumber) {
  return FailBecause(error, what, std::strerror(errorNumber));
}

// A symbolic link is followed, so that saving replaces the file it names
// rather than the link itself.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed, whether it
// exists yet or not (a dangling link names the file it will make), so that
// a save writes through the links instead of replacing them.
std::string ResolveTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the kernel follows at most
  std::string current = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
    if (length <= 0) return current;
    const std::string next(target, static_cast<std::size_t>(length));
    current = next.front() == '/' ? next : FolderOf(current) + "/" + next;
  }
  return current;
}

std::string TemporaryPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return "." + name + kTemporaryMarker;
}

bool WriteAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written = write(fd, data.data() + done, data.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Finishes a file descriptor that was written: true only when the close
// succeeded too; errno keeps the first cause.
bool CloseAfter(int fd, bool ok) {
  const int cause = errno;
  const bool closed = close(fd) == 0;
  if (ok && !closed) return false;
  errno = cause;
  return ok;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// The target as it is now: whether it exists and may be written.
struct Target {
  std::string path;
  bool exists = false;
  struct stat info {};
};

bool CheckTarget(Target& target, std::string* error) {
  if (stat(target.path.c_str(), &target.info) != 0) {
    if (errno == ENOENT) return true;
    return Fail(error, "Cannot write " + target.path, errno);
  }
  target.exists = true;
  if (!S_ISREG(target.info.st_mode)) {
    return FailBecause(error, "Cannot write " + target.path, "not a regular file");
  }
  // Opening for writing changes nothing yet, but tells whether the user may
  // write the file at all (permissions, an immutable file, a read-only mount).
  const int fd = open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, "Cannot write " + target.path, errno);
  close(fd);
  return true;
}

mode_t NewFileMode(const Target& target) {
  if (target.exists) return target.info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A temporary file beside the target, locked while it is being written so
// that the clean-up of another save leaves it alone; -1 with errno set
// when the folder takes no new file, or when the file could not be given
// the target's owner (renaming it over the target would change the owner).
int CreateTemporary(const Target& target, std::string& temporary) {
  temporary = FolderOf(target.path) + "/" + TemporaryPrefix(target.path) +
              std::string(kUniqueSuffixLength, 'X');
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  flock(fd, LOCK_EX);
  const bool sameOwner = !target.exists ||
                         (target.info.st_uid == geteuid() && target.info.st_gid == getegid()) ||
                         fchown(fd, target.info.st_uid, target.info.st_gid) == 0;
  if (sameOwner) return fd;
  const int cause = errno;
  unlink(temporary.c_str());
  close(fd);
  errno = cause;
  return -1;
}

// The temporary file stays open, and so locked, until it has replaced the
// target.
bool ReplaceThroughTemporary(int fd, const std::string& temporary, const Target& target,
                             std::string_view data, std::string* error) {
  const bool written = WriteAll(fd, data) && fchmod(fd, NewFileMode(target)) == 0 && fsync(fd) == 0;
  const bool replaced = written && rename(temporary.c_str(), target.path.c_str()) == 0;
  const int cause = errno;
  if (!replaced) unlink(temporary.c_str());
  close(fd);
  if (!written) return Fail(error, "Cannot write " + target.path, cause);
  if (!replaced) return Fail(error, "Cannot replace " + target.path, cause);
  if (!SyncFolder(FolderOf(target.path))) {
    return Fail(error, "Cannot sync the folder " + FolderOf(target.path), errno);
  }
  return true;
}

// Replacing a file frees it once its last name and descriptor are gone;
// freeing a large file (giving its blocks back) takes about as long as
// writing it anew. The replaced file is held open across the rename and
// let go on a thread of its own, so that the freeing happens there, after
// the save has returned. Nothing is left behind by a crash: a file without
// a name is removed when the file system is next mounted.
constexpr off_t kFreedInBackground = 64 * 1024;

// A descriptor of the file the save will replace; -1 when none is held
// (a small file, or one that cannot be read).
int HoldReplacedFile(const Target& target) {
  if (!target.exists || target.info.st_size < kFreedInBackground) return -1;
  const int fd = open(target.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_dev == target.info.st_dev &&
      info.st_ino == target.info.st_ino) {
    return fd;
  }
  close(fd);
  return -1;
}

void LetGoInBackground(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { close(fd); }).detach();
  } catch (const std::system_error&) {
    close(fd);
  }
}

// Where the previous content of a file rewritten in place is kept until
// the new content is complete: the user's cache folder, else a folder of
// the user's own in the temporary folder (a user without a home).
std::vector<std::string> BackupFolders() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const char* temporary = std::getenv("TMPDIR");
  std::vector<std::string> folders;
  if (cache && *cache) folders.push_back(std::string(cache) + "/jqx-zp-cfg");
  if (home && *home) folders.push_back(std::string(home) + "/.cache/jqx-zp-cfg");
  folders.push_back(std::string(temporary && *temporary ? temporary : "/tmp") + "/jqx-zp-cfg-" +
                    std::to_string(getuid()));
  return folders;
}

// A synced copy of bytes in folder (made when missing); its path, or empty
// with errno set.
std::string WriteCopy(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
  mkdir(folder.substr(0, folder.find_last_of('/')).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  // Only a folder of the user's own that nobody else may enter takes the
  // copy (the one under /tmp could have been made by someone else).
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    errno = EACCES;
    return {};
  }
  std::string copy = folder + "/" + name + "XXXXXX";
  const int fd = mkstemp(copy.data());
  if (fd < 0) return {};
  if (!CloseAfter(fd, WriteAll(fd, bytes) && fsync(fd) == 0)) {
    const int cause = errno;
    unlink(copy.c_str());
    errno = cause;
    return {};
  }
  return copy;
}

// The start of the names of a file's kept copies: its name and a hash of
// its whole path, so that files of one name in different folders keep
// copies of their own.
std::string CopyPrefix(const std::string& path) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(std::hash<std::string>{}(path)));
  return path.substr(path.find_last_of('/') + 1) + "." + hash + ".previous-";
}

// A synced copy of the target's current bytes; its path, empty (with the
// cause) when none of the folders took it.
std::string KeepPreviousContent(const Target& target, std::string* error) {
  std::string previous;
  if (!ReadWholeFile(target.path, previous, error)) return {};
  const std::string name = CopyPrefix(target.path);
  const std::vector<std::string> folders = BackupFolders();
  for (const std::string& folder : folders) {
    if (std::string copy = WriteCopy(folder, name, previous); !copy.empty()) return copy;
  }
  Fail(error, "Cannot keep a copy of " + target.path + " in " + folders.back(), errno);
  return {};
}

// The whole new size is allocated before the old content is touched: with
// fallocate, or, where the filesystem has none, by writing the part beyond
// the old end first (cut back off when that fails).
bool ReserveSpace(int fd, const Target& target, std::string_view data) {
  const off_t size = static_cast<off_t>(data.size());
  if (size == 0 || fallocate(fd, 0, 0, size) == 0) return true;
  if (errno != EOPNOTSUPP) return false;
  const off_t old = target.info.st_size;
  if (size <= old) return true;
  const std::string_view tail = data.substr(static_cast<std::size_t>(old));
  if (lseek(fd, old, SEEK_SET) == old && WriteAll(fd, tail) && fsync(fd) == 0) return true;
  const int cause = errno;
  if (ftruncate(fd, old) == 0) fsync(fd);
  errno = cause;
  return false;
}

// Rewrites an existing file in place: its previous content is copied to the
// cache folder first and the new size reserved, so a full disk is found
// before the old bytes are touched, and a write cut short (a crash, a kill)
// still leaves the previous content in the copy, which goes once the new
// content is complete.
void (*afterInPlaceWrite)() = nullptr;

// The new bytes are written over the old ones padded with blanks to the old
// length, and only then cut to their own length: at every step the file
// holds one whole document (blanks after the root element are allowed), so
// a save cut short between the write and the cut leaves a file that loads.
bool RewriteInPlace(const Target& target, std::string_view data, std::string* error) {
  const std::string copy = KeepPreviousContent(target, error);
  if (copy.empty()) return false;
  const int fd = open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || !ReserveSpace(fd, target, data)) {
    const int cause = errno;
    if (fd >= 0) close(fd);
    unlink(copy.c_str());
    return Fail(error, "Cannot write " + target.path, cause);
  }
  std::string padded(data);
  if (target.info.st_size > static_cast<off_t>(padded.size())) {
    padded.resize(static_cast<std::size_t>(target.info.st_size), ' ');
  }
  bool written = lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, padded);
  if (written && afterInPlaceWrite) afterInPlaceWrite();
  written = written && ftruncate(fd, static_cast<off_t>(data.size())) == 0 && fsync(fd) == 0;
  if (!CloseAfter(fd, written)) {
    const int cause = errno;
    return FailBecause(
        error, "Cannot write " + target.path,
        std::string(std::strerror(cause)) + "; its previous content is kept in " + copy);
  }
  // Every copy of the file's earlier contents is older than this save.
  for (const std::string& kept : KeptCopiesOf(target.path)) unlink(kept.c_str());
  return true;
}

bool IsOurTemporary(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kUniqueSuffixLength && name.starts_with(prefix);
}

// A save under way made its temporary file within this time; a younger one
// is never taken for one left behind (it may not be locked yet).
constexpr time_t kStaleAfterSeconds = 60;

// Removes temporary files that an interrupted save of the target left
// behind: unlocked ones older than a minute. One still locked belongs to a
// save under way, and so may a younger one, made but not yet locked.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsOurTemporary(entry->d_name, prefix)) continue;
    const std::string stale = folder + "/" + entry->d_name;
    const int fd = open(stale.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        time(nullptr) - info.st_mtime > kStaleAfterSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(stale.c_str());
    }
    close(fd);
  }
  closedir(dir);
}

// The temporary file could not be made (a folder the user may not write) or
// not be given the target's owner: the file is then rewritten in place.
bool CallsForRewriteInPlace(int cause) {
  return cause == EACCES || cause == EPERM || cause == EROFS;
}

// A regular file opened for reading without blocking (a FIFO would block in
// open() otherwise); -1 with the cause in error for anything else.
int OpenRegularFile(const std::string& path, struct stat& info, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "Cannot open " + path, errno);
    return -1;
  }
  if (fstat(fd, &info) != 0) {
    const int cause = errno;
    close(fd);
    Fail(error, "Cannot open " + path, cause);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    if (S_ISDIR(info.st_mode)) {
      Fail(error, "Cannot open " + path, EISDIR);
    } else {
      FailBecause(error, "Cannot open " + path, "not a regular file");
    }
    return -1;
  }
  return fd;
}

}  // namespace

bool ReadFileStart(const std::string& path, std::size_t most, std::string& text,
                   std::string* error) {
  text.clear();
  struct stat info {};
  if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) return true;
  const int fd = OpenRegularFile(path, info, error);
  if (fd < 0) return false;
  text.resize(most);
  std::size_t done = 0;
  while (done < most) {
    const ssize_t got = read(fd, text.data() + done, most - done);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int cause = errno;
      close(fd);
      text.clear();
      return Fail(error, "Cannot read " + path, cause);
    }
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  text.resize(done);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string* error) {
  struct stat info {};
  const int fd = OpenRegularFile(path, info, error);
  if (fd < 0) return false;
  // Read straight into a string of the file's size, grown only when the
  // file grew since it was looked at.
  std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == content.size()) content.resize(content.size() * 2);
    const ssize_t got = read(fd, content.data() + done, content.size() - done);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int cause = errno;
      close(fd);
      return Fail(error, "Cannot read " + path, cause);
    }
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  content.resize(done);
  text = std::move(content);
  return true;
}

std::vector<std::string> KeptCopiesOf(const std::string& path) {
  const std::string target = ResolveTarget(path);
  const std::string prefix = CopyPrefix(target);
  std::vector<std::pair<time_t, std::string>> found;
  for (const std::string& folder : BackupFolders()) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    while (const dirent* entry = readdir(dir)) {
      if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
      const std::string copy = folder + "/" + entry->d_name;
      struct stat info {};
      if (lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        found.emplace_back(info.st_mtime, copy);
      }
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> copies;
  for (auto& [time, copy] : found) copies.push_back(std::move(copy));
  return copies;
}

void SetAfterInPlaceWriteForTests(void (*hook)()) {
  afterInPlaceWrite = hook;
}

bool WriteFileSafely(const std::string& path, std::string_view data, std::string* error) {
  Target target;
  target.path = ResolveTarget(path);
  if (!CheckTarget(target, error)) return false;
  // A file with other names (hard links) is rewritten in place, so that
  // every name goes on naming the saved configuration.
  if (target.exists && target.info.st_nlink > 1) {
    const bool saved = RewriteInPlace(target, data, error);
    if (saved) RemoveStaleTemporaries(target.path);
    return saved;
  }
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  bool saved = false;
  if (fd >= 0) {
    const int replaced = HoldReplacedFile(target);
    saved = ReplaceThroughTemporary(fd, temporary, target, data, error);
    LetGoInBackground(replaced);
  } else if (target.exists && CallsForRewriteInPlace(errno)) {
    saved = RewriteInPlace(target, data, error);
  } else {
    return Fail(error, "Cannot create a file in " + FolderOf(target.path), errno);
  }
  if (saved) RemoveStaleTemporaries(target.path);
  return saved;
}

}  // namespace jqx
