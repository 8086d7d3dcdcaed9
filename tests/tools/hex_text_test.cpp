/*
 * Fixes the strict format that CountHexBytes accepts and the lenient reading of HexTextToBytes,
 * which checks nothing itself.
 */
#include <gtest/gtest.h>

#include "codec/hex_text.h"

namespace jqx {
namespace {

TEST(HexText, CountHexBytes) {
  // Only two-digit groups with single spaces between them count. Empty text gives no value rather
  // than 0, so callers that allow it must test for it first.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"01 A5 FF", 3},
      {"0a ff", 2},
      {"00", 1},
      {"", std::nullopt},
      {"1 2", std::nullopt},
      {"12  34", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"1G", std::nullopt},
      {"123", std::nullopt},
      {"12-34", std::nullopt},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(CountHexBytes(text), count) << text;
}

TEST(HexText, ConversionsBothWays) {
  EXPECT_EQ(HexTextToBytes("4B 04 00 01"), (std::vector<std::uint8_t>{0x4B, 0x04, 0x00, 0x01}));
  EXPECT_EQ(HexTextToBytes("4Bx04"), (std::vector<std::uint8_t>{0x4B, 0x04}));  // any separator
  // The lone last digit makes no byte: only full pairs are converted.
  EXPECT_EQ(HexTextToBytes("ZZ 1"), (std::vector<std::uint8_t>{0x00}));  // non-digits read as 0
  EXPECT_EQ(XorHexBytes("11 22 33"), "00");
  EXPECT_EQ(XorHexBytes("0A"), "0A");
  EXPECT_EQ(XorHexBytes("0A FF"), "F5");
  EXPECT_EQ(XorHexBytes(""), "00");
  EXPECT_EQ(BytesToHexText({0x41, 0x42, 0x43}), "41 42 43 ");
  EXPECT_EQ(BytesToSpacedHex({0x41, 0x0a}), "41 0A");
}

}  // namespace
}  // namespace jqx
