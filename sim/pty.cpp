/*
 * Opens a pseudo-terminal pair step by step and closes it again. Any step that fails goes through
 * one exit, which records the cause and closes what is open so far, leaving both descriptors at
 * -1.
 */
#include "sim/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace jqx::sim {

bool OpenPtyPair(PtyPair& pair, std::string* error) {
  auto fail = [&pair, error](const char* what) {
    // errno is read before the pair is closed, since close may overwrite it.
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    ClosePtyPair(pair);
    return false;
  };
  pair.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pair.master < 0) return fail("posix_openpt");
  if (grantpt(pair.master) != 0 || unlockpt(pair.master) != 0) return fail("unlockpt");
  const char* name = ptsname(pair.master);
  if (!name) return fail("ptsname");
  pair.slavePath = name;
  pair.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pair.slave < 0) return fail("open slave");
  termios settings{};
  if (tcgetattr(pair.slave, &settings) != 0) return fail("tcgetattr");
  // Without raw mode the terminal would echo bytes, translate line ends and treat values such as
  // 0x03 as control characters, which breaks binary frames.
  cfmakeraw(&settings);
  if (tcsetattr(pair.slave, TCSANOW, &settings) != 0) return fail("tcsetattr");
  fcntl(pair.master, F_SETFL, fcntl(pair.master, F_GETFL) | O_NONBLOCK);
  return true;
}

void ClosePtyPair(PtyPair& pair) {
  if (pair.slave >= 0) close(pair.slave);
  if (pair.master >= 0) close(pair.master);
  // The -1 makes a second call do nothing.
  pair.slave = pair.master = -1;
}

}  // namespace jqx::sim
