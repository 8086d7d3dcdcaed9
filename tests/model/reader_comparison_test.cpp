// The current reader against the earlier one: every kept input file, and
// texts where XML parsers are known to part ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/item.h"
#include "model/product.h"
#include "tests/model/earlier_reader.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/recording_prompt.h"

namespace jqx {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
  }
  return files;
}

TEST(ReaderComparison, EverySeedRegressionExampleAndSavedFile) {
  const std::vector<fs::path> files =
      FilesIn({JQX_XML_SEEDS_DIR, JQX_XML_REGRESSIONS_DIR, JQX_EXAMPLES_DIR, JQX_GOLDEN_DIR});
  ASSERT_GE(files.size(), 12u);
  for (const fs::path& file : files) {
    test::ExpectSameAsEarlierReader(test::ReadText(file.string()), file.filename().string());
  }
}

std::string Nested(int depth, const std::string& open = "<a>") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  return text;
}

// Wraps an element list in the root and a bus, so that what the document
// holds decides whether it loads.
std::string InConfiguration(const std::string& inside) {
  return "<JQXAutomation Value=\"JQXAutomation\"><Hartbus Value=\"Channel1\">" + inside +
         "</Hartbus></JQXAutomation>";
}

TEST(ReaderComparison, TextsWhereParsersDiffer) {
  const std::string ok = InConfiguration("<x Value=\"1\"/>");
  const std::string deep = Nested(10);
  const std::vector<std::string> cases = {
      ok,
      "\xEF\xBB\xBF" + ok,
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + ok,
      "<?xml version=\"1.0\"?>\r\n<!-- comment -->\r\n" + ok + "\r\n",
      "<?xml version=\"1.0\" encoding=\"UTF-8\">" + ok,
      "<?XML version='a>b' standalone=\"yes\" ?>" + ok,
      "<?other instruction?>" + ok,
      InConfiguration("<x Value=\"1\">text a < b</x>"),
      ok + " trailing text",
      "<!DOCTYPE JQXAutomation>" + ok,
      "<!-- only a comment -->",
      ok + "<second/>",
      InConfiguration("<x Value=\"a&amp;b&lt;&gt;&quot;&apos;&#65;&#x42;&unknown;\"/>"),
      InConfiguration("<x Value=\"tab\there\r\nline\rend\"/>"),
      InConfiguration("<x Value='single \"quoted\"'/>"),
      InConfiguration("<x Value=\"1\" Value=\"2\"/>"),
      InConfiguration("<x Value=\"1\" Other=\"2\"/>"),
      InConfiguration("<x Value=\"1\"></y>"),
      InConfiguration("<x Value=\"<inside>\"/>"),
      InConfiguration("<![CDATA[" + deep + "]]>"),
      InConfiguration("<!-- " + deep + " -->"),
      InConfiguration("<x Value=\"caf\xc3\xa9 25\xc2\xb0\"/>"),
      InConfiguration(Nested(60, "<n>") + std::string(60 * 4, ' ')),
      // The nesting limit, with and without something inside the deepest.
      Nested(62, "<a Value=\"Channel1\">"),
      "<JQXAutomation>" + Nested(62, "<a Value=\"Channel1\">") + "<b/>" + Nested(1, "</a>"),
      Nested(64) + "<b/>",
      Nested(65) + "<b/>",
      Nested(100000),
      std::string(100000, '<'),
      // Quoted values and declarations that hide tags from a naive scan.
      "<a x=\"</a></a></a></a>\">" + Nested(70),
      "<?xml version=\"<!--\" ?>" + Nested(70) + "-->",
  };
  for (const std::string& text : cases) test::ExpectSameAsEarlierReader(text, text.substr(0, 80));
}

// Where the earlier parser lost or swallowed text, the current reader keeps
// it or refuses the file.
TEST(ReaderComparison, WhereTheEarlierParserLostText) {
  auto withName = [](const std::string& name) {
    return "<JQXAutomation Value=\"JQXAutomation\"><Hartbus Value=\"Channel1\">"
           "<ProtocalType Value=\"P\"/><CurrentModeType Value=\"4\"/><ItemList Value=\"I\">"
           "<Item Value=\"" +
           name + "\"/></ItemList></Hartbus></JQXAutomation>";
  };
  struct Case {
    std::string text;
    int loaded;
    const char* name;  // of the HART bus's first parameter, when it is read
  };
  const Case cases[] = {
      // An ampersand that starts no reference was dropped.
      {withName("R&D &x0A; &#x41;"), 1, "R&D &x0A; A"},
      // A '<' that starts no tag hid everything up to the next '>'.
      {InConfiguration("<x Value=\"1\"> < <y Value=\"2\"/></x>"), 0, nullptr},
  };
  for (const Case& c : cases) {
    test::RecordingPrompt prompt;
    CProductZP480 product;
    product.Initialise();
    EXPECT_EQ(product.LoadFromString(c.text), c.loaded) << c.text;
    if (c.name) {
      EXPECT_EQ(product.Hartbus().GetItem(0)->Name, c.name) << c.text;
    }
  }
}

}  // namespace
}  // namespace jqx
