// Releasing what a closed configuration left behind: everything the walk
// reaches stays usable, and objects registered after the walk began stay.
#include <gtest/gtest.h>

#include "model/item.h"
#include "model/reachable.h"
#include "model/registry.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using test::WithoutDateTime;

using ReachableTest = test::ModelTest;

TEST_F(ReachableTest, ReleasesOnlyWhatTheWalkDidNotReach) {
  ASSERT_EQ(product.Load(test::ExamplePath("multi-drop.xml")), 1);
  ASSERT_EQ(product.Load(test::ExamplePath("multi-drop.xml")), 1);  // the first load is closed
  const std::string saved = WithoutDateTime(product.SaveToString());
  ObjectRegistry& registry = ObjectRegistry::Instance();

  ReachableObjects reachable;
  reachable.Add(product);
  reachable.Add(TheProduct());  // what other tests of this program may hold
  CVelaItem* late = NewItem();  // registered while the walk was under way
  late->Name = "late";
  const std::size_t before = registry.Size();
  EXPECT_GT(reachable.ReleaseTheRest(), 0u);
  EXPECT_LT(registry.Size(), before);

  EXPECT_EQ(late->Name, "late");
  EXPECT_EQ(WithoutDateTime(product.SaveToString()), saved);
  // A second walk over what is left releases nothing but the late item.
  ReachableObjects again;
  again.Add(product);
  again.Add(TheProduct());
  EXPECT_EQ(again.ReleaseTheRest(), 1u);
}

}  // namespace
}  // namespace jqx
