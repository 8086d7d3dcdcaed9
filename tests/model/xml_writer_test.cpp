// The writer's escaping looks at values in blocks and copies short texts in
// overlapping pieces; every length around those blocks, with a character to
// replace at every place, is written as a plain character-by-character
// escaping would write it.
#include "model/xml_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace jqx {
namespace {

std::string Escaped(const std::string& value) {
  std::string text;
  for (const char c : value) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&apos;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 32) {
          char reference[8];
          std::snprintf(reference, sizeof reference, "&#x%02X;", static_cast<unsigned char>(c));
          text += reference;
        } else {
          text += c;
        }
    }
  }
  return text;
}

std::string LeafText(const std::string& name, const std::string& value) {
  XmlWriter out;
  out.Leaf(name, value);
  return std::string(out.Text());
}

std::string ExpectedLeaf(const std::string& name, const std::string& value) {
  const char quote = value.find('"') == std::string::npos ? '"' : '\'';
  return "<" + name + " Value=" + quote + Escaped(value) + quote + " />\n";
}

TEST(XmlWriterTest, EveryLengthWithACharacterToReplaceAtEveryPlace) {
  // Plain bytes include DEL and UTF-8 bytes, which stay as they are.
  const std::string plain = "abc\x7f\xc3\xa9xyz 0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ.,;:!";
  for (const char special : {'&', '<', '>', '"', '\'', '\n', '\x01', '\x1f'}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string clean = plain.substr(0, length);
      ASSERT_EQ(LeafText("N", clean), ExpectedLeaf("N", clean)) << length;
      for (std::size_t place = 0; place < length; ++place) {
        std::string value = clean;
        value[place] = special;
        ASSERT_EQ(LeafText("N", value), ExpectedLeaf("N", value))
            << "length " << length << ", place " << place << ", byte " << int(special);
        value[length - 1] = special;
        ASSERT_EQ(LeafText("N", value), ExpectedLeaf("N", value))
            << "length " << length << ", places " << place << " and last";
      }
    }
  }
}

TEST(XmlWriterTest, NamesOfEveryShortLengthAndDeepNesting) {
  // The writer keeps the names of open elements as views.
  std::vector<std::string> names;
  for (std::size_t depth = 0; depth < 20; ++depth)
    names.emplace_back(depth + 1, static_cast<char>('a' + depth));
  XmlWriter out;
  std::string expected;
  for (std::size_t depth = 0; depth < 20; ++depth) {
    const std::string& name = names[depth];
    out.Open(name, name);
    expected +=
        (depth ? ">\n" : "") + std::string(depth * 4, ' ') + "<" + name + " Value=\"" + name + "\"";
  }
  out.Leaf("Leaf", "1");
  expected += ">\n" + std::string(20 * 4, ' ') + "<Leaf Value=\"1\" />\n";
  for (std::size_t depth = 20; depth-- > 0;) {
    out.Close();
    expected += std::string(depth * 4, ' ') + "</" + names[depth] + ">\n";
  }
  EXPECT_EQ(out.Text(), expected);
}

}  // namespace
}  // namespace jqx
