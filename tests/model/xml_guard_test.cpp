/*
 * Checks LooksLikeXml on short texts: a byte-order mark and white space before the first tag are
 * accepted, while empty, blank, binary and NUL-holding texts are not.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/xml_guard.h"

namespace jqx {
namespace {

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
