// The cover page's steps of the open project's redraw: its pre-draw, run by the project
// redraw hook on cover pages only, and the library's empty one while no cover page module
// runs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "palette/page_overlays.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

std::string g_log;

class CoverPageRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    ModuleGlobalsRecord().host = host_;
    g_log.clear();
    previousLog_ = ModuleSystemLogSet([](const char* what, const char* detail) {
      g_log += std::string(what) + ": " + (detail ? detail : "") + "\n";
    });
    // The shell's log marks and mouse checks, which the hook runs on every page.
    ShellServices shell{};
    shell.logViewerDrawLogElem = [](HDC, int32_t, int32_t, int32_t) {};
    shell.setBaseCheckMouseSkip = [](int32_t) { return 0; };
    ShellServicesInstall(shell);
    ProjectServicesReset();
    PageList().logViewerMarking = 1;
    DrawingDataAdress(1);
    drawing_ = DrawingDataAdressExt(nullptr, 0);
    SetDrawLight();
    std::memcpy(normal_.data(), host_->BaseStateRecord->ColorsInUse, sizeof normal_);
  }
  void TearDown() override {
    CoverPageRedrawHooksSet(false);
    DrawingDataAdress(1);
    SetDrawLight();
    ProjectServicesReset();
    ShellServicesInstall(ShellServices{});
    CurrentFieldState() = FieldStateRecord{};
    ModuleSystemLogSet(previousLog_);
    ModuleGlobalsRecord().host = nullptr;
  }
  // The state a preview leaves: the paste buffer current, everything in the highlight.
  void PreviewLeftOver() {
    host_->BaseStateRecord->HighlightColor = 0x00FF00;
    DrawingDataAdress(0);
    SetHighLight();
    ASSERT_NE(std::memcmp(host_->BaseStateRecord->ColorsInUse, normal_.data(), sizeof normal_), 0);
  }
  bool DrawingCurrent() const { return DrawingDataAdressExt(nullptr, 0) == drawing_; }
  bool NormalColours() const {
    return std::memcmp(host_->BaseStateRecord->ColorsInUse, normal_.data(), sizeof normal_) == 0;
  }

  TempDrive drive_;  // the base's work files go there, not into the installation
  ApplDllVezMu* host_ = nullptr;
  RecordBufferDesc* drawing_ = nullptr;
  std::array<uint32_t, 32> normal_{};
  ModuleSystemLogHook previousLog_ = nullptr;
};

// With the module's steps in place, a page's redraw of any kind, a cover page too,
// leaves the current buffer and the colours as the caller had them (here a preview's
// paste buffer and highlight).
TEST_F(CoverPageRedrawTest, TheProjectRedrawLeavesTheDrawingStateAsItFoundIt) {
  CoverPageRedrawHooksSet(true);
  EXPECT_EQ(ProjectServices().coverPagePreDraw, &CoverPagePreDraw);
  EXPECT_EQ(host_->PostRedrawHook, &DrawPageOverlays);
  for (const uint8_t pageKind : {1, 6, 2}) {
    SCOPED_TRACE(+pageKind);
    PreviewLeftOver();
    const RecordBufferDesc* current = DrawingDataAdressExt(nullptr, 0);
    std::array<uint32_t, 32> colours{};
    std::memcpy(colours.data(), host_->BaseStateRecord->ColorsInUse, sizeof colours);
    CurrentFieldState().pageKind = pageKind;
    ProjectRedrawHook(nullptr);
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), current);
    EXPECT_EQ(std::memcmp(host_->BaseStateRecord->ColorsInUse, colours.data(), sizeof colours), 0);
    EXPECT_EQ(g_log.find("CoverPagePreDraw"), std::string::npos) << g_log;
  }
  // Log-viewer marking off: the hook does nothing at all.
  PageList().logViewerMarking = 0;
  PreviewLeftOver();
  CurrentFieldState().pageKind = 1;
  ProjectRedrawHook(nullptr);
  EXPECT_FALSE(DrawingCurrent());
  EXPECT_EQ(g_log.find("CoverPagePreDraw"), std::string::npos) << g_log;
}

// Without the cover page module (never started, or ended), the cover page's redraw runs
// the library's empty pre-draw: nothing changed, nothing noted as missing; the module's
// end leaves a hook of another module in place.
TEST_F(CoverPageRedrawTest, WithoutTheModuleTheCoverPageRedrawIsLeftAsItIs) {
  EXPECT_EQ(ProjectServices().coverPagePreDraw, &StoreCoverPagePreDrawNone);
  CoverPageRedrawHooksSet(true);
  CoverPageRedrawHooksSet(false);
  EXPECT_EQ(ProjectServices().coverPagePreDraw, &StoreCoverPagePreDrawNone);
  EXPECT_EQ(host_->PostRedrawHook, nullptr);
  PreviewLeftOver();
  CurrentFieldState().pageKind = 1;
  ProjectRedrawHook(nullptr);
  EXPECT_FALSE(DrawingCurrent());
  EXPECT_FALSE(NormalColours());
  EXPECT_EQ(g_log.find("CoverPagePreDraw"), std::string::npos) << g_log;

  static void (*const other)() = [] {};
  ProjectServices().coverPagePreDraw = other;
  host_->PostRedrawHook = other;
  CoverPageRedrawHooksSet(false);
  EXPECT_EQ(ProjectServices().coverPagePreDraw, other);
  EXPECT_EQ(host_->PostRedrawHook, other);
  host_->PostRedrawHook = nullptr;
}

}  // namespace
