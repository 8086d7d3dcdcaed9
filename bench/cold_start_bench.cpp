// Cold start of the whole program, from exec to the end of the first paint
// of its window with the largest configuration open, against the same for
// an empty window of the same kind (bench_empty_window). The program
// started on a new configuration is timed too: what the window costs
// without the file. All run as fresh processes under the X server of
// DISPLAY (run it under xvfb-run), rounds alternating. Every window is given
// the whole screen, as a window manager gives a maximised window: the X
// server alone has none, and each window would paint at its own preferred
// size instead, the yardstick at a sixth of the program's area. The
// benchmark keeps a connection of its own to the X server, as a desktop
// always has clients: a server whose last client leaves resets itself, and
// every start would then wait for that. build/bin/bench_cold_start [ROUNDS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_configuration.h"
#include "bench/timings.h"
#include "model/product.h"
#include "tests/support/recording_prompt.h"

extern char** environ;

namespace {

using jqx::bench::ClockNs;

// Milliseconds from spawning program to the first paint it reports; a
// negative value when it reported none.
double TimeToFirstPaint(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const long long start = ClockNs();
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  char text[64] = {};
  const ssize_t got = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got <= 0) return -1;
  return static_cast<double>(std::atoll(text) - start) / 1e6;
}

// The geometry of the first screen as Qt's -qwindowgeometry takes it.
std::string WholeScreen(xcb_connection_t* server) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(server)).data;
  return std::to_string(screen->width_in_pixels) + "x" + std::to_string(screen->height_in_pixels) +
         "+0+0";
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_cold_start needs an X server: run it under xvfb-run -a\n");
    return 2;
  }
  const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::filesystem::path folder = std::filesystem::absolute("bench-cold-start");
  std::filesystem::create_directories(folder / "config");
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  const std::string file = (folder / "largest.xml").string();
  {
    jqx::test::RecordingPrompt prompt;
    if (jqx::bench::LargeConfiguration()->Save(file) != 1) return 2;
  }
  // The program's settings (recent files) and runtime files go to folders
  // of the bench's own.
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("JQX_REPORT_FIRST_PAINT", "1", 1);

  xcb_connection_t* server = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(server)) {
    std::fprintf(stderr, "cannot connect to the X server of DISPLAY\n");
    return 2;
  }
  const std::string maximised = WholeScreen(server);
  jqx::bench::Timings program, newConfiguration, empty;
  for (int round = 0; round < rounds; ++round) {
    const double withFile =
        TimeToFirstPaint({(bin / "jqx-zp-cfg").string(), "-qwindowgeometry", maximised, file});
    const double withoutFile =
        TimeToFirstPaint({(bin / "jqx-zp-cfg").string(), "-qwindowgeometry", maximised});
    const double bare =
        TimeToFirstPaint({(bin / "bench_empty_window").string(), "-qwindowgeometry", maximised});
    if (withFile < 0 || withoutFile < 0 || bare < 0) {
      std::fprintf(stderr, "a window reported no first paint\n");
      return 2;
    }
    program.Add(withFile);
    newConfiguration.Add(withoutFile);
    empty.Add(bare);
  }
  xcb_disconnect(server);
  std::filesystem::remove_all(folder);
  program.Print("program, largest configuration");
  newConfiguration.Print("program, new configuration");
  empty.Print("empty window of the same kind");
  jqx::bench::PrintRatio("new configuration / empty window",
                         newConfiguration.Median() / empty.Median(), "(no goal)");
  return jqx::bench::PrintGoal("cold start: program / empty window",
                               program.Median() / empty.Median(), 1.25)
             ? 0
             : 1;
}
