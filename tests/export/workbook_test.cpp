/*
 * Exercises workbook export, from naming the path through writing the file to loading the
 * spreadsheet library. The export tests pass the fixture's product to ExportWorkbook, which
 * returns 1 on success or 0 with the reason in error, then read the target back to see whether its
 * old content survived. Both work in their own temporary folder and remove it as the last step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "export/workbook.h"
#include "export/xlsx_library.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/model_fixture.h"
#include "tests/support/unprivileged.h"

namespace jqx {
namespace {

using WorkbookTest = test::ModelTest;

TEST(WorkbookPath, AddsTheExtensionWhenMissing) {
  EXPECT_EQ(WorkbookPath("/tmp/plant"), "/tmp/plant.xlsx");
  EXPECT_EQ(WorkbookPath("/tmp/plant.xlsx"), "/tmp/plant.xlsx");
  // The extension is recognised in either case, so .XLSX is kept, while .xls is a different one
  // and gets .xlsx added after it.
  EXPECT_EQ(WorkbookPath("/tmp/plant.XLSX"), "/tmp/plant.XLSX");
  EXPECT_EQ(WorkbookPath("/tmp/plant.xls"), "/tmp/plant.xls.xlsx");
}

TEST_F(WorkbookTest, FailuresAreReportedAndKeepThePreviousFile) {
  std::string error;
  EXPECT_EQ(ExportWorkbook(product, "/nonexistent/folder/out.xlsx", &error), 0);
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  char pattern[] = "/tmp/jqx-export-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/out.xlsx";
  std::ofstream(path) << "previous";
  int result = 0;
  {
    // The limit lasts only for this block, because the export further down writes the same path
    // again and must succeed.
    test::ScopedFileSizeLimit fullDisk(500);
    ASSERT_TRUE(fullDisk.Active());
    result = ExportWorkbook(product, path, &error);
  }
  EXPECT_EQ(result, 0);
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "previous");
  EXPECT_EQ(ExportWorkbook(product, path, &error), 1) << error;
  std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
}

// Exporting as an ordinary user follows the rules of saving: a read-only
// workbook is refused and kept; a writable one in a read-only folder is
// rewritten in place.
TEST_F(WorkbookTest, WorkbooksTheUserMayOrMayNotWrite) {
  char pattern[] = "/tmp/jqx-export-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string path = folder + "/out.xlsx";
  struct Case {
    mode_t fileMode;
    std::string expected;
  };
  for (const Case& c :
       {Case{0444, "0Cannot write " + path + ": Permission denied"}, Case{0666, "1"}}) {
    // The previous round left the folder at 0555, where an ordinary user could not unlink the old
    // file.
    chmod(folder.c_str(), 0700);
    unlink(path.c_str());
    std::ofstream(path) << "previous";
    chmod(path.c_str(), c.fileMode);
    chmod(folder.c_str(), 0555);
    // Return value and message come back as one string: 1 with an empty error gives "1", a refusal
    // gives 0 followed by its message.
    const std::string outcome = test::AsUnprivilegedUser([&] {
      std::string error;
      return std::to_string(ExportWorkbook(product, path, &error)) + error;
    });
    EXPECT_EQ(outcome, c.expected);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    // An xlsx file is a zip archive and starts with PK; pr is the start of the untouched
    // "previous".
    EXPECT_EQ(text.str().substr(0, 2), c.expected == "1" ? "PK" : "pr");
  }
  chmod(folder.c_str(), 0700);
  std::system(("rm -rf '" + folder + "'").c_str());
}

// The spreadsheet library is loaded on the first export; one that cannot be
// loaded is reported with the loader's reason.
TEST(XlsxLibrary, LoadsOnceAndReportsAMissingLibrary) {
  std::string error;
  const XlsxLibrary* library = LoadXlsxLibrary(&error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_EQ(LoadXlsxLibrary(nullptr), library);
  EXPECT_STREQ(library->lxw_strerror(LXW_NO_ERROR), "No error.");
  XlsxLibrary missing{};
  EXPECT_FALSE(OpenXlsxLibrary("libxlsxwriter-missing.so.4", missing, &error));
  EXPECT_NE(error.find("cannot load the spreadsheet library: libxlsxwriter-missing.so.4"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace jqx
