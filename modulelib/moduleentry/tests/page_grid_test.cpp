// The page grid reference of a point in every form the project's settings choose.
#include "moduleentry/page_grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module_globals.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct Settings {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(15423, 0);
  Settings(uint8_t kind, int32_t mode) {
    bytes[12] = kind;
    std::memcpy(bytes.data() + 3929, &mode, 4);
    ModuleGlobalsRecord().settings = bytes.data();
  }
  ~Settings() { ModuleGlobalsRecord().settings = nullptr; }
  int32_t Mode() const {
    int32_t mode;
    std::memcpy(&mode, bytes.data() + 3929, 4);
    return mode;
  }
};

TEST(PageGridTest, ReferenceTakesTheFormTheSettingsChoose) {
  struct Case {
    uint8_t kind;
    int32_t mode;
    double x, y;
    const char* text;
  };
  for (const Case& c : {Case{1, 0, 52, 247, "3/3"}, Case{1, 1, 52, 247, "3/3/A"}, Case{5, 1, 52, 247, "3/2/A"},
                        Case{1, 1, 52, 2, "3/3/J"}, Case{5, 1, 52, 2, "3/2/F"}, Case{1, -4, 402, -1, "3/16"}}) {
    Settings settings(c.kind, c.mode);
    char out[32];
    FormatPageGridReference(3, c.x, c.y, out);
    EXPECT_STREQ(out, c.text) << int(c.kind) << " " << c.mode << " " << c.y;
  }
  {
    Settings settings(1, 2);
    char out[32];
    FormatPageGridReference(3, 52, 247, out);
    EXPECT_EQ(std::string(out).find(' '), std::string::npos) << out;
    EXPECT_NE(std::string(out).find("3/"), std::string::npos) << out;
    Settings unchanged(1, 3);
    char full[32];
    FormatPageGridReference(3, 52, 247, full);
    EXPECT_NE(std::string(full).find(' '), std::string::npos) << full;
  }
  {
    Settings settings(5, 2);
    char out[32];
    FormatPageGridReference(3, 52, 247, out);
    EXPECT_STREQ(out, "3/2/A") << "10-unit cells have no general location text";
    EXPECT_EQ(settings.Mode(), 1);
  }
}

TEST(PageGridTest, AFrameKindStoredAsDashIsRepaired) {
  Settings settings('-', 0);
  char out[32];
  FormatPageGridReference(1, 10, 10, out);
  EXPECT_EQ(settings.bytes[12], 1);
  EXPECT_EQ(settings.bytes[0], 1) << "the settings are marked changed";
  EXPECT_STREQ(out, "1/1");
}

}  // namespace
