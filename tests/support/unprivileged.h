// Runs a piece of a test as an ordinary user. The tests run as root in CI,
// and root may write any file, so checks of what a user may not write are
// run in a child process that has given up its privileges (user and group
// "nobody"); run by an ordinary user, the child simply stays that user.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace jqx::test {

inline constexpr uid_t kNobody = 65534;

inline bool RunningAsRoot() {
  return geteuid() == 0;
}

// What body returned, as seen from the child; "child failed" when the child
// could not drop its privileges or did not finish.
inline std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return "child failed";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (RunningAsRoot() &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(3);
    }
    const std::string result = body();
    const bool sent =
        write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 4);
  }
  close(channel[1]);
  std::string result;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "child failed";
  }
  return result;
}

}  // namespace jqx::test
