// The drawing preview panel: the dialog widens by its own height once, however often the
// panel is switched on, and goes back when it is switched off; keys pan and zoom.
#include "../drawing/drawing_preview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "plans/plan_preview.h"
#include "stores/project_services.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(DrawingPreviewTest, KeysPanAndZoom) {
  int32_t first = 0, second = 0;
  PreviewKeyCommands(VK_NUMPAD0 + 7, &first, &second);
  EXPECT_EQ(first, 29252);   // left, then up
  EXPECT_EQ(second, 29250);
  PreviewKeyCommands(VK_NUMPAD0 + 3, &first, &second);
  EXPECT_EQ(first, 29254);
  EXPECT_EQ(second, 29256);
  PreviewKeyCommands(VK_F6, &first, &second);
  EXPECT_EQ(first, 29005);
  EXPECT_EQ(second, 0);
  PreviewKeyCommands(VK_HOME, &first, &second);
  EXPECT_EQ(first, -1);
  PreviewKeyCommands('A', &first, &second);
  EXPECT_EQ(first, 0);
}

TEST(DrawingPreviewTest, ThePanelWidensTheDialogOnce) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof(ApplDllVezMu));
  ModuleGlobalsRecord().host = host.get();
  ProjectServicesReset();
  ProjectServices().setDrawingSize = [] {};
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "Button", "", WS_CHILD | BS_GROUPBOX, 290, 6, 0, 180, dialog,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kPreviewPanelControl)), nullptr, nullptr);
  const auto width = [&] {
    RECT r{};
    GetWindowRect(dialog, &r);
    return r.right - r.left;
  };
  PreviewPanelShow(dialog, 1, 1);
  EXPECT_EQ(width(), 500);
  EXPECT_NE(PreviewWindowHandle(0), nullptr);
  EXPECT_TRUE(host->SystemOptionBits & kOptionPreviewActive);
  PreviewPanelShow(dialog, 1, 0);
  EXPECT_EQ(width(), 500);
  PreviewPanelShow(dialog, 0, 0);
  EXPECT_EQ(width(), 300);
  EXPECT_EQ(PreviewWindowHandle(0), nullptr);
  EXPECT_FALSE(host->SystemOptionBits & kOptionPreviewActive);
  DestroyWindow(dialog);
  ProjectServicesReset();
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
