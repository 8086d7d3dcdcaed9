#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "export/workbook.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using WorkbookTest = test::ModelTest;

TEST(WorkbookPath, AddsTheExtensionWhenMissing) {
  EXPECT_EQ(WorkbookPath("/tmp/plant"), "/tmp/plant.xlsx");
  EXPECT_EQ(WorkbookPath("/tmp/plant.xlsx"), "/tmp/plant.xlsx");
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

}  // namespace
}  // namespace jqx
