// A load started ahead hands over what a load into the open configuration
// would have given: the configuration, its file layout and stamp, or the
// same refusal with the configuration left as it was.
#include "model/pending_load.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using test::ExamplePath;
using test::WithoutDateTime;

class PendingLoadTest : public test::ModelTest {};

TEST_F(PendingLoadTest, TakesTheConfigurationALoadWouldGive) {
  for (const char* name :
       {"advanced.xml", "multi-drop.xml", "point-to-point.xml", "version1.xml"}) {
    const std::string path = ExamplePath(name);
    CProductZP480 direct;
    direct.Initialise();
    FileStamp directStamp;
    ASSERT_EQ(direct.Load(path, nullptr, &directStamp), 1) << name;

    CProductZP480 open;
    open.Initialise();
    PendingLoad ahead(path);
    FileStamp stamp;
    std::string error;
    ASSERT_EQ(ahead.TakeInto(open, &error, &stamp), 1) << name << ": " << error;
    EXPECT_EQ(WithoutDateTime(open.SaveToString()), WithoutDateTime(direct.SaveToString())) << name;
    EXPECT_EQ(open.FormatFlag(), direct.FormatFlag()) << name;
    EXPECT_EQ(stamp, directStamp) << name;
    // Taken a second time, the file is simply read again.
    CProductZP480 again;
    again.Initialise();
    ASSERT_EQ(ahead.TakeInto(again, nullptr, nullptr), 1) << name;
    EXPECT_EQ(WithoutDateTime(again.SaveToString()), WithoutDateTime(direct.SaveToString()));
  }
}

TEST_F(PendingLoadTest, ARefusedFileLeavesTheConfigurationAsItWas) {
  const std::string damaged = testing::TempDir() + "pending-load-damaged.xml";
  std::ofstream(damaged) << "<JQXAutomation Value=\"x\"><Hartbus Value=\"Channel1\">";
  const std::string missing = testing::TempDir() + "pending-load-missing.xml";
  for (const std::string& path : {damaged, missing}) {
    std::string directError;
    CProductZP480 direct;
    direct.Initialise();
    ASSERT_EQ(direct.Load(path, &directError), 0);

    const std::string before = WithoutDateTime(product.SaveToString());
    PendingLoad ahead(path);
    std::string error;
    EXPECT_EQ(ahead.TakeInto(product, &error, nullptr), 0);
    EXPECT_EQ(error, directError);
    EXPECT_EQ(WithoutDateTime(product.SaveToString()), before);
  }
}

}  // namespace
}  // namespace jqx
