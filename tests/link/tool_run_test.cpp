#include "link/tool_run.h"

#include <gtest/gtest.h>

namespace jqx {
namespace {

// Only the first failure of a working tool is reported; ending lets the
// link go once, whether the tool failed, works or never opened.
TEST(ToolRun, FirstFailureOnlyAndOneEnd) {
  ToolRun run;
  EXPECT_FALSE(run.Fail());
  EXPECT_FALSE(run.End());
  run.Start();
  EXPECT_FALSE(run.Running());
  EXPECT_FALSE(run.Fail());  // not yet working
  run.Opened();
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(run.Fail());
  EXPECT_FALSE(run.Fail());
  EXPECT_TRUE(run.Started());
  EXPECT_TRUE(run.End());
  EXPECT_FALSE(run.End());

  run.Start();
  run.Refused();
  EXPECT_FALSE(run.End());
  // A port that opens after the tool ended does not make it work.
  run.Start();
  EXPECT_TRUE(run.End());
  run.Opened();
  EXPECT_FALSE(run.Running());
}

}  // namespace
}  // namespace jqx
