// The code page conversion of Qv_Settings, loaded by path as the modules load it: the
// shipped tables carry every letter of code page 1250 to code page 852 and back, and a
// table that is missing or not 256 bytes long is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
  ASSERT_NE(load_("C:\\TarvoWin32\\852_1250.klp"), 0);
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

TEST_F(TextConversionTest, ATableThatIsMissingShortOrLongIsRefusedAndConvertsNothing) {
  std::ofstream(drive_.Linux("TarvoWin32/rovid.klp"), std::ios::binary) << std::string(255, 'a');
  std::ofstream(drive_.Linux("TarvoWin32/hosszu.klp"), std::ios::binary) << std::string(257, 'a');
  for (const char* name : {"nincs.klp", "", "rovid.klp", "hosszu.klp"}) {
    ASSERT_NE(load_("1250_852.klp"), 0);
    EXPECT_EQ(load_(name), 0) << name;
    std::string text = cp1250::FromUtf8("ő");
    EXPECT_EQ(convert_(text.data()), 0) << name;
    EXPECT_EQ(text, cp1250::FromUtf8("ő")) << name;
  }
  EXPECT_EQ(load_(std::string(260, 'x').c_str()), 0);
}

}  // namespace
