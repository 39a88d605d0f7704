// Example windows: the hover timer arms only for items with a picture and restarts when
// the cursor moves; the keys of the zoom example; the box example's view steps and fit.
#include "moduleentry/example_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "moduleentry/preview_view.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ExampleWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    ZoomExample() = ZoomExampleState{};
    BoxExample().view[0] = 0;
    BoxExample().view[1] = 0;
    BoxExample().view[2] = 100;
    BoxExample().view[3] = 40;
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    item_ = CreateWindowExA(0, "Static", "", WS_CHILD, 10, 10, 40, 20, dialog_, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    ZoomExampleHoverSet(dialog_, nullptr, 0, 0);
    DestroyWindow(dialog_);
    ModuleGlobalsRecord().host = nullptr;
  }
  bool Armed() { return AutomationTimerInterval(dialog_, kZoomExampleTimer) != 0; }
  TempDrive drive_;
  HWND dialog_ = nullptr, item_ = nullptr;
};

TEST_F(ExampleWindowsTest, OnlyItemsWithAPictureArmTheTimer) {
  SetCursorPos(20, 20);
  ZoomExampleHoverSet(dialog_, item_, 3, 0);
  EXPECT_FALSE(Armed());
  ZoomExampleHoverSet(dialog_, item_, 4, 32000);
  EXPECT_FALSE(Armed());
  EXPECT_EQ(ZoomExample().armed, 0);
  ZoomExampleHoverSet(dialog_, item_, 5, 31999);
  EXPECT_TRUE(Armed());
  EXPECT_EQ(ZoomExample().armed, 6);
  HWND item = nullptr;
  int32_t number = 0;
  EXPECT_EQ(ZoomExampleCurrent(&item, &number), 31999);
  EXPECT_EQ(item, item_);
}

TEST_F(ExampleWindowsTest, ACursorThatMovedRestartsTheTimerInsteadOfOpening) {
  SetCursorPos(20, 20);
  ZoomExampleHoverSet(dialog_, item_, 2, 12);
  SetCursorPos(21, 20);
  ZoomExampleHoverSet(dialog_, item_, 2, 12);
  EXPECT_TRUE(Armed());
  EXPECT_EQ(ZoomExample().cursor.x, 21);
  // The tick opens the window only for a cursor that rests.
  SetCursorPos(25, 20);
  ZoomExampleTimerTick(dialog_, nullptr);
  EXPECT_EQ(ZoomExample().window, nullptr);
  SetCursorPos(21, 20);
  ZoomExampleTimerTick(dialog_, nullptr);
  ASSERT_NE(ZoomExample().window, nullptr);
  ZoomExampleHoverSet(dialog_, nullptr, 0, 0);
  EXPECT_EQ(ZoomExample().window, nullptr);
  EXPECT_EQ(ZoomExample().armed, 0);
}

TEST_F(ExampleWindowsTest, ZoomKeysAreNotClampedUntilTheNextStart) {
  ZoomExampleState& z = ZoomExample();
  for (int i = 0; i < 40; ++i) ZoomExampleKey(VK_MULTIPLY);
  EXPECT_GT(z.zoom, 100.0);
  EXPECT_EQ(ZoomExampleKey(VK_F2), 1);
  EXPECT_EQ(z.draw, 0);
  ZoomExampleKey(VK_NUMPAD0 + 9);
  EXPECT_EQ(z.panX, 1);
  EXPECT_EQ(z.panY, 1);
  EXPECT_EQ(ZoomExampleKey(VK_HOME), 1);
  EXPECT_EQ(z.zoom, 1.0);
  EXPECT_EQ(z.draw, 1);
  EXPECT_EQ(z.panX, 0);
  EXPECT_EQ(ZoomExampleKey('Q'), 0);
}

TEST_F(ExampleWindowsTest, TheBoxExampleViewStepsAndFits) {
  double* v = BoxExample().view;
  BoxExampleViewCommand(29252);
  EXPECT_EQ(v[0], -25);
  EXPECT_EQ(v[2], 75);
  BoxExampleViewCommand(29250);
  EXPECT_EQ(v[1], 10);
  EXPECT_EQ(v[3], 50);
  BoxExampleViewCommand(29004);
  EXPECT_DOUBLE_EQ(v[2] - v[0], 125);
  EXPECT_DOUBLE_EQ((v[0] + v[2]) / 2, 25);
  BoxExampleViewCommand(29005);
  EXPECT_DOUBLE_EQ(v[2] - v[0], 100);
  double fit[4] = {0, 0, 100, 40};
  BoxExampleViewFit(fit, 200, 200);
  EXPECT_EQ(fit[0], 0);
  EXPECT_EQ(fit[1], -30);
  EXPECT_EQ(fit[3], 70);
}

TEST_F(ExampleWindowsTest, ABoxExampleGivesTheNoModuleBitBackOnlyWhenItSetIt) {
  HWND placeholder = CreateWindowExA(0, "Static", "", WS_CHILD, 20, 20, 120, 80, dialog_,
                                     reinterpret_cast<HMENU>(900), nullptr, nullptr);
  (void)placeholder;
  ApplDllVezMu* host = TitleBlockHost();
  host->MouseModeBits &= ~0x100;
  ASSERT_NE(BoxExampleWindowCreate(dialog_, 900, nullptr, nullptr), nullptr);
  EXPECT_NE(host->MouseModeBits & 0x100, 0);
  BoxExampleWindowClose();
  EXPECT_EQ(host->MouseModeBits & 0x100, 0);
  host->MouseModeBits |= 0x100;
  ASSERT_NE(BoxExampleWindowCreate(dialog_, 900, nullptr, nullptr), nullptr);
  BoxExampleWindowClose();
  EXPECT_NE(host->MouseModeBits & 0x100, 0) << "a bit set before stays set";
}

TEST_F(ExampleWindowsTest, TheStoredZoomIsClampedAndTheChangedOneWrittenOnClose) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  ModuleInstallRootSet("C:\\");
  SettingsFileSet("");
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[ExampleWindowZoom]\r\nZoom=500\r\nDraw=0\r\n";
  SetCursorPos(20, 20);
  ZoomExampleHoverSet(dialog_, item_, 0, 7);
  ZoomExampleWindowOpen(dialog_, nullptr);
  EXPECT_EQ(ZoomExample().zoom, 100.0);
  EXPECT_EQ(ZoomExample().draw, 0);
  ASSERT_NE(ZoomExample().window, nullptr);
  ZoomExampleKey(VK_DIVIDE);
  ZoomExampleHoverSet(dialog_, nullptr, 0, 0);
  std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
  const std::string ini{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(ini.find("Zoom=75"), std::string::npos) << ini;
}

}  // namespace

// The graphic base's example painter points the base's view at the control; painted
// through the kept form, the drawing's window, view and ortho frame are back afterwards.
TEST_F(ExampleWindowsTest, ThroughTheKeptFormTheDrawingsViewComesBackAfterTheExamplePaint) {
  BaseState& state = *TitleBlockHost()->BaseStateRecord;
  HWND dialog = dialog_;
  CreateWindowExA(0, "Static", "", WS_CHILD, 10, 40, 80, 40, dialog, reinterpret_cast<HMENU>(1616), nullptr, nullptr);
  const int32_t window[4] = {0, 0, 800, 600};
  const double view[4] = {0, 0, 420, 297};
  const double frame[4] = {-5, -5, 5, 5};
  auto Set = [&] {
    std::memcpy(state.WindowRect, window, sizeof window);
    std::memcpy(state.ViewRect, view, sizeof view);
    std::memcpy(state.PasteFrame, frame, sizeof frame);
    state.OrthoOn = 1;
  };
  auto Kept = [&] {
    double v[4];
    std::memcpy(v, state.ViewRect, sizeof v);
    return std::memcmp(state.WindowRect, window, sizeof window) == 0 && std::memcmp(v, view, sizeof v) == 0 &&
           state.OrthoOn == 1;
  };
  Set();
  ExamplePaint(dialog, 1616, 0);
  EXPECT_FALSE(Kept()) << "the painter leaves its view for its caller to restore";
  Set();
  ExamplePaintViewKept(dialog, 1616, 0);
  EXPECT_TRUE(Kept());
}
