// Opening and saving the largest configuration against the bare work of the
// libraries underneath: the load against reading the file and parsing it
// with pugixml alone, the save against writing the same bytes and syncing
// them. Rounds alternate so that a machine's slow spell hits both sides.
// build/bin/bench_file [ROUNDS]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <thread>

#include "bench/large_configuration.h"
#include "bench/timings.h"
#include "model/file_io.h"
#include "model/product.h"
#include "model/reachable.h"
#include "model/xml_writer.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/recording_prompt.h"

namespace {

using jqx::bench::Timings;
using jqx::test::OpenDescriptors;

void BareParse(const std::string& path) {
  std::string text;
  jqx::ReadWholeFile(path, text, nullptr);
  pugi::xml_document document;
  if (!document.load_buffer_inplace(text.data(), text.size())) std::abort();
}

void BareWrite(const std::string& path, const std::string& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()) ||
      ::fsync(fd) != 0) {
    std::abort();
  }
  ::close(fd);
}

// A save lets go of the file it replaced on a thread of its own, where the
// file's blocks are freed after the save returned, and the file system
// commits that freeing later (within seconds, or at the next sync of
// anyone's file). Neither is left to land in the next measurement (the
// bare write's above all): the benchmark waits until the save's
// descriptors are all closed, then commits what is pending on the file
// system. (Sleeping instead would let the machine fall idle, which slows
// the next write by itself.)
void LetTheBackgroundFinish(int descriptors, int folder) {
  while (OpenDescriptors() > descriptors) std::this_thread::yield();
  syncfs(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 40;
  jqx::test::RecordingPrompt prompt;
  const std::filesystem::path folder = std::filesystem::absolute("bench-files");
  std::filesystem::create_directories(folder);
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int descriptors = OpenDescriptors();
  const std::string path = (folder / "largest.xml").string();
  const std::string bare = (folder / "bare.xml").string();
  const auto large = jqx::bench::LargeConfiguration();
  if (large->Save(path) != 1) return 2;
  const std::string saved = large->SaveToString();
  std::printf("largest configuration: %zu bytes\n", saved.size());

  Timings load, parse, save, write, text, safe;
  for (int i = 0; i < rounds; ++i) {
    jqx::CProductZP480 product;
    product.Initialise();
    // Each measurement that reads or writes the disk starts once the last
    // save's background work has ended.
    LetTheBackgroundFinish(descriptors, folderFd);
    load.Time([&] {
      if (product.Load(path) != 1) std::abort();
    });
    // As the window does once a configuration is closed, what the last
    // round's configuration left behind is released.
    jqx::ReachableObjects reachable;
    reachable.Add(*large);
    reachable.ReleaseTheRest();
    parse.Time([&] { BareParse(path); });
    LetTheBackgroundFinish(descriptors, folderFd);
    save.Time([&] {
      if (large->Save(path) != 1) std::abort();
    });
    LetTheBackgroundFinish(descriptors, folderFd);
    write.Time([&] { BareWrite(bare, saved); });
    jqx::XmlWriter made;
    text.Time([&] { large->SaveXml(made); });
    LetTheBackgroundFinish(descriptors, folderFd);
    safe.Time([&] { jqx::WriteFileSafely(path, made.Text(), nullptr); });
  }
  load.Print("load (read, parse, build the model)");
  parse.Print("bare pugixml parse (read, parse)");
  save.Print("save (text, write, fsync, rename)");
  write.Print("bare write + fsync");
  text.Print("  of the save: the text");
  safe.Print("  of the save: write, fsync, rename");
  bool met = jqx::bench::PrintGoal("load / bare parse", load.Median() / parse.Median(), 3.0);
  met &= jqx::bench::PrintGoal("save / bare write + fsync", save.Median() / write.Median(), 1.5);
  ::close(folderFd);
  std::filesystem::remove_all(folder);
  return met ? 0 : 1;
}
