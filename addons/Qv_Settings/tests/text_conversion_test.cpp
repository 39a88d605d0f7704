// The code page conversion of Qv_Settings, loaded by path as the modules load it: the
// shipped tables carry every letter of code page 1250 to code page 852 and back, table
// files are read by their line rules, and a missing table converts nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;
using Load = int32_t (*)(const char*);
using Convert = int32_t (*)(char*);

class TextConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32"));
    for (const char* name : {"Qv_Settings.dll", "1250_852.klp", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    load_ = reinterpret_cast<Load>(GetProcAddress(library_, "IniStringEkezetKonv"));
    convert_ = reinterpret_cast<Convert>(GetProcAddress(library_, "StringEkezetKonv"));
    ASSERT_NE(load_, nullptr);
    ASSERT_NE(convert_, nullptr);
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
  }
  TempDrive drive_;
  HMODULE library_ = nullptr;
  Load load_ = nullptr;
  Convert convert_ = nullptr;
};

TEST_F(TextConversionTest, EveryLetterGoesTo852AndBack) {
  const std::string letters = cp1250::FromUtf8(
      "ŠŚŤŽŹšśťžźŁĄŞŻłµąşĽľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ"
      "ABCXYZabcxyz0129 .,-");
  ASSERT_EQ(letters.size(), 82u + 20u);
  std::string text = letters;
  ASSERT_NE(load_("1250_852.klp"), 0);
  EXPECT_NE(convert_(text.data()), 0);
  ASSERT_NE(load_("852_1250.klp"), 0);
  EXPECT_NE(convert_(text.data()), 0);
  EXPECT_EQ(text, letters);

  // Every byte but the end goes there and back; the Hungarian letters land on their
  // code page 852 places, plain ASCII stays.
  for (int b = 1; b < 256; ++b) {
    char one[2] = {static_cast<char>(b), 0};
    load_("1250_852.klp");
    convert_(one);
    load_("852_1250.klp");
    convert_(one);
    EXPECT_EQ(static_cast<uint8_t>(one[0]), b);
  }
  load_("1250_852.klp");
  std::string hungarian = cp1250::FromUtf8("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
  convert_(hungarian.data());
  EXPECT_EQ(hungarian, std::string("\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB\xB5\x90\xD6\xE0\x99\x8A\xE9\x9A\xEB"));
  std::string ascii = "Tervjegyzek 12";
  EXPECT_EQ(convert_(ascii.data()), 0);
  EXPECT_EQ(ascii, "Tervjegyzek 12");
}

// The table file's rules, each case a file and the bytes it changes: everything else
// keeps its own value.
TEST_F(TextConversionTest, TableFilesAreReadByTheirLineRules) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::pair<int, int>> changed;
  };
  const std::string longLine = "1 2" + std::string(130, ' ') + "3 4\n";
  const Case cases[] = {
      {"empty", "", {}},
      {"comments and end only", "* megjegyzes\n/ masik\n#\n225 160\n", {}},
      {"third number ignored", "225 160 17\n", {{225, 160}}},
      {"pair over two lines", "225\n160\n", {{225, 160}}},
      {"low byte of a negative", "65 -1\n", {{65, 255}}},
      {"slash ends the line", "233 130 / 1 2\n", {{233, 130}}},
      {"slash before the second number", "233 / 99\n\n* x\n130\n", {{233, 130}}},
      {"pair after the end mark", "97 98\n#\n99 100\n", {{97, 98}}},
      {"end mark line gives the missing number", "97\n#5\n99 100\n", {{97, 5}}},
      {"fraction is two numbers", "12.5\n", {{12, 5}}},
      {"carriage return separates", "200 201\r\n202 203\r\n", {{200, 201}, {202, 203}}},
      {"first number outside the table", "300 1\n-5 2\n66 67\n", {{66, 67}}},
      {"lone number at the end", "70 71\n72\n", {{70, 71}}},
      {"long line cut at 128", longLine + "5 6\n", {{1, 2}, {5, 6}}},
  };
  for (const Case& c : cases) {
    std::ofstream(drive_.Linux("TarvoWin32/proba.klp"), std::ios::binary) << c.file;
    ASSERT_EQ(load_("proba.klp"), 1) << c.name;
    for (int b = 1; b < 256; ++b) {
      int expected = b;
      for (auto [from, to] : c.changed) {
        if (from == b) expected = to;
      }
      char one[2] = {static_cast<char>(b), 0};
      EXPECT_EQ(convert_(one), expected != b ? 1 : 0) << c.name << " byte " << b;
      EXPECT_EQ(static_cast<uint8_t>(one[0]), expected) << c.name << " byte " << b;
    }
  }
}

// A table that cannot be opened leaves the identity in force, not the table before;
// the name is taken relative to the installation's folder only.
TEST_F(TextConversionTest, AMissingTableLeavesTheIdentity) {
  for (const char* name : {"nincs.klp", "", "C:\\TarvoWin32\\1250_852.klp"}) {
    ASSERT_EQ(load_("1250_852.klp"), 1);
    EXPECT_EQ(load_(name), 0) << name;
    std::string text = cp1250::FromUtf8("ő");
    EXPECT_EQ(convert_(text.data()), 0) << name;
    EXPECT_EQ(text, cp1250::FromUtf8("ő")) << name;
  }
  EXPECT_EQ(load_(std::string(300, 'x').c_str()), 0);
  std::string empty;
  EXPECT_EQ(convert_(empty.data()), 0);
  // A byte that becomes 0 ends the text.
  std::ofstream(drive_.Linux("TarvoWin32/nulla.klp"), std::ios::binary) << "66 0\n";
  ASSERT_EQ(load_("nulla.klp"), 1);
  char text[] = "ABC";
  EXPECT_EQ(convert_(text), 1);
  EXPECT_STREQ(text, "A");
}

}  // namespace
