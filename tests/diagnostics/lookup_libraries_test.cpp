// The two lookup libraries as built, loaded with dlopen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "catalogue/elf_check.h"
#include "catalogue/lookup_libraries.h"
#include "catalogue/program_files.h"

extern "C" {
#include "unittext/unit_table.h"
}

namespace jqx {
namespace {

// Texts must come through unchanged, down to the blank at the end of code 33. A code without a
// text, negative or far too large, gives "(null)" and not an empty string.
TEST(LookupLibraries, UnitTexts) {
  LookupLibraries libraries;
  std::string error;
  ASSERT_TRUE(libraries.Load(&error)) << error;
  const std::vector<std::pair<int, std::string>> cases = {
      {32, "Degrees Celsius"},
      {33, "Degrees Fahrenheit "},
      {57, "percent"},
      {251, "None"},
      {46, "barrels"},
      {39, "milliamperes"},
      {170, "centimeters of water at 4 degrees C"},
      {179, "meters of mercury at 0 degrees C"},
      {240, "Enumeration may be used for manufacturer specific definitions"},
      {0, "(null)"},
      {180, "(null)"},
      {254, "(null)"},
      {255, "(null)"},
      {-1, "(null)"},
      {1000, "(null)"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(libraries.UnitText(code), text) << code;
}

TEST(LookupLibraries, ManufacturerNames) {
  LookupLibraries libraries;
  std::string error;
  ASSERT_TRUE(libraries.Load(&error)) << error;
  EXPECT_EQ(libraries.ManufacturerName(17), "Endress+Hauser");
  EXPECT_EQ(libraries.ManufacturerName(38), "Rosemount (Emerson)");
  EXPECT_EQ(libraries.ManufacturerName(1), "Acromag");
  EXPECT_EQ(libraries.ManufacturerName(-5), "(null)");
  // 1 << 20 is 1048576, far above the codes used here.
  EXPECT_EQ(libraries.ManufacturerName(1 << 20), "(null)");
}

TEST(LookupLibraries, ReturnedTextsStayIntact) {
  // Opens the library directly, because the test needs the raw pointers the function returns and
  // not copies of the texts.
  void* handle = dlopen((ExecutableFolder() + "/libMorvane.so").c_str(), RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto lookup = reinterpret_cast<const char* (*)(int)>(dlsym(handle, "GetEngineerUnitCodeStr"));
  ASSERT_NE(lookup, nullptr);
  const char* first = lookup(32);
  const char* second = lookup(57);
  // The first pointer is read only after the second lookup, which would show a buffer shared
  // between calls. Both must be read before dlclose, since the texts may lie inside the library.
  EXPECT_STREQ(first, "Degrees Celsius");
  EXPECT_STREQ(second, "percent");
  EXPECT_EQ(dlsym(handle, "kUnitRows"), nullptr);  // the table itself is not exported
  dlclose(handle);
}

// A library cut short anywhere its loader would map is refused before
// loading; the whole file passes.
TEST(ElfFileComplete, RefusesLibrariesCutShort) {
  const std::string library = ExecutableFolder() + "/libMorvane.so";
  std::ifstream in(library, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Makes sure that half the file is still far longer than the 64-byte ELF header, so the last
  // case gets past the header checks.
  ASSERT_GT(bytes.size(), 4096u);
  const std::string copy = testing::TempDir() + "/libCut.so";
  struct Case {
    std::size_t length;
    std::string reason;
  };
  // The lengths reach one check after another: 0 and 40 bytes are less than a 64-byte header, 64
  // bytes hold the header but none of the program headers it points to, and half the file has
  // those but not all the segment data.
  const Case cases[] = {
      {0, "cut short: shorter than an ELF header"},
      {40, "cut short: shorter than an ELF header"},
      {64, "cut short: its program headers lie past the end of the file"},
      {bytes.size() / 2, "cut short: a segment lies past the end of the file"},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so the cut copy is written out and closed before it is checked.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes.substr(0, c.length);
    std::string why;
    EXPECT_FALSE(ElfFileComplete(copy, &why)) << c.length;
    EXPECT_EQ(why, c.reason) << c.length;
  }
  // At 110 bytes this is longer than an ELF header, so it must be refused for its content and not
  // for its length.
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << std::string(100, '#');
  std::string why;
  EXPECT_FALSE(ElfFileComplete(copy, &why));
  EXPECT_EQ(why, "not an ELF file");
  EXPECT_TRUE(ElfFileComplete(library, &why)) << why;
  std::filesystem::remove(copy);
}

// 355 rows in two runs: 175 distinct codes, then 180 (170 of the first run
// again and 170 to 179); 185 distinct codes in all.
TEST(UnitTable, TwoRuns) {
  std::set<int> firstRun;
  std::set<int> secondRun;
  // The sets drop repeated codes. As each set ends up as large as its run has rows, no code occurs
  // twice within one run.
  for (int row = 0; row < UNIT_ROW_COUNT; ++row) {
    (row < 175 ? firstRun : secondRun).insert(kUnitRows[row].code);
    EXPECT_LT(std::string(kUnitRows[row].text).size(), 100u);
  }
  EXPECT_EQ(firstRun.size(), 175u);
  EXPECT_EQ(secondRun.size(), 180u);
  std::set<int> all = firstRun;
  all.insert(secondRun.begin(), secondRun.end());
  // The runs share 170 codes: 175 + 180 - 170 = 185.
  EXPECT_EQ(all.size(), 185u);
  // These ten codes are found only in the second run, so a search that stopped after row 174 would
  // miss them.
  for (int code = 170; code <= 179; ++code) {
    EXPECT_FALSE(firstRun.count(code));
    EXPECT_TRUE(secondRun.count(code));
  }
}

}  // namespace
}  // namespace jqx
