// The raster point input: points snapped onto the raster, the grid reference and the
// cell description of the status area, and the point-input settings a raster input
// replaces and puts back.
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "raster/base/module_texts.h"
#include "raster/base/module_run.h"
#include "frame/module_globals.h"
#include "raster_fixture.h"
#include "stores/places.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

class RasterPointInput : public RasterBaseTest {
 protected:
  void SetUp() override {
    RasterBaseTest::SetUp();
    raster::CircuitRun().started = 1;
    Places().count = 1;
    Places().records.assign(2, PlaceRecord{});
    std::strcpy(Places().records[0].name, "X1");
    std::strcpy(Places().records[0].stripName[0], "XT");
    Places().records[0].railValue[0] = 100;
    settings_[8] = '+';
    settings_[9] = '-';
    settings_[10] = ':';
  }
  void TearDown() override {
    raster::CircuitRun().started = 0;
    RasterBaseTest::TearDown();
  }
  static std::string Echo(int32_t column, int32_t row) {
    char text[121] = {};
    raster::AramutPozicioEcho(3, 5.0 * column, 5.0 * (49 - row), nullptr, nullptr, text);
    return text;
  }
};

TEST_F(RasterPointInput, PointsSnapByTruncationAndClampToTheRaster) {
  struct Case {
    double x, y, snappedX, snappedY;
  };
  const Case cases[] = {{-3, 260, 0, 245}, {399.9, 0, 395, 0}, {12.4, 13.9, 10, 10}, {500, -7, 395, 0}};
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    raster::SnapToLogicalRaster(&x, &y);
    EXPECT_EQ(x, c.snappedX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.snappedY) << c.x << "," << c.y;
  }
}

TEST_F(RasterPointInput, TheGridReferenceMarksTheCellInItsGroupOfFive) {
  struct Case {
    int32_t column, row;
    bool zone;
    const char* text;
  };
  const Case cases[] = {
      {12, 7, false, "    3   ,   B   "},
      {10, 6, false, "- - 3   ,  -B   "},
      {14, 9, false, "    3+ +,   B+ +"},
      {79, 49, false, "   16+ +,   J+ +"},
      {0, 0, true, "- - 1   ,- -A    (1,A)"},
      {79, 49, true, "   16+ +,   J+ + (8,F)"},
  };
  for (const Case& c : cases) {
    settings_[12] = c.zone ? 2 : 0;
    char text[32] = {};
    raster::AramutPozicioEcho(1, 5.0 * c.column + 0.4, 5.0 * (49 - c.row) + 0.4, text, nullptr, nullptr);
    EXPECT_STREQ(text, c.text) << c.column << "," << c.row;
  }
  char coordinates[16] = {};
  raster::AramutPozicioEcho(2, 57.9, 12.2, nullptr, coordinates, nullptr);
  EXPECT_STREQ(coordinates, "( 57, 12)");
}

TEST_F(RasterPointInput, TheCellDescriptionSaysWhatTheCellHolds) {
  EXPECT_EQ(Echo(30, 20), "+X1") << "an empty cell";
  settings_[8] = static_cast<uint8_t>(0xB0);  // counts as unset
  EXPECT_EQ(Echo(30, 20), " X1");
  settings_[8] = '+';

  Or(2, 10, 10, 2);
  EXPECT_EQ(Echo(11, 10), "+X1 (___)") << "a wire ends in the cell";

  Or(1, 12, 12, raster::kCellConnectionPoint);
  EXPECT_EQ(Echo(12, 12), "+X1 -" + std::string(raster::CircuitTextGet(raster::kTextJunction)) + " -") << "a junction";

  Or(1, 13, 12, raster::kCellConnectionPoint | (1u << 10));
  Set(3, 13, 12, (2u << 3) | (5u << 8));
  EXPECT_EQ(Echo(13, 12), "+X1/(-XT):105 ") << "a terminal on strip 1 with its offset";
  Set(5, 13, 12, 'A');
  Set(4, 13, 12, 3u << 7);
  EXPECT_EQ(Echo(13, 12), "+X1/(-XT):A[5   ]R1") << "a labelled terminal with a short-circuit link";

  Element(20, 20, 0, logical::kKindPageConnector);
  EXPECT_EQ(Echo(20, 20), "+X1" + std::string(raster::CircuitTextGet(raster::kTextModule16)) + "?\?/?\?) [0->0]")
      << "a connector without target";

  Element(25, 25, 17, 3, 0, 0x20000);
  EXPECT_EQ(Echo(25, 25), "+X1" + std::string(raster::CircuitTextGet(raster::kTextModule14)) + "17/3 " +
                              raster::CircuitTextGet(raster::kTextReference) + ")")
      << "the origin of a device part";
}

TEST_F(RasterPointInput, ARasterInputReplacesThePointInputSettingsUntilItsCommandEnds) {
  // Outside the electrical raster mode, where the end of the input takes its echo away.
  const int32_t keptRaster = TitleBlockHost()->GorgetoKerekZoom;
  TitleBlockHost()->GorgetoKerekZoom = 0;
  BaseState* state = TitleBlockHost()->BaseStateRecord;
  state->GridStepX = 2.5;
  state->GridStepY = 1.0;
  state->PolarDisplay = 1;
  state->OrthoOn = 1;
  state->OrthoAngle = 30;
  state->PointMod = 4;
  raster::StartRasterPointInput(nullptr, 0, nullptr, 0, 0);
  EXPECT_EQ(+state->GridStepX, 5.0);
  EXPECT_EQ(+state->GridStepY, 5.0);
  EXPECT_EQ(+state->PolarDisplay, 0);
  EXPECT_EQ(+state->OrthoOn, 0);
  EXPECT_EQ(+state->PointMod, 1);
  EXPECT_EQ(TitleBlockHost()->CoordinateTextProc, raster::AramutPozicioEcho);
  ASSERT_NE(TitleBlockHost()->CommandClearedHook, nullptr);
  TitleBlockHost()->CommandClearedHook();
  EXPECT_EQ(+state->GridStepX, 2.5);
  EXPECT_EQ(+state->GridStepY, 1.0);
  EXPECT_EQ(+state->PolarDisplay, 1);
  EXPECT_EQ(+state->OrthoOn, 1);
  EXPECT_EQ(+state->OrthoAngle, 30);
  EXPECT_EQ(+state->PointMod, 4);
  EXPECT_EQ(TitleBlockHost()->CoordinateTextProc, nullptr);
  EXPECT_EQ(TitleBlockHost()->CommandClearedHook, nullptr);
  TitleBlockHost()->GorgetoKerekZoom = keptRaster;
}

// In the electrical raster mode (the host's raster flag and bit 0 of its option word) the
// echo installed at module start outlives every raster input; otherwise its end clears it.
TEST_F(RasterPointInput, TheEndOfARasterInputKeepsTheEchoOnlyInTheElectricalRasterMode) {
  ApplDllVezMu* host = TitleBlockHost();
  const int32_t keptRaster = host->GorgetoKerekZoom, keptBits = host->MouseModeBits;
  struct Case {
    int32_t raster, bits;
    bool kept;
  };
  for (const Case& c : {Case{1, 1, true}, Case{1, 2, false}, Case{0, 1, false}, Case{3, 0x11, true}}) {
    host->GorgetoKerekZoom = c.raster;
    host->MouseModeBits = c.bits;
    EXPECT_EQ(raster::ElectricalRasterMode(*host), c.kept);
    host->CoordinateTextProc = raster::AramutPozicioEcho;
    raster::StartRasterPointInput(nullptr, 0, nullptr, 0, 0);
    ASSERT_NE(host->CommandClearedHook, nullptr);
    host->CommandClearedHook();
    EXPECT_EQ(host->CoordinateTextProc == raster::AramutPozicioEcho, c.kept) << c.raster << " " << c.bits;
    EXPECT_EQ(host->CommandClearedHook, nullptr);
  }
  host->GorgetoKerekZoom = keptRaster;
  host->MouseModeBits = keptBits;
  host->CoordinateTextProc = nullptr;
}

}  // namespace
