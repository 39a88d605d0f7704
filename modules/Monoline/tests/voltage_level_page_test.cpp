// The voltage-levels page of the IEC single-line dialog: the twelve levels as the
// designer sees them, typed voltages brought into their level's range, the steps, an
// emptied name, and the colours the drawing takes from the levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "iec/voltage_levels.h"
#include "elements/iec_layers.h"
#include "platform_paths.h"
#include "single_line_stamp.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kVoltage = 32121, kUp = 32221, kDown = 32321, kName = 32401;

class VoltageLevelPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
    IecVoltageLevelsDefault();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 420, nullptr, nullptr, nullptr,
                             nullptr);
    page_ = CreateDialogParamA(ModuleGlobalsRecord().resource, "IEC_61850_SingleLine_Dlg_Box_A", owner_,
                               VoltageLevelPageDlgProc, 0);
    ASSERT_NE(page_, nullptr);
    ShowWindow(page_, SW_SHOW);
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    DestroyWindow(owner_);
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().host = nullptr;
  }
  std::string Text(int id) {
    char text[64] = "";
    GetDlgItemTextA(page_, id, text, sizeof text);
    return text;
  }
  // What the designer typed counts when the focus leaves the edit.
  void Type(int id, const char* text) {
    SetDlgItemTextA(page_, id, text);
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page_, id)));
  }
  void Press(int id) { SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  TempDrive drive_;
  HWND owner_ = nullptr;
  HWND page_ = nullptr;
};

TEST_F(VoltageLevelPageTest, TheTwelveLevelsAreTheReviewedPicture) {
  EXPECT_EQ(Text(kVoltage), "750");
  EXPECT_EQ(Text(kVoltage + 11), "0.4");
  EXPECT_EQ(Text(kName + 7), "J");
  // The page as it shows once its waiting paints are done.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("voltage_levels_page_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(GdiSaveWindowPng(page_, picture.string().c_str()));
  ExpectGoldenPng(picture, "voltage_levels_page.png");
  std::filesystem::remove(picture);
}

TEST_F(VoltageLevelPageTest, TypedVoltagesAndNamesAreCorrectedNotRefused) {
  Type(kVoltage, "1300");
  EXPECT_EQ(Text(kVoltage), "1199.9");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, kUp))) << "at the top of its range";
  Press(kDown);
  EXPECT_EQ(Text(kVoltage), "1199.8");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page_, kUp)));
  Type(kVoltage + 1, "100");
  EXPECT_EQ(Text(kVoltage + 1), "380");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page_, kDown + 1)));

  Type(kName + 3, "Foelosztas 120 kV");
  EXPECT_STREQ(IecVoltageLevelsWorking().level[3].name, "Foelosztas 120 ") << "15 characters";
  Type(kName + 3, "");
  EXPECT_EQ(Text(kName + 3), "E") << "an emptied name is the level's letter again";
}

// The levels own the drawing's colour slots 8-19, which follow a changed level colour.
TEST_F(VoltageLevelPageTest, TheDrawingTakesTheLevelsColours) {
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  VoltageColoursApply(IecVoltageLevelColours());
  EXPECT_EQ(+settings.Colors[8 + 7], static_cast<int32_t>(RGB(0, 196, 0)));
  settings.Modified = 0;
  EXPECT_EQ(VoltageColoursApply(IecVoltageLevelColours()), 0);
  EXPECT_EQ(+settings.Modified, 0);
  IecVoltageLevelsWorking().level[7].colour = RGB(10, 20, 30);
  EXPECT_EQ(VoltageColoursApply(IecVoltageLevelColours()), 1);
  EXPECT_EQ(+settings.Colors[8 + 7], static_cast<int32_t>(RGB(10, 20, 30)));
}

}  // namespace
