// The stamp editor's reference cross: installed as the base's pre-redraw hook only when
// the host's stamp area asks for it, it stands at the drawing origin plus the first-page
// or further-page offset of the current stamp kind (and 5 more), runs across the view 5
// inside its edges with an arrow head at each end, and leaves the view's colours as
// they were.
#include "stamp/stamp_reference_cross.h"

#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

class StampReferenceCrossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    keptHost_ = ModuleGlobalsRecord().host;
    ModuleGlobalsRecord().host = TitleBlockHost();
    ApplDllVezMu* host = TitleBlockHost();
    ASSERT_NE(host->StampArea, nullptr);
    keptArea_ = *host->StampArea;
    *host->StampArea = StampAreaRecord{1, 15.0, 55.0, 10.0, 18.0};
    host->DrawingSettingsRecord->OriginX = 100.0;
    host->DrawingSettingsRecord->OriginY = 200.0;
    const double view[4] = {0.0, 50.0, 400.0, 350.0};
    for (int i = 0; i < 4; ++i) host->BaseStateRecord->ViewRect[i] = view[i];
    host->PreRedrawHook = nullptr;
  }
  void TearDown() override {
    StampReferenceCrossRemove();
    *TitleBlockHost()->StampArea = keptArea_;
    ZiradadModule().source.stampKind = 1;
    ModuleGlobalsRecord().host = keptHost_;
  }
  static std::vector<double> Points(const double* line) { return std::vector<double>(line, line + 16); }

  TempDrive drive_;
  ApplDllVezMu* keptHost_ = nullptr;
  StampAreaRecord keptArea_{};
};

TEST_F(StampReferenceCrossTest, TheCrossFollowsTheKindsOffsetAcrossTheView) {
  const struct {
    int kind;
    double x, y;
  } cases[] = {{1, 120.0, 260.0}, {2, 115.0, 223.0}, {7, 120.0, 260.0}, {16, 115.0, 223.0}};
  for (const auto& c : cases) {
    ZiradadModule().source.stampKind = static_cast<uint8_t>(c.kind);
    double vertical[16], horizontal[16];
    ASSERT_TRUE(StampReferenceCrossLines(vertical, horizontal));
    const double x = c.x, y = c.y;
    EXPECT_EQ(Points(vertical), (std::vector<double>{x - 3, 58, x, 55, x + 3, 58, x, 55, x, 345, x - 3, 342, x, 345,
                                                     x + 3, 342}))
        << c.kind;
    EXPECT_EQ(Points(horizontal), (std::vector<double>{8, y - 3, 5, y, 8, y + 3, 5, y, 395, y, 392, y - 3, 395, y,
                                                       392, y + 3}))
        << c.kind;
  }
}

TEST_F(StampReferenceCrossTest, OnlyAStampAreaThatAsksForItGetsTheCross) {
  ApplDllVezMu* host = TitleBlockHost();
  host->StampArea->Flags = 0;
  StampReferenceCrossInstall();
  EXPECT_EQ(host->PreRedrawHook, nullptr);
  host->StampArea->Flags = 1;
  StampReferenceCrossInstall();
  ASSERT_EQ(host->PreRedrawHook, &StampReferenceCrossDraw);
  BaseState& s = *host->BaseStateRecord;
  s.ColorsInUse[30] = 0x123456;
  s.ColorsInUse[31] = 0x654321;
  host->PreRedrawHook(nullptr);
  EXPECT_EQ(s.ColorsInUse[30], 0x123456u);
  EXPECT_EQ(s.ColorsInUse[31], 0x654321u);
  EXPECT_EQ(s.PointCount, 8) << "each line is one polyline of eight points";
  StampReferenceCrossRemove();
  EXPECT_EQ(host->PreRedrawHook, nullptr);
}

}  // namespace
