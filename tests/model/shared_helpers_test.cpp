/*
 * Checks, mostly as tables, the small helpers that turn result codes into text and typed text into
 * numbers. ResultText maps a code to its message, ShowResult returns that message and can also
 * show it, ValidateNumber answers with one of the same codes, and ToInt converts without reporting
 * an error.
 */
#include <gtest/gtest.h>

#include "model/decimal.h"
#include "model/result_codes.h"
#include "tests/support/recording_prompt.h"

namespace jqx {
namespace {

TEST(ResultText, EveryCodeAndUnknownValues) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Operation Success"},
      {1, "Resonse timeout"},
      {2, "Check error"},
      {3, "Data upload check error"},
      {4, "Open serial port failed"},
      {5, "Failed reading serial port"},
      {6, "An item is empty"},
      {7, "Has Illegal char"},
      {8, "Data out of range"},
      {9, "Version not match"},
      {10, "Command upload error"},
      {11, "Memory address conflict"},
      {12, "Node address  repeat"},
      {13, "Unknown error"},
      {-1, "Unknown error"},
      {1 << 30, "Unknown error"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(ResultText(code), text) << code;
}

// The text comes back with either flag, but with flag 0 nothing reaches the prompt.
TEST(ShowResult, ShowsOnlyWithFlagOne) {
  test::RecordingPrompt prompt;
  EXPECT_EQ(ShowResult(8, 0), "Data out of range");
  EXPECT_TRUE(prompt.messages.empty());
  ShowResult(12, 1);
  ShowResult(99, 1);
  EXPECT_EQ(prompt.messages, (std::vector<std::string>{"Node address  repeat", "Unknown error"}));
}

TEST(ValidateNumber, Table) {
  struct Case {
    const char* text;
    long long min, max;
    int code;
  };
  // "-1" with a minimum of 0 gives 7, not 8: a sign counts as an illegal character before the
  // range is looked at. Leading zeros pass, and a number too long for long long still gives 8.
  const Case cases[] = {
      {"", 1, 15, 6},    {"1a", 1, 15, 7},         {"-1", 0, 15, 7},
      {"+3", 0, 15, 7},  {" 3", 0, 15, 7},         {"16", 1, 15, 8},
      {"0", 1, 15, 8},   {"1", 1, 15, 0},          {"15", 1, 15, 0},
      {"007", 1, 15, 0}, {"65535", 256, 65535, 0}, {"99999999999999999999999999", 0, 65535, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidateNumber(c.text, c.min, c.max), c.code) << c.text;
}

TEST(ToInt, LeadingDigitsOtherwiseZeroAndNoOverflow) {
  // Values beyond int stop at the nearest limit. The lowest is written -2147483647 - 1 because the
  // literal 2147483648 does not fit an int.
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"  42", 42},
      {"-7", -7},
      {"+5", 5},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
      {std::string(100000, '9'), 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ToInt(text), value) << text.substr(0, 30);
}

}  // namespace
}  // namespace jqx
