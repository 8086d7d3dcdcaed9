// The recent-file list keeps its paths as bytes and reads only what it keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "model/recent_files.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/unprivileged.h"

namespace jqx {
namespace {

using Paths = std::vector<std::string>;

class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/jqx-recent-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    store = folder + "/settings/recent-files";
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
  void WriteStore(const std::string& text) {
    mkdir((folder + "/settings").c_str(), 0700);
    std::ofstream(store, std::ios::binary) << text;
  }

  std::string folder;
  std::string store;
};

TEST_F(RecentFilesTest, NewestFirstOnceAndOnlyTheKeptFewSurviveARestart) {
  std::string error;
  {
    RecentFileList list(store);  // no settings folder yet
    EXPECT_TRUE(list.Files().empty());
    for (const char* path : {"/a.xml", "/b.xml", "/c.xml", "/a.xml", "/d.xml", "/e.xml"}) {
      ASSERT_TRUE(list.Note(path, &error)) << error;
    }
    ASSERT_TRUE(list.Forget("/c.xml", &error)) << error;
    EXPECT_TRUE(list.Forget("/never.xml", &error));
  }
  EXPECT_EQ(RecentFileList(store).Files(), (Paths{"/e.xml", "/d.xml", "/a.xml"}));
}

// Noting the newest file again writes nothing: the list's file is the same
// file, not a replacement.
TEST_F(RecentFilesTest, TheNewestFileNotedAgainWritesNothing) {
  std::string error;
  RecentFileList list(store);
  ASSERT_TRUE(list.Note("/a.xml", &error)) << error;
  struct stat before {};
  ASSERT_EQ(stat(store.c_str(), &before), 0);
  ASSERT_TRUE(list.Note("/a.xml", &error)) << error;
  struct stat after {};
  ASSERT_EQ(stat(store.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  ASSERT_TRUE(list.Note("/b.xml", &error)) << error;
  ASSERT_EQ(stat(store.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(RecentFileList(store).Files(), (Paths{"/b.xml", "/a.xml"}));
}

// A path that is not UTF-8 (a Latin-1 "é") or holds a newline opens again
// byte for byte.
TEST_F(RecentFilesTest, PathsAreKeptAsBytes) {
  const std::string latin1 = "/data/caf\xE9.xml";
  const std::string newline = "/data/two\nlines.xml";
  std::string error;
  {
    RecentFileList list(store);
    ASSERT_TRUE(list.Note(latin1, &error)) << error;
    ASSERT_TRUE(list.Note(newline, &error)) << error;
  }
  EXPECT_EQ(RecentFileList(store).Files(), (Paths{newline, latin1}));
}

// A damaged list: 200,000 entries, empty and overlong ones, repeats and an
// unended tail. Only the start is read and only sound entries are kept.
TEST_F(RecentFilesTest, ADamagedListGivesItsFirstSoundEntries) {
  std::string huge;
  for (int i = 0; i < 200000; ++i) huge += "/plant/unit-" + std::to_string(i) + ".xml" + '\0';
  const std::string overlong(PATH_MAX + 1, 'x');
  const struct {
    std::string text;
    Paths kept;
  } cases[] = {
      {huge, {"/plant/unit-0.xml", "/plant/unit-1.xml", "/plant/unit-2.xml", "/plant/unit-3.xml"}},
      {std::string("\0/a.xml\0/a.xml\0", 15) + overlong + '\0' + "/b.xml" + '\0' + "/tail",
       {"/a.xml", "/b.xml"}},
      {"no end at all", {}},
      {std::string(1 << 20, 'y'), {}},
  };
  for (const auto& c : cases) {
    WriteStore(c.text);
    EXPECT_EQ(RecentFileList(store).Files(), c.kept) << c.text.substr(0, 40);
  }
}

// A store that is not a regular file is not read (a FIFO would block the
// start-up in open() for good): the list starts empty and says why. A huge
// regular file is read only as far as the entries kept.
TEST_F(RecentFilesTest, AStoreThatIsNotAFileIsNotRead) {
  mkdir((folder + "/settings").c_str(), 0700);
  const std::string fifo = folder + "/settings/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = folder + "/settings/huge";
  ASSERT_EQ(truncate(huge.c_str(), 0), -1);
  std::ofstream(huge).close();
  ASSERT_EQ(truncate(huge.c_str(), 100 << 20), 0);
  const struct {
    std::string store;
    bool said;
  } cases[] = {{fifo, true},
               {"/dev/zero", true},
               {folder, true},
               {huge, false},
               {folder + "/settings/none", false}};
  for (const auto& c : cases) {
    const RecentFileList list(c.store);
    EXPECT_TRUE(list.Files().empty()) << c.store;
    EXPECT_EQ(!list.ReadProblem().empty(), c.said) << c.store << ": " << list.ReadProblem();
  }
}

TEST_F(RecentFilesTest, AnUnwritableSettingsFolderIsReported) {
  WriteStore(std::string("/old.xml") + '\0');
  chmod(store.c_str(), 0444);
  chmod((folder + "/settings").c_str(), 0555);
  chmod(folder.c_str(), 0755);
  const std::string seen = test::AsUnprivilegedUser([&] {
    RecentFileList list(store);
    std::string error;
    const bool written = list.Note("/new.xml", &error);
    return std::string(written ? "written" : error) + "|" + list.Files().front();
  });
  EXPECT_NE(seen.find("recent-files"), std::string::npos) << seen;
  EXPECT_NE(seen.find("|/new.xml"), std::string::npos) << seen;
  EXPECT_EQ(test::ReadText(store), std::string("/old.xml") + '\0');
}

}  // namespace
}  // namespace jqx
