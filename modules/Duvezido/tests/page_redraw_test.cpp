// The layout pages' redraw hook: its four steps after the page's layers, nothing while
// the module is not started, and a log mark that stays visible over a page record,
// drawn by the base's own redraw with the module's hooks in the host's slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "coordinates.h"
#include "drawing_settings_record.h"
#include "frame/duvezido_frame.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "moduleframe/module_data.h"
#include "frame/duvezido_page_redraw.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr COLORREF kMark = RGB(0, 0, 0);
constexpr COLORREF kRecord = RGB(200, 0, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

std::string g_calls;
HDC g_markContext = nullptr;

constexpr double kMarkX = 60, kMarkY = 45;

// The shell's mark of a log element at (60, 45): a 3x3 block of its colour.
void OriginMarkDraw(HDC dc, int32_t field, int32_t sheet, int32_t page) {
  g_calls += "marks(" + std::to_string(field) + "," + std::to_string(sheet) + "," + std::to_string(page) + ") ";
  g_markContext = dc;
  if (!dc) return;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&kMarkX, &kMarkY, &px, &py);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) SetPixel(dc, px + dx, py + dy, kMark);
}

class LayoutPageRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    ShellServices shell{};
    shell.logViewerDrawLogElem = OriginMarkDraw;
    shell.setBaseCheckMouseSkip = [](int32_t n) {
      g_calls += "skip(" + std::to_string(n) + ") ";
      return 0;
    };
    ShellServicesInstall(shell);
    ProjectServicesReset();
    ProjectServiceProcs& s = ProjectServices();
    s.fillStampVariables = [] { g_calls += "variables "; };
    s.stampFieldsDraw = [](HDC) { g_calls += "title "; };
    s.drawDifferenceOverlay = [] { g_calls += "difference"; };
    g_calls.clear();
    g_markContext = nullptr;
    FieldUnit().currentField = 3;
    CurrentFieldState().pageNumber = 7;
    host_->PreRedrawHook = nullptr;
    host_->PostRedrawHook = nullptr;
  }
  void TearDown() override {
    PageRedrawHooksRemove();
    host_->PreRedrawHook = nullptr;
    host_->PostRedrawHook = nullptr;
    host_->ModuleDrawDC = nullptr;
    LayoutModule().started = 0;
    ProjectServicesReset();
    ShellServicesInstall(ShellServices{});
    CurrentFieldState() = FieldStateRecord{};
    FieldUnit().currentField = 0;
    ModuleGlobalsRecord().host = nullptr;
  }

  TempDrive drive_;
  ApplDllVezMu* host_ = nullptr;
};

TEST_F(LayoutPageRedrawTest, DrawsTheMarksTitleBlockAndOverlayOnlyWhileTheModuleIsStarted) {
  LayoutModule().started = 0;
  PageRedrawHook(nullptr);
  EXPECT_EQ(g_calls, "");
  LayoutModule().started = 1;
  PageRedrawHook(nullptr);
  EXPECT_EQ(g_calls, "marks(3,0,7) variables title skip(20) difference");

  // In the host's slots: the after-redraw hook draws; the before-redraw one of the
  // project open is replaced, so that nothing is drawn under the layers as well; the
  // module's end takes both out.
  host_->PreRedrawHook = ModulePreRedraw;
  PageRedrawHooksInstall();
  ASSERT_NE(host_->PostRedrawHook, nullptr);
  ASSERT_NE(host_->PreRedrawHook, nullptr);
  EXPECT_NE(host_->PreRedrawHook, &ModulePreRedraw);
  g_calls.clear();
  host_->PreRedrawHook(nullptr);
  EXPECT_EQ(g_calls, "");
  host_->PostRedrawHook();
  EXPECT_EQ(g_calls, "marks(3,0,7) variables title skip(20) difference");
  PageRedrawHooksRemove();
  EXPECT_EQ(host_->PreRedrawHook, nullptr);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
}

// A thick line through the origin under the log mark there: after the base's redraw the
// mark is what shows, not the line; with the module not started nothing is marked.
TEST_F(LayoutPageRedrawTest, ALogMarkOverAPageRecordStaysVisible) {
  constexpr int kWidth = 120, kHeight = 90;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  host_->ModuleDrawDC = dc;
  host_->WorkAreaRect = RECT{0, 0, kWidth, kHeight};
  BaseState& s = *host_->BaseStateRecord;
  s.BackgroundColor = kBackground;
  s.GridOn = s.BaseAxesShown = s.OrthoAxesShown = 0;
  s.DrawingShown = 1;
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  for (size_t i = 0; i < std::size(d.Layers.States); ++i) d.Layers.States[i] = 1;
  d.Colors[2] = static_cast<int32_t>(kRecord);

  DrawingDataAdress(1);
  all_grafik_layers_clear();
  const LineAttrib thick{0, 2, 7};
  const double points[4] = {0.0, kMarkY, kWidth - 1.0, kMarkY};
  SetLine(&thick, 2, points);
  ASSERT_NE(record_write(REC_POLYLINE), 0);
  // One drawing unit a pixel over the work area.
  const double extent[4] = {-1000, -1000, 1000, 1000};
  std::memcpy(s.DrawingExtent, extent, sizeof extent);
  const int32_t window[4] = {0, 0, kWidth - 1, kHeight - 1};
  std::memcpy(s.WindowRect, window, sizeof window);
  const double view[4] = {0, 0, kWidth - 1.0, kHeight - 1.0};
  std::memcpy(s.ViewRect, view, sizeof view);
  s.XScale = s.YScale = 1;
  s.YXScaleRatio = 1;

  int32_t px = 0, py = 0;
  PointFromUserToSreen(&kMarkX, &kMarkY, &px, &py);
  ASSERT_GT(px, 2);
  ASSERT_GT(py, 2);
  ASSERT_LT(px, kWidth - 2);
  ASSERT_LT(py, kHeight - 2);

  LayoutModule().started = 1;
  host_->PreRedrawHook = ModulePreRedraw;
  PageRedrawHooksInstall();
  WindowRedrawExt();
  EXPECT_EQ(g_markContext, dc);
  EXPECT_EQ(GetPixel(dc, px, py), kMark);
  EXPECT_EQ(GetPixel(dc, px + 4, py), kRecord);  // the line beside the mark

  LayoutModule().started = 0;
  WindowRedrawExt();
  EXPECT_EQ(GetPixel(dc, px, py), kRecord);

  host_->ModuleDrawDC = nullptr;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
