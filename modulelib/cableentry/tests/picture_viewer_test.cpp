// The picture viewer through its real window: the dialog of the module library's
// resources sized to the picture, the picture drawn inside the border, the OK button
// below its right edge, and a picture that cannot be read leaving only the frame and
// the button, without a message.
#include "cableentry/picture_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cp1250.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_gdiplus.h"

namespace {

// What the open viewer showed.
struct Seen {
  bool opened = false;
  std::string caption;
  RECT client{}, ok{};  // the OK button in client coordinates
  COLORREF inside = 0, right = 0, beyond = 0;
};

int Look(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.opened = true;
  char caption[256] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  seen.caption = cp1250::ToUtf8(caption);
  GetClientRect(dialog, &seen.client);
  GetWindowRect(GetDlgItem(dialog, IDOK), &seen.ok);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&seen.ok), 2);
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  HDC dc = GetDC(dialog);
  const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
  seen.inside = GetPixel(dc, bx + 10, by + 10);
  seen.right = GetPixel(dc, bx + 390, by + 290);
  seen.beyond = GetPixel(dc, bx + 10, by + 302);
  ReleaseDC(dialog, dc);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class PictureViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("Képek/Tervező"));
    for (const char* name : {"picture_400x300.jpg", "short.jpg"})
      std::filesystem::copy_file(std::string(PICTURE_FIXTURES) + "/" + name, drive_.Linux(std::string("Képek/") + name));
    std::filesystem::copy_file(std::string(PICTURE_FIXTURES) + "/picture_400x300.jpg",
                               drive_.Linux("Képek/Tervező/kép.jpg"));
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    AutomationReset();
    AutomationAnswerDialog("PictureJPEGBox", Look, &seen_);
  }
  void TearDown() override {
    AutomationReset();
    FreeLibrary(resources_);
  }
  void Show(const char* path, const char* title) {
    seen_ = Seen{};
    cableentry::PictureViewerShow(resources_, nullptr, path, title);
    ASSERT_TRUE(seen_.opened);
  }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  Seen seen_;
};

TEST_F(PictureViewerTest, APictureOf400By300GetsAWindowJustLargeEnoughAndTheButtonBelowIt) {
  Show("C:\\Képek\\picture_400x300.jpg"_cp.c_str(), "A 'WDU 2.5-1020000000' sorkapocs képe:"_cp.c_str());
  const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
  EXPECT_EQ(seen_.caption, "A 'WDU 2.5-1020000000' sorkapocs képe:");
  EXPECT_EQ(seen_.ok.right, 400 + bx);
  EXPECT_EQ(seen_.ok.top, 300 + 3 * by);
  // The client area holds the picture inside its border and the button row below it,
  // with no more than the frames' slack to spare.
  EXPECT_GE(seen_.client.right, 400 + 2 * bx);
  EXPECT_GE(seen_.client.bottom, seen_.ok.bottom);
  EXPECT_LE(seen_.client.right, 400 + 2 * bx + 4 * GetSystemMetrics(SM_CXFRAME));
  EXPECT_LE(seen_.client.bottom, seen_.ok.bottom + 4 * GetSystemMetrics(SM_CYFRAME) + 2 * by);
  auto near = [](COLORREF p, int r, int g, int b) {
    return std::abs(int(GetRValue(p)) - r) < 8 && std::abs(int(GetGValue(p)) - g) < 8 &&
           std::abs(int(GetBValue(p)) - b) < 8;
  };
  EXPECT_TRUE(near(seen_.inside, 255, 0, 0)) << std::hex << seen_.inside;
  EXPECT_TRUE(near(seen_.right, 0, 0, 255)) << std::hex << seen_.right;
  EXPECT_FALSE(near(seen_.beyond, 255, 0, 0)) << std::hex << seen_.beyond;
  const int entry = AutomationLogFind(AUTOMATION_DIALOG, "PictureJPEGBox", 0);
  ASSERT_GE(entry, 0);
  AutomationEvent event{};
  AutomationLogGet(entry, &event);
  EXPECT_EQ(event.result, 0);  // OK ends the viewer with 0
  // GDI+ is shut down again once the viewer is closed.
  GpImage* image = nullptr;
  EXPECT_EQ(GdipLoadImageFromFile(u"C:\\Képek\\picture_400x300.jpg", &image), GdiplusNotInitialized);
}

TEST_F(PictureViewerTest, APictureThatCannotBeReadLeavesTheFrameAndTheButtonWithoutAMessage) {
  for (const char* path : {"C:\\Képek\\short.jpg", "C:\\Képek\\nincs.jpg"}) {
    Show(cp1250::FromUtf8(path).c_str(), "");
    const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(seen_.caption, "Kép megtekintése") << path;  // an empty title keeps the template's
    EXPECT_EQ(seen_.ok.right, bx) << path;
    EXPECT_EQ(seen_.ok.top, 3 * by) << path;
    EXPECT_LE(seen_.client.right, 2 * bx + 4 * GetSystemMetrics(SM_CXFRAME)) << path;
    EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0) << path;
  }
}

TEST_F(PictureViewerTest, APathWithAccentedLettersIsFound) {
  Show("C:\\Képek\\Tervező\\kép.jpg"_cp.c_str(), "Kép"_cp.c_str());
  EXPECT_EQ(seen_.ok.right, 400 + GetSystemMetrics(SM_CXBORDER));
}

}  // namespace
