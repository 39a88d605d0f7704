// Dialog previews: the raised and the pushed preview button, the status icon's face, and
// the example window that passes the mouse on to the main window.
#include "frame/previews.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "view.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::vector<UINT> g_mainMessages;

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) g_mainMessages.push_back(message);
  return DefWindowProcA(window, message, wParam, lParam);
}

class PreviewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "PreviewsTestMain";
    RegisterClassA(&wc);
    main_ = CreateWindowExA(0, "PreviewsTestMain", "", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    TitleBlockHost()->MainWindowHandle = main_;
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    button_ = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 60, 40, dialog_,
                              reinterpret_cast<HMENU>(300), nullptr, nullptr);
    g_mainMessages.clear();
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    DestroyWindow(main_);
    ModuleGlobalsRecord().host = nullptr;
  }
  COLORREF Pixel(HWND control, int x, int y) {
    HDC dc = GetDC(control);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return c;
  }
  TempDrive drive_;
  HWND main_ = nullptr, dialog_ = nullptr, button_ = nullptr;
};

TEST_F(PreviewsTest, APushedPreviewButtonSinksWithALightFace) {
  const LineAttrib line{0, 1, 1};
  LineExampleDraw(dialog_, 300, &line, 0);
  EXPECT_EQ(Pixel(button_, 0, 0), 0xFFFFFFu) << "raised: white along the top left";
  EXPECT_EQ(Pixel(button_, 59, 39), 0x404040u);
  EXPECT_EQ(Pixel(button_, 4, 4), TitleBlockHost()->BaseStateRecord->BackgroundColor);
  SendMessageA(button_, BM_SETSTATE, TRUE, 0);
  LineExampleDraw(dialog_, 300, &line, 0);
  EXPECT_EQ(Pixel(button_, 0, 0), 0x404040u) << "pushed: the edges the other way round";
  EXPECT_EQ(Pixel(button_, 59, 39), 0xFFFFFFu);
  EXPECT_EQ(Pixel(button_, 4, 4), 0xF2F2F2u);
  SendMessageA(button_, BM_SETSTATE, FALSE, 0);
  LineExampleDraw(dialog_, 300, &line, 0);
  EXPECT_EQ(Pixel(button_, 0, 0), 0xFFFFFFu);
}

TEST_F(PreviewsTest, ThePreviewGivesTheViewBack) {
  BaseState* state = TitleBlockHost()->BaseStateRecord;
  double view[4];
  std::memcpy(view, state->ViewRect, sizeof view);
  const double scale = TitleBlockHost()->DrawingSettingsRecord->DrawingScale;
  const BrushAttrib brush{0, 2, 0, 0};
  BrushButtonDraw(dialog_, 300, &brush, 0);
  EXPECT_EQ(std::memcmp(view, state->ViewRect, sizeof view), 0);
  EXPECT_EQ(+TitleBlockHost()->DrawingSettingsRecord->DrawingScale, scale);
}

TEST_F(PreviewsTest, AStatusIconOfNoTypeIsTheFaceAlone) {
  HWND icon = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, dialog_,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(kStatusIconItem)), nullptr, nullptr);
  StatusIconDraw(dialog_, 9);
  EXPECT_EQ(Pixel(icon, 2, 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(PreviewsTest, TheExampleWindowPassesTheMouseOnAlsoWhenDisabled) {
  HWND first = ExampleWindowCreate(dialog_, 0, 0, 100, 80);
  ASSERT_NE(first, nullptr);
  DestroyWindow(first);
  HWND example = ExampleWindowCreate(dialog_, 0, 0, 100, 80);
  ASSERT_NE(example, nullptr) << "the class is registered once and serves again";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Dlg ERROR", 0), -1);
  ExampleWindowEnable(0);
  SetFocus(dialog_);
  SendMessageA(example, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_NE(GetFocus(), example);
  ExampleWindowEnable(1);
  SendMessageA(example, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(GetFocus(), example);
  EXPECT_EQ(g_mainMessages, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN}));
  DestroyWindow(example);
  EXPECT_EQ(TitleBlockHost()->ModuleDrawDC, nullptr);
}

// While it lives the example window is the window the view is measured in: a pixel of
// its client is a pixel of the view, as the mouse messages it passes on carry them; moved
// or sized it stays so, and gone it gives the host its work area back.
TEST_F(PreviewsTest, TheExampleWindowIsTheViewsWindowWhileItLives) {
  ApplDllVezMu* host = TitleBlockHost();
  BaseState* state = host->BaseStateRecord;
  host->WorkAreaRect = RECT{2, 26, 630, 450};
  host->WorkAreaScreenRect = host->WorkAreaRect;
  SetCursorRect(0);
  const std::vector<int32_t> main(state->WindowRect, state->WindowRect + 4);
  HWND example = ExampleWindowCreate(dialog_, 20, 30, 200, 150);
  ASSERT_NE(example, nullptr);
  RECT client{};
  GetClientRect(example, &client);
  EXPECT_EQ(std::vector<int32_t>(state->WindowRect, state->WindowRect + 4),
            (std::vector<int32_t>{0, 0, client.right, client.bottom}));
  const double view[4] = {0, 0, 100, 50};
  std::memcpy(state->ViewRect, view, sizeof view);
  ViewSet();
  EXPECT_DOUBLE_EQ(state->XScale, 100.0 / (client.right - 1)) << "the view spread over the example's pixels";
  MoveWindow(example, 20, 30, 120, 90, TRUE);
  GetClientRect(example, &client);
  EXPECT_EQ(state->WindowRect[2], client.right) << "sized without a move";
  EXPECT_EQ(state->WindowRect[3], client.bottom);
  DestroyWindow(example);
  EXPECT_EQ(std::vector<int32_t>(state->WindowRect, state->WindowRect + 4), main);
  EXPECT_EQ(host->WorkAreaRect.top, 26);
}

}  // namespace
