// The start picture's place and texts, the about box's lines and the version text.
#include <gtest/gtest.h>

#include <cstring>

#include "start/splash_about.h"
#include "volmark_fixture.h"

namespace {

TEST(SplashPlace, ASmallOrOffScreenSavedWindowCentresOnTheWholeScreen) {
  const RECT work{0, 0, 1920, 1040};
  struct Case {
    RECT saved;
    bool kept;
  } cases[] = {
      {{100, 100, 250, 250}, false},    // 150 x 150
      {{100, 100, 900, 250}, false},    // not higher than 200
      {{3000, 100, 3800, 700}, false},  // its corner lies off the work area
      {{100, 100, 900, 700}, true},
  };
  for (const Case& c : cases) {
    const RECT area = volmark::SplashArea(c.saved, work, 4, 4, 1920, 1080);
    if (c.kept) {
      EXPECT_EQ(area.left, c.saved.left);
      EXPECT_EQ(area.bottom, c.saved.bottom);
    } else {
      EXPECT_EQ(area.left, -8);
      EXPECT_EQ(area.top, -8);
      EXPECT_EQ(area.right, 1912);
      EXPECT_EQ(area.bottom, 1072);
    }
  }
}

TEST(SplashPlace, TheIecOptionChangesTheEditionVersionAndCorner) {
  const volmark::SplashBrand plain = volmark::SplashBrandTexts(0, "Villamos");
  EXPECT_EQ(plain.edition, "Villamos");
  EXPECT_EQ(plain.version, "V10.1");
  EXPECT_FALSE(plain.corner);
  const volmark::SplashBrand iec = volmark::SplashBrandTexts(0x400, "Villamos");
  EXPECT_EQ(iec.edition, "+*Planwise Baylogic System");
  EXPECT_EQ(iec.version, "V10.1.S");
  EXPECT_TRUE(iec.corner);
}

class AboutTest : public VolmarkTest {
 protected:
  struct Lines {
    char title[300] = {};
    char base[300] = {};
    char shell[300] = {};
  };
  static int Read(HWND dialog, const char*, void* context) {
    auto* lines = static_cast<Lines*>(context);
    AutomationGetText(dialog, 3204, lines->title, sizeof lines->title);
    AutomationGetText(dialog, 1701, lines->base, sizeof lines->base);
    AutomationGetText(dialog, 1690, lines->shell, sizeof lines->shell);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }
};

TEST_F(AboutTest, TheVersionTextIsCopiedAsStrncpyDoes) {
  Start();
  auto version = Export<void (*)(char*, int32_t)>("GetVersionTxt");
  ASSERT_NE(version, nullptr);
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  version(buffer, 5);
  EXPECT_EQ(std::string(buffer, 6), "V10.1x");
  version(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "V10.1.240212");
  EXPECT_EQ(buffer[15], 0);
}

TEST_F(AboutTest, TheAboutBoxShowsTheModuleTitleTheBaseAndTheShell) {
  Start("[system]\r\nStandard=GOST\r\n");
  Lines lines;
  AutomationAnswerDialog("AboutBox", Read, &lines);
  auto about = Export<INT_PTR (*)(HWND, HINSTANCE, int32_t, const char*)>("BoxAbout");
  ASSERT_NE(about, nullptr);
  HINSTANCE own = GetModuleHandleA("C:\\TarvoWin32\\Volmark\\VolmarkMainRc.dll");
  EXPECT_EQ(about(window_, own, 87, "V2.5"), 0);
  EXPECT_STREQ(lines.title, "Villamos tervező rendszer V2.5+GOST Standard");
  EXPECT_EQ(std::string(lines.base).rfind("Grafikus alaprendszer: ", 0), 0u) << lines.base;
  EXPECT_GT(std::strlen(lines.base), std::strlen("Grafikus alaprendszer: "));
  EXPECT_STREQ(lines.shell, "TarvoCAD VOLMARK – villamos tervező rendszer V10.1.240212");

  // A version that fills the line leaves no room for the title, and nothing overruns.
  const std::string longVersion(300, '9');
  EXPECT_EQ(about(window_, own, 87, longVersion.c_str()), 0);
  EXPECT_EQ(std::string(lines.title).substr(0, 3), " 99");
}

}  // namespace
