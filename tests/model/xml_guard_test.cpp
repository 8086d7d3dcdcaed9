#include <gtest/gtest.h>

#include <string>

#include "model/xml_guard.h"

namespace jqx {
namespace {

std::string Nested(int depth, const std::string& open = "<a>") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  return text;
}

TEST(XmlGuard, CountsOnlyWhatTheParserNests) {
  struct Case {
    std::string text;
    bool within;
  };
  const std::string deep = Nested(10);
  const Case cases[] = {
      {Nested(5), true},
      {Nested(6), false},
      {"<a><b/><b /><c x='/'/></a>", true},
      {"<a>" + Nested(3, "<b></b>") + "</a>", true},
      {"<r>" + Nested(3, "<b x=\"/>\"/>") + "</r>", true},
      // Text that looks like tags inside comments, CDATA and unknown nodes.
      {"<!-- " + deep + " -->", true},
      {"<a><![CDATA[" + deep + "]]></a>", true},
      {"<!DOCTYPE x>" + Nested(5), true},
      // Quoted attribute values cannot hide end tags or comment starts.
      {"<a x=\"</a></a></a></a>\">" + deep, false},
      {"<a x='<!--'>" + deep + "-->", false},
      // Neither can a declaration's quoted values...
      {"<?xml version=\"<!--\" ?>" + deep + "-->", false},
      {"<r><?xml version=\"</r></r></r></r></r></r>\" ?>" + deep, false},
      // ...while an unknown declaration token ends at the first '>'.
      {"<?xml foo=\"<a>\" ?>" + Nested(4), true},
      // End tags at the top level do not make room for more nesting.
      {"</a></a></a></a>" + Nested(6), false},
      // Bytes from 127 on start elements too.
      {Nested(6, "<\xc3\xa9>"), false},
      {Nested(6, "< a>"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(NestingWithin(c.text, 5), c.within) << c.text;
}

TEST(XmlGuard, ConfigurationDepthFitsAndHostileDepthDoesNot) {
  EXPECT_TRUE(NestingWithin(Nested(11), kMaxXmlNesting));
  EXPECT_FALSE(NestingWithin(Nested(500000), kMaxXmlNesting));
  EXPECT_TRUE(NestingWithin(std::string(1000000, '<'), kMaxXmlNesting));
}

TEST(XmlGuard, TextThatCannotBeXml) {
  const std::pair<std::string, bool> cases[] = {
      {"<?xml version=\"1.0\" ?><a/>", true},
      {"\xEF\xBB\xBF \r\n\t<a/>", true},
      {"", false},
      {"   ", false},
      {"PK\x03\x04", false},
      {std::string("<a>\0</a>", 8), false},
  };
  for (const auto& [text, xml] : cases) EXPECT_EQ(LooksLikeXml(text), xml) << text;
}

}  // namespace
}  // namespace jqx
