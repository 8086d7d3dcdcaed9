// Saving never destroys the previous file and reports every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "model/file_io.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/model_fixture.h"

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
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  void WritePrevious(const std::string& text) { std::ofstream(target, std::ios::binary) << text; }
  int FilesInFolder() {
    return std::system(("test $(ls -A '" + folder + "' | wc -l) -eq 1").c_str()) == 0 ? 1 : 0;
  }

  std::string folder;
  std::string target;
};

TEST_F(SaveTest, WritesTheDocumentAndKeepsTheFileMode) {
  WritePrevious("old");
  chmod(target.c_str(), 0640);
  std::string error;
  ASSERT_EQ(product.Save(target, &error), 1) << error;
  EXPECT_EQ(test::ReadText(target), product.SaveToString());
  struct stat info {};
  stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left behind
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

TEST_F(SaveTest, SavingThroughALinkReplacesTheFileItNames) {
  WritePrevious("old");
  const std::string link = folder + "/link.xml";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(product.Save(link), 1);
  struct stat info {};
  lstat(link.c_str(), &info);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::ReadText(target), product.SaveToString());
}

TEST_F(SaveTest, ReadingAFolderFails) {
  std::string text;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(folder, text, &error));
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace jqx
