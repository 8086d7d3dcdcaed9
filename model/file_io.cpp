#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace jqx {
namespace {

bool Fail(std::string* error, const std::string& what, int errorNumber) {
  if (error) *error = what + ": " + std::strerror(errorNumber);
  return false;
}

// A symbolic link is followed, so that saving replaces the file it names
// rather than the link itself.
std::string ResolveTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
      realpath(path.c_str(), resolved)) {
    return resolved;
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode the saved file gets: the previous file's, or the usual default.
mode_t TargetMode(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& data) {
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

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// Syncs the file and gives it its final mode; on failure errno holds the cause.
bool SyncWithMode(const std::string& path, mode_t mode) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fchmod(fd, mode) == 0 && fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = close(fd) == 0;
  if (synced && !closed) return false;
  errno = syncError;
  return synced;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "Cannot open " + path, errno);
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return Fail(error, "Cannot open " + path, EISDIR);
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return Fail(error, "Cannot read " + path, errno);
  text = content.str();
  return true;
}

bool CreateTemporaryBeside(const std::string& target, std::string& temporary, std::string* error) {
  temporary = ResolveTarget(target) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail(error, "Cannot create a file in " + FolderOf(target), errno);
  close(fd);
  return true;
}

bool ReplaceWithTemporary(const std::string& temporary, const std::string& target,
                          std::string* error) {
  const std::string resolved = ResolveTarget(target);
  if (!SyncWithMode(temporary, TargetMode(resolved))) {
    const int syncError = errno;
    unlink(temporary.c_str());
    return Fail(error, "Cannot write " + resolved, syncError);
  }
  if (rename(temporary.c_str(), resolved.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    return Fail(error, "Cannot replace " + resolved, renameError);
  }
  if (!SyncFolder(FolderOf(resolved))) {
    return Fail(error, "Cannot sync the folder " + FolderOf(resolved), errno);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
  std::string temporary;
  if (!CreateTemporaryBeside(path, temporary, error)) return false;
  const int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  const bool written = fd >= 0 && WriteAll(fd, data);
  const int writeError = errno;
  const bool closed = fd >= 0 && close(fd) == 0;
  if (!written || !closed) {
    unlink(temporary.c_str());
    return Fail(error, "Cannot write " + ResolveTarget(path), written ? errno : writeError);
  }
  return ReplaceWithTemporary(temporary, path, error);
}

}  // namespace jqx
