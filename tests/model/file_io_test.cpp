// Saving never destroys the previous file and reports every failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "model/file_io.h"
#include "model/file_stamp.h"
#include "model/product.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/model_fixture.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/unprivileged.h"

namespace jqx {
namespace {

class SaveTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    char pattern[] = "/tmp/jqx-save-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    target = folder + "/config.xml";
    // Copies kept during an in-place rewrite go to a cache every user of
    // the test may write.
    cache = folder + ".cache";
    mkdir(cache.c_str(), 0777);
    chmod(cache.c_str(), 0777);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CACHE_HOME");
    std::system(("rm -rf '" + folder + "' '" + cache + "'").c_str());
  }
  // The copies of previous contents left in the cache.
  std::vector<std::string> KeptCopies() {
    std::vector<std::string> copies;
    const std::string kept = cache + "/jqx-zp-cfg";
    if (DIR* dir = opendir(kept.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') copies.push_back(test::ReadText(kept + "/" + entry->d_name));
      }
      closedir(dir);
    }
    return copies;
  }

  void WritePrevious(const std::string& text) { std::ofstream(target, std::ios::binary) << text; }
  int FilesInFolder() {
    return std::system(("test $(ls -A '" + folder + "' | wc -l) -eq 1").c_str()) == 0 ? 1 : 0;
  }

  std::string folder;
  std::string target;
  std::string cache;
};

// A large file replaced is freed after the save returned: nothing of it
// stays in the folder, and the descriptor held on it is let go.
TEST_F(SaveTest, ALargeFileReplacedIsLetGo) {
  WritePrevious(std::string(256 * 1024, 'x'));
  const int before = test::OpenDescriptors();
  std::string error;
  ASSERT_EQ(product.Save(target, &error), 1) << error;
  EXPECT_EQ(test::WithoutDateTime(test::ReadText(target)),
            test::WithoutDateTime(product.SaveToString()));
  EXPECT_EQ(FilesInFolder(), 1);
  int open = test::OpenDescriptors();
  for (int waited = 0; open != before && waited < 500; ++waited) {
    usleep(10000);
    open = test::OpenDescriptors();
  }
  EXPECT_EQ(open, before);
}

TEST_F(SaveTest, WritesTheDocumentAndKeepsTheFileMode) {
  WritePrevious("old");
  chmod(target.c_str(), 0640);
  std::string error;
  ASSERT_EQ(product.Save(target, &error), 1) << error;
  EXPECT_EQ(test::WithoutDateTime(test::ReadText(target)),
            test::WithoutDateTime(product.SaveToString()));
  struct stat info {};
  stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left behind
}

// The stamps of a save and of a load are those of the bytes written and
// read: the same as the file's own until another program changes it.
TEST_F(SaveTest, SavingAndLoadingStampTheFileAsItIs) {
  FileStamp written;
  ASSERT_EQ(product.Save(target, nullptr, &written), 1);
  EXPECT_TRUE(written.exists);
  EXPECT_EQ(written, FileStamp::Read(target));
  CProductZP480 other;
  other.Initialise();
  FileStamp read;
  ASSERT_EQ(other.Load(target, nullptr, &read), 1);
  EXPECT_EQ(read, written);
  std::ofstream(target, std::ios::app) << "<!-- changed -->";
  EXPECT_NE(FileStamp::Read(target), read);
  FileStamp failed = read;
  WritePrevious("not a configuration");
  EXPECT_EQ(other.Load(target, nullptr, &failed), 0);
  EXPECT_EQ(failed, read);  // a failed load leaves the stamp alone
}

TEST_F(SaveTest, FullDiskLeavesThePreviousFileIntact) {
  const std::string previous(4096, 'p');
  WritePrevious(previous);
  std::string error;
  int result = 0;
  {
    test::ScopedFileSizeLimit fullDisk(1000);
    ASSERT_TRUE(fullDisk.Active());
    result = product.Save(target, &error);
  }
  EXPECT_EQ(result, 0);
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  EXPECT_EQ(test::ReadText(target), previous);
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SaveTest, MissingFolderIsReported) {
  std::string error;
  EXPECT_EQ(product.Save(folder + "/no/such/folder.xml", &error), 0);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

// A save writes through a symbolic link, live or dangling (the file it
// names is made), and keeps every name of a hard-linked file naming it.
TEST_F(SaveTest, SavingThroughLinksWritesTheFileTheyName) {
  const std::string saved = test::WithoutDateTime(product.SaveToString());
  const std::string link = folder + "/link.xml";
  struct stat info {};

  WritePrevious("old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(product.Save(link), 1);
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::WithoutDateTime(test::ReadText(target)), saved);

  ASSERT_EQ(unlink(target.c_str()), 0);
  unlink(link.c_str());
  ASSERT_EQ(symlink("config.xml", link.c_str()), 0);  // relative, and dangling
  ASSERT_EQ(product.Save(link), 1);
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::WithoutDateTime(test::ReadText(target)), saved);

  const std::string other = folder + "/other-name.xml";
  WritePrevious("old");
  ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
  ASSERT_EQ(product.Save(target), 1);
  EXPECT_EQ(test::WithoutDateTime(test::ReadText(other)), saved);
  ASSERT_EQ(stat(other.c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 2u);
}

TEST_F(SaveTest, OnlyRegularFilesAreRead) {
  const std::string fifo = folder + "/pipe.xml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string cause;
  };
  for (const Case& c : {Case{folder, "Is a directory"}, Case{fifo, "not a regular file"},
                        Case{"/dev/null", "not a regular file"}}) {
    std::string text;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(c.path, text, &error)) << c.path;
    EXPECT_EQ(error, "Cannot open " + c.path + ": " + c.cause);
  }
}

// Saving as an ordinary user: a file the user may not write is refused and
// kept; a writable file in a folder the user may not write, or one owned by
// someone else, is rewritten in place and keeps its owner.
TEST_F(SaveTest, FilesTheUserMayOrMayNotWrite) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;
    bool needsRoot;  // the file must belong to another user
    rlim_t sizeLimit;
    int result;
    const char* cause;
  };
  const Case cases[] = {
      {"read-only file", 0777, 0444, false, RLIM_INFINITY, 0, "Permission denied"},
      {"read-only file, read-only folder", 0555, 0444, false, RLIM_INFINITY, 0,
       "Permission denied"},
      {"writable file, read-only folder", 0555, 0666, false, RLIM_INFINITY, 1, ""},
      {"writable file, read-only folder, full disk", 0555, 0666, false, 1000, 0, "File too large"},
      {"another user's writable file", 0777, 0666, true, RLIM_INFINITY, 1, ""},
  };
  const std::string previous(2000, 'p');
  for (const Case& c : cases) {
    if (c.needsRoot && !test::RunningAsRoot()) continue;
    chmod(folder.c_str(), 0700);
    unlink(target.c_str());
    WritePrevious(previous);
    chmod(target.c_str(), c.fileMode);
    chmod(folder.c_str(), c.folderMode);
    const std::string outcome = test::AsUnprivilegedUser([&] {
      std::string error;
      test::ScopedFileSizeLimit limit(c.sizeLimit);
      return std::to_string(product.Save(target, &error)) + error;
    });
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(outcome.substr(0, 1), std::to_string(c.result)) << c.what << ": " << outcome;
    if (c.result == 0) {
      EXPECT_TRUE(outcome.substr(1).starts_with("Cannot ")) << c.what << ": " << outcome;
      EXPECT_TRUE(outcome.ends_with(c.cause)) << c.what << ": " << outcome;
      EXPECT_EQ(test::ReadText(target), previous) << c.what;
    } else {
      EXPECT_EQ(test::WithoutDateTime(test::ReadText(target)),
                test::WithoutDateTime(product.SaveToString()))
          << c.what;
    }
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.fileMode) << c.what;
    if (test::RunningAsRoot()) {
      EXPECT_EQ(info.st_uid, 0u) << c.what;  // the file keeps its owner
    }
    EXPECT_EQ(FilesInFolder(), 1) << c.what;
  }
}

// A file rewritten in place on a small ext2 filesystem, which has no
// fallocate, in a folder the user may not write: a save that does not fit
// is refused before the old bytes are touched, and a saver killed at any
// moment leaves the old or the new content, or the old content in the
// cache's copy. Needs root for the loop mount.
TEST_F(SaveTest, InPlaceRewritesOnASmallFilesystemWithoutFallocate) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "the loop mount needs root";
  const std::string image = folder + "/fs.img";
  const std::string mount = folder + "/mnt";
  mkdir(mount.c_str(), 0755);
  chmod(folder.c_str(), 0755);
  if (std::system(("truncate -s 12M '" + image + "' && mkfs.ext2 -q -F '" + image +
                   "' && mount -o loop '" + image + "' '" + mount + "' 2>/dev/null")
                      .c_str()) != 0) {
    GTEST_SKIP() << "no loop mount here";
  }
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{mount};
  const std::string plant = mount + "/plant";
  const std::string file = plant + "/config.xml";
  mkdir(plant.c_str(), 0755);
  const std::string first(1500000, 'a');
  const std::string second(1600000, 'b');
  std::ofstream(file, std::ios::binary) << first;
  chmod(file.c_str(), 0666);
  chmod(plant.c_str(), 0555);
  const auto save = [&](const std::string& data) {
    std::string error;
    return WriteFileSafely(file, data, &error) ? std::string("1") : "0" + error;
  };

  // Too little space: refused, nothing changed, no copy left.
  std::system(("fallocate -l 8000K '" + mount + "/filler' 2>/dev/null || dd if=/dev/zero of='" +
               mount + "/filler' bs=1k count=8000 2>/dev/null")
                  .c_str());
  const std::string refused =
      test::AsUnprivilegedUser([&] { return save(std::string(3000000, 'c')); });
  EXPECT_EQ(refused.substr(0, 1), "0") << refused;
  EXPECT_TRUE(test::ReadText(file) == first);
  EXPECT_TRUE(KeptCopies().empty());
  unlink((mount + "/filler").c_str());
  EXPECT_EQ(test::AsUnprivilegedUser([&] { return save(second); }), "1");
  EXPECT_TRUE(test::ReadText(file) == second);
  EXPECT_TRUE(KeptCopies().empty());

  // Killed at thirty moments while rewriting: old, new, or the old kept.
  int whole = 0;
  int recovered = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t saver = fork();
    if (saver == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(test::kNobody) != 0 || setuid(test::kNobody) != 0) {
        _exit(3);
      }
      for (int k = 0;; ++k) save(k % 2 ? first : second);
    }
    usleep(static_cast<useconds_t>(5000 + round * 1700));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    const std::string now = test::ReadText(file);
    const std::vector<std::string> copies = KeptCopies();
    if (now == first || now == second) {
      ++whole;
    } else {
      ASSERT_EQ(copies.size(), 1u) << "round " << round;
      EXPECT_TRUE(copies[0] == first || copies[0] == second) << "round " << round;
      ++recovered;
    }
    std::system(("rm -rf '" + cache + "/jqx-zp-cfg'").c_str());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << first;
  }
  RecordProperty("whole", whole);
  RecordProperty("recovered", recovered);
  chmod(plant.c_str(), 0755);
}

// A save in place cut short between its write and the cut to the new length
// (the process killed there) leaves a file that loads, holding the new
// configuration; a copy it kept is named when a file does not load, and the
// next successful save removes it.
TEST_F(SaveTest, AnInPlaceSaveCutShortLeavesAFileThatLoads) {
  WritePrevious(test::ReadText(std::string(JQX_EXAMPLES_DIR) + "/multi-drop.xml"));
  const std::string other = folder + "/other-name.xml";  // a hard link saves in place
  ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
  const pid_t child = fork();
  if (child == 0) {
    SetAfterInPlaceWriteForTests([] { raise(SIGKILL); });
    product.Save(target);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  CProductZP480 loaded;
  loaded.Initialise();
  std::string error;
  ASSERT_EQ(loaded.Load(target, &error), 1) << error;
  std::string left = test::ReadText(target);
  left.erase(left.find_last_not_of(' ') + 1);
  EXPECT_EQ(test::WithoutDateTime(left), test::WithoutDateTime(product.SaveToString()));
  ASSERT_EQ(KeptCopiesOf(target).size(), 1u);

  std::ofstream(other, std::ios::binary | std::ios::app) << "<damage";
  EXPECT_EQ(loaded.Load(target, &error), 0);
  EXPECT_NE(error.find("its previous content is kept in " + KeptCopiesOf(target).back()),
            std::string::npos)
      << error;
  ASSERT_EQ(product.Save(target), 1);
  EXPECT_TRUE(KeptCopiesOf(target).empty());
}

// Left-behind temporaries of the target (unlocked, older than a minute) go;
// a locked one, a fresh one (made by a save that has not locked it yet) and
// another file's stay.
TEST_F(SaveTest, StaleTemporaryFilesOfTheTargetAreRemoved) {
  WritePrevious("old");
  const std::string stale = folder + "/.config.xml.jqx-save-AbCd12";
  const std::string inUse = folder + "/.config.xml.jqx-save-XyZ789";
  const std::string fresh = folder + "/.config.xml.jqx-save-Fresh1";
  const std::string otherFile = folder + "/.other.xml.jqx-save-AbCd12";
  for (const std::string& path : {stale, inUse, fresh, otherFile}) {
    std::ofstream(path) << "partial";
    if (path == fresh) continue;
    const timespec twoMinutesAgo[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), twoMinutesAgo, 0), 0);
  }
  const int lock = open(inUse.c_str(), O_RDONLY);  // a save of another program under way
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  ASSERT_EQ(product.Save(target), 1);
  close(lock);
  EXPECT_NE(access(stale.c_str(), F_OK), 0);
  for (const std::string& kept : {inUse, fresh, otherFile}) {
    EXPECT_EQ(access(kept.c_str(), F_OK), 0) << kept;
  }
}

// Two saves of one file at the same moment (two instances) never take each
// other's temporary file for a left-behind one.
TEST_F(SaveTest, TwoSavesOfOneFileAtOnceBothSucceed) {
  WritePrevious("old");
  std::atomic<int> failures{0};
  std::string firstError;
  auto save = [&] {
    for (int round = 0; round < 200; ++round) {
      std::string error;
      if (!WriteFileSafely(target, "<JQXAutomation/>\n", &error) && failures++ == 0) {
        firstError = error;
      }
    }
  };
  std::thread other(save);
  save();
  other.join();
  EXPECT_EQ(failures, 0) << firstError;
  EXPECT_EQ(test::ReadText(target), "<JQXAutomation/>\n");
}

}  // namespace
}  // namespace jqx
