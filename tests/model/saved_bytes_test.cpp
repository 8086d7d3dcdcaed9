// The saved text of known configurations, byte for byte, against the files
// the program has always written for them (the DateTime element aside).
#include <gtest/gtest.h>

#include <functional>

#include "model/item.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using test::WithoutDateTime;

// Every byte but NUL, and the texts that need escaping, in several places.
void PutAwkwardTexts(CProductZP480& product) {
  std::string everyByte;
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  const std::string awkward =
      "line one\r\nline two\ttab \"quoted\" 'single' <tag> & amp; &#x41; &#x41 &#65; &";
  CVelaItem* item = product.Fieldbus().ModbusList()[0];
  item->Ref = everyByte;
  item->CurrentVal = awkward;
  item->Combo.push_back(awkward);
  item->Combo.push_back("\"only double\"");
  item->Combo.push_back("'only single'");
  product.Hartbus().GetItem(0)->Name = awkward + everyByte;
}

struct SavedCase {
  const char* golden;
  std::function<void(CProductZP480&)> build;
};

std::function<void(CProductZP480&)> LoadExample(const char* name) {
  return [name](CProductZP480& product) {
    ASSERT_EQ(product.Load(test::ExamplePath(name)), 1) << name;
  };
}

TEST(SavedBytes, KnownConfigurationsSaveAsTheyAlwaysHave) {
  const std::vector<SavedCase> cases = {
      {"new-configuration.xml", [](CProductZP480&) {}},
      {"awkward-texts.xml", PutAwkwardTexts},
      {"point-to-point.xml", LoadExample("point-to-point.xml")},
      {"multi-drop.xml", LoadExample("multi-drop.xml")},
      {"advanced.xml", LoadExample("advanced.xml")},
      {"version1.xml", LoadExample("version1.xml")},
  };
  for (const SavedCase& saved : cases) {
    test::RecordingPrompt prompt;
    CProductZP480 product;
    product.Initialise();
    saved.build(product);
    const std::string golden = std::string(JQX_GOLDEN_DIR) + "/" + saved.golden;
    EXPECT_EQ(WithoutDateTime(product.SaveToString()), test::ReadText(golden)) << saved.golden;
  }
}

}  // namespace
}  // namespace jqx
