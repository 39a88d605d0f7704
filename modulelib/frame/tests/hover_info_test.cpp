// The hover window's timer: started again by a move over a client area only while the
// host offers hover windows, with the host's delay, and stopped with the window.
#include "frame/hover_info.h"

#include <gtest/gtest.h>

#include <memory>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

TEST(HoverInfoTest, TheTimerRunsOnlyWhileTheHostOffersHoverWindows) {
  AutomationReset();
  auto host = std::make_unique<ApplDllVezMu>();
  host->ToolWindowDelay = 300;
  ModuleGlobalsRecord().host = host.get();
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
  const LPARAM move = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);

  HoverInfoCursor() = POINT{-1, -1};
  HoverInfoTimerRestart(move, dialog);
  EXPECT_EQ(AutomationTimerInterval(dialog, kHoverInfoTimer), 0u) << "hover windows are off";

  host->MouseModeBits = 0x80;
  HoverInfoTimerRestart(MAKELPARAM(HTCAPTION, WM_MOUSEMOVE), dialog);
  EXPECT_EQ(AutomationTimerInterval(dialog, kHoverInfoTimer), 0u) << "not over a client area";
  HoverInfoWindow() = window;
  HoverInfoTimerRestart(move, dialog);
  EXPECT_EQ(AutomationTimerInterval(dialog, kHoverInfoTimer), 300u);
  EXPECT_FALSE(IsWindow(window)) << "the move closed the open window";
  EXPECT_EQ(HoverInfoWindow(), nullptr);
  EXPECT_TRUE(HoverInfoCursorRests());

  HoverInfoWindowClose(dialog);
  EXPECT_EQ(AutomationTimerInterval(dialog, kHoverInfoTimer), 0u);
  DestroyWindow(dialog);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
