// Memory kept after a start with a large file: the program started with a
// 42 MB configuration file (the largest configuration padded with elements
// the program does not read, which the parser still builds) and then New, against the program
// started plainly, each in a fresh process. What the start-up read freed must go back to the
// system. The goal: at most 1.5 times the plain start's resident size. build/bin/bench_start_memory
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/window/main_window.h"
#include "bench/large_configuration.h"
#include "bench/resident.h"
#include "bench/timings.h"
#include "bench/window_setup.h"
#include "model/pending_load.h"
#include "model/product.h"

extern char** environ;

namespace {

constexpr std::size_t kPaddedSize = 42u << 20;

// One start in this process: plainly, or with file read ahead and then New.
// Prints the resident size in KiB once the window has settled.
int Start(int argc, char** argv, const std::string& file) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  jqx::bench::PrepareWindows();
  std::unique_ptr<jqx::PendingLoad> readAhead;
  if (!file.empty()) readAhead = std::make_unique<jqx::PendingLoad>(file);
  jqx::CProductZP480 product;
  product.Initialise();
  jqx::app::MainWindow window(product, jqx::TheCatalogue());
  window.StartWith(file, readAhead.get());
  readAhead.reset();
  window.show();
  QApplication::processEvents();
  if (!file.empty()) {
    window.NewFile();
    QApplication::processEvents();
  }
  std::printf("%ld\n", jqx::bench::ResidentKiB());
  return 0;
}

// The resident KiB a fresh process of this program reports.
long ResidentOfStart(const char* self, const std::string& file) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string mode = file.empty() ? "--plain" : "--file";
  char* arguments[] = {const_cast<char*>(self), const_cast<char*>(mode.c_str()),
                       const_cast<char*>(file.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) return -1;
  char text[64] = {};
  const ssize_t got = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got > 0 ? std::atol(text) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--plain") return Start(argc, argv, {});
  if (argc > 2 && std::string(argv[1]) == "--file") return Start(argc, argv, argv[2]);
  QTemporaryDir folder;
  const std::string file = folder.filePath(QStringLiteral("padded.xml")).toStdString();
  {
    std::string text = jqx::bench::LargeConfiguration()->SaveToString();
    const std::string padding = "    <Padding Value=\"unread\" />\n";
    std::string pad;
    pad.reserve(kPaddedSize);
    while (text.size() + pad.size() < kPaddedSize) pad += padding;
    text.insert(text.rfind("</"), pad);
    std::ofstream(file, std::ios::binary) << text;
  }
  const long plain = ResidentOfStart(argv[0], {});
  const long afterFile = ResidentOfStart(argv[0], file);
  if (plain <= 0 || afterFile <= 0) return 2;
  std::printf(
      "resident after a plain start %ld KiB, after a start with the 42 MB file and New "
      "%ld KiB\n",
      plain, afterFile);
  return jqx::bench::PrintGoal("after the file and New / plain start",
                               static_cast<double>(afterFile) / static_cast<double>(plain), 1.5)
             ? 0
             : 1;
}
