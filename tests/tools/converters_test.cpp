/*
 * Checks the text converters with fixed pairs: packed ASCII in both directions, and floating-point
 * numbers to and from their four bytes, including other byte orders. Failures are checked through
 * the messages or the ok flag of the result.
 */
#include <gtest/gtest.h>

#include "codec/ieee754.h"
#include "codec/packed_ascii.h"

namespace jqx {
namespace {

using Messages = std::vector<std::string>;

TEST(PackedAscii, Packing) {
  // Each character takes six bits and the text is filled with spaces to a multiple of four, so
  // four characters make three bytes. "ABC" is 1, 2, 3 and a space (20 hex): 000001 000010 000011
  // 100000, which is 04 20 E0. Lower case packs as upper case: "abcd" ends in C4 because D is 4.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ABC", "04 20 E0"}, {"abcd", "04 20 C4"}, {"HART 7", "20 14 94 83 78 20"},
      {"@", "02 08 20"},   {"?", "FE 08 20"},
  };
  for (const auto& [text, hex] : cases) {
    const Conversion packed = PackAsciiText(text);
    EXPECT_TRUE(packed.ok) << text;
    EXPECT_EQ(packed.text, hex) << text;
  }
  for (const std::string& bad :
       {std::string("A\tB"), std::string("A\nB"), std::string("\xC3\xA9")}) {
    EXPECT_EQ(PackAsciiText(bad).messages, (Messages{"Has Illegal char", "Illegal data"}));
  }
  EXPECT_EQ(PackAsciiText("").messages, Messages{"Illegal data"});
}

// A field is packed whole or not at all: an illegal character anywhere, also
// past the characters the field holds, leaves every byte zero.
TEST(PackedAscii, FieldWithAnIllegalCharacterStaysZero) {
  // The tab is inside the field in the first text and ninth in the second, past the eight
  // characters that six bytes hold. Filling with AA first shows that the zeros are really written.
  for (const std::string& text : {std::string("TAG\t"), std::string("TAG12345\t")}) {
    std::vector<std::uint8_t> field(6, 0xAA);
    EXPECT_FALSE(PackInto(text, field)) << text;
    EXPECT_EQ(field, std::vector<std::uint8_t>(6, 0)) << text;
  }
  std::vector<std::uint8_t> field(6, 0);
  // Excess length alone is no failure: the legal characters past the eighth do not stop the
  // packing.
  EXPECT_TRUE(PackInto("TAG12345EXTRA", field));
  EXPECT_NE(field, std::vector<std::uint8_t>(6, 0));
}

TEST(PackedAscii, Unpacking) {
  // The filling spaces come back, since three bytes always unpack to four characters.
  EXPECT_EQ(UnpackAsciiText("04 20 E0").text, "ABC ");
  EXPECT_EQ(UnpackAsciiText("20 14 94 83 78 20").text, "HART 7  ");
  EXPECT_EQ(UnpackAsciiText("fe 08 20").text, "?   ");
  // Two whole bytes are valid hex but not a multiple of three, while a lone digit is not valid hex
  // at all, hence the different messages.
  EXPECT_EQ(UnpackAsciiText("04 20").messages, Messages{"Incorrect data length"});
  EXPECT_EQ(UnpackAsciiText("04 2").messages, Messages{"Illegal data"});
  EXPECT_EQ(UnpackAsciiText("").messages, Messages{"Illegal data"});
}

TEST(Ieee754, NumbersToBytes) {
  // 10 is 1.25 times 2 to the power 3; the stored exponent is 127 + 3 = 130, which gives 41 20 00
  // 00. Blanks around a number are accepted, but other characters after it are not.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"10", "41 20 00 00"},  {"-1", "BF 80 00 00"},    {"0", "00 00 00 00"},
      {"0.1", "3D CC CC CD"}, {" 2.5 ", "40 20 00 00"},
  };
  for (const auto& [number, hex] : cases) EXPECT_EQ(FloatToHex(number).text, hex) << number;
  EXPECT_FALSE(FloatToHex("ten").ok);
  EXPECT_EQ(FloatToHex("1x").messages, Messages{"Please enter a number."});
}

TEST(Ieee754, BytesToNumbers) {
  // Results have six significant digits. The special patterns are written as words, and the sign
  // bit of the last one shows as a minus.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"40 49 0F DB", "3.14159"}, {"3f 80 00 00", "1"},    {"41 20 00 00", "10"},
      {"7F 80 00 00", "inf"},     {"FF C0 00 00", "-nan"},
  };
  for (const auto& [hex, number] : cases) {
    const Conversion result = HexToFloat(hex);
    EXPECT_EQ(result.text, number) << hex;
    EXPECT_TRUE(result.messages.empty()) << hex;
  }
  // Three bytes produce a message and a number as well: the missing byte counts as a leading zero.
  const Conversion shortText = HexToFloat("41 20 00");
  EXPECT_EQ(shortText.messages, Messages{"Illegal input data"});
  EXPECT_EQ(shortText.text, "5.98079e-39");  // the pattern 00 41 20 00
}

// The same four bytes read the way the Modbus masters' word and byte orders
// put them together: each case's order brings the bytes back to 3F 80 00 00.
TEST(Ieee754, ByteOrders) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"3F 80 00 00", "ABCD"},
                                                                  {"00 00 3f 80", "CDAB"},
                                                                  {"80 3F 00 00", "BADC"},
                                                                  {"00 00 80 3F", "DCBA"}};
  for (const auto& [hex, order] : cases) {
    const std::vector<ByteOrderValue> values = ByteOrderValues(hex);
    ASSERT_EQ(values.size(), 4u) << hex;
    for (const ByteOrderValue& value : values) {
      // Compares both ways: the named order must give 1 and the other three must not. For 00 00 3F
      // 80, only exchanging the two words (CDAB) gives 3F 80 00 00.
      EXPECT_EQ(value.value == "1", value.order == order)
          << hex << " " << value.order << " " << value.value;
    }
  }
  EXPECT_TRUE(ByteOrderValues("41 20 00").empty());
}

}  // namespace
}  // namespace jqx
