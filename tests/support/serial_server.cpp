/*
 * Runs ser2net as a child process in front of a serial device and hands out loopback ports for
 * tests. Start picks a free port, spawns the server with its whole configuration on the command
 * line, then polls the port until a connection succeeds. Kill ends and reaps the child, and also
 * serves as the clean-up when the server does not come up in time.
 */
#include "tests/support/serial_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace jqx::test {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Probes by making a real connection and closing it at once, so the server sees a short-lived
// client before the test's own.
bool Listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

std::string Ser2net() {
  for (const char* path : {"/usr/sbin/ser2net", "/usr/bin/ser2net"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "ser2net";
}

}  // namespace

int ListenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the system choose a free port; getsockname then tells which one it was.
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fd, 4);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

int FreeTcpPort() {
  int port = 0;
  // Closing the socket releases the port so that another program can listen on it.
  close(ListenOnLoopback(port));
  return port;
}

bool SerialServer::Start(const std::string& device, bool rfc2217, std::string* error) {
  const int port = FreeTcpPort();
  // ser2net's own line format: the listening address, the mode, no idle
  // time-out, the device and its settings ("remctl" allows RFC 2217).
  const std::string line = "127.0.0.1," + std::to_string(port) +
                           (rfc2217 ? ":telnet:0:" : ":raw:0:") + device +
                           ":19200 8DATABITS NONE 1STOPBIT LOCAL" + (rfc2217 ? " remctl" : "");
  const std::string program = Ser2net();
  // With -n the server stays in the foreground instead of detaching, so pid_ remains the process
  // that Kill must end.
  std::vector<std::string> args = {program, "-n", "-u", "-P", "/dev/null", "-C", line};
  std::vector<char*> argv;
  // argv holds pointers into the strings of args, so args must stay unchanged until the spawn. The
  // list has to end with a null pointer.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // After a failed spawn the value of pid_ is not defined; -1 makes Kill do nothing.
    pid_ = -1;
    if (error) *error = "cannot start " + program;
    return false;
  }
  port_ = std::string(rfc2217 ? "rfc2217://" : "tcp://") + "127.0.0.1:" + std::to_string(port);
  // Up to 250 tries 20 ms apart, about 5 seconds in all, ending early if the child has already
  // exited.
  for (int tries = 0; tries < 250; ++tries) {
    if (Listening(port)) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill();
  if (error) *error = program + " did not start listening on port " + std::to_string(port);
  return false;
}

void SerialServer::Kill() {
  // The guard matters because kill with 0 or -1 addresses a whole group of processes, not one
  // child.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Waiting reaps the child so no zombie remains, and the -1 below makes a second call, such as
  // the destructor's, harmless.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace jqx::test
