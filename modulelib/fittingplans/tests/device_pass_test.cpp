// The device pass of a place drawn from its placed-apparatus file onto the place's
// fitting pages: the blocks in their bands and pages (page 1 has one band), the
// new-page request, a place without devices, the block frame's records, and the
// picture of the first page.
#include <cmath>

#include <gtest/gtest.h>

#include "../../plans/tests/page_picture.h"
#include "../drawing/device_blocks.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "fitting_fixture.h"
#include "plans/error_log.h"
#include "plans/page_progress.h"
#include "text_measure.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

class DevicePassTest : public FittingFieldTest {
 protected:
  void Run() {
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateDevices;
    fittingplans::DrawFittingDevices();
  }
};

// Widths: terminals + 2. Page 1 has band 0 only, so the third block (32 columns after
// 6 + 42 + 1 used) begins page 2; the fourth asks for a page of its own; the device on a
// rail belongs to the strip drawing.
TEST_F(DevicePassTest, BlocksFillTheBandsAndPagesInTableOrder) {
  PlaceAparatFileWrite({{1 + 4, "A1", 3, -1, 0, "Tápegység", "24 V\t5 A\t?"},
                        {2 + 4, "A2", 40},
                        {3 + 4, "A3", 30},
                        {4 + 4, "K1", 2, 5},
                        {5 + 4, "A4", 4, -1, 1}});
  Run();
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);
  const auto page1 = Designations(1);
  ASSERT_EQ(page1.size(), 2u);
  EXPECT_EQ(page1[0].first, "-A1");
  EXPECT_DOUBLE_EQ(page1[0].second, 2.0);
  EXPECT_EQ(page1[1].first, "-A2");
  EXPECT_DOUBLE_EQ(page1[1].second, 5 * 6 + 2.0) << "one free column after the block of width 5";
  const auto page2 = Designations(2);
  ASSERT_EQ(page2.size(), 1u);
  EXPECT_EQ(page2[0].first, "-A3");
  EXPECT_DOUBLE_EQ(page2[0].second, 2.0);
  const auto page3 = Designations(3);
  ASSERT_EQ(page3.size(), 1u);
  EXPECT_EQ(page3[0].first, "-A4") << "the new-page request starts a page of its own";
  for (const auto& p : {page1, page2, page3})
    for (const auto& d : p) EXPECT_NE(d.first, "-K1") << "a device on a rail is not drawn here";
}

// The header texts stand at 90 degrees in the header columns; "?" parts are left out.
TEST_F(DevicePassTest, TheFrameCarriesTheHeaderTextsAndTheTitleNamesTheDevices) {
  PlaceAparatFileWrite({{1 + 4, "A1", 3, -1, 0, "Tápegység", "24 V\t?rejtett\t5 A"}});
  Run();
  CurrentPageSet(1);
  std::vector<std::string> texts;
  for (const page_jobs::TextSeen& t : Texts()) texts.push_back(cp1250::ToUtf8(t.text));
  for (const char* text : {"-A1", "Tápegység", "24 V", "5 A"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "?rejtett"), texts.end());
  EXPECT_NE(TitleList().find("-A1"), std::string::npos) << TitleList();
}

TEST_F(DevicePassTest, APlaceWithoutDevicesOffRailsGetsOneEmptyPage) {
  PlaceAparatFileWrite({{4 + 4, "K1", 2, 5}});
  Run();
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_TRUE(Designations(1).empty());
}

// A missing placed-apparatus file is the open routine's message in the error list.
// The pass's end is taken on this stop too: the place's chaining data are let go.
TEST_F(DevicePassTest, AMissingWorkFileEndsThePassWithItsMessage) {
  ErrorLog().errorCount = 0;
  Run();
  EXPECT_EQ(ErrorLog().errorCount, 1);
  EXPECT_EQ(CurrentFieldState().pageNumber, 0) << "no page is begun";
  EXPECT_EQ(fittingplans::FittingGeneration().chainingCurrent, 0);
}

// The placement rules one block at a time (band, column before; width; result).
TEST_F(DevicePassTest, BlockPlacementRules) {
  struct Case {
    const char* what;
    int32_t page, band, column, request, width, labelled;
    int32_t result, bandAfter, columnAfter, pageAfter;
  };
  const Case cases[] = {
      {"the first block loads page 1", 0, -1, -1, 0, 10, 0, -1, 0, 0, 1},
      {"fits in the band", 1, 0, 20, 0, 10, 0, -1, 0, 20, 1},
      {"page 1 has one band", 1, 0, 75, 0, 10, 0, 2, 0, 0, 2},
      {"page 2 goes on in band 1", 2, 0, 75, 0, 10, 0, -1, 1, 0, 2},
      {"band 1 full: a new page", 2, 1, 75, 0, 10, 0, 2, 0, 0, 3},
      {"the new-page request", 2, 0, 0, 1, 10, 0, 2, 0, 0, 3},
      {"a labelled block never goes to band 1", 2, 0, 75, 0, 10, 1, 2, 0, 0, 3},
  };
  for (const Case& c : cases) {
    CurrentFieldState().pageNumber = static_cast<int16_t>(c.page);
    if (c.page > 0) PageLoadWithProgress(c.page);
    int32_t band = c.band, column = c.column, request = c.request, title = 0;
    EXPECT_EQ(fittingplans::PlaceDeviceBlock(band, column, request, c.width, title, c.labelled), c.result) << c.what;
    EXPECT_EQ(band, c.bandAfter) << c.what;
    EXPECT_EQ(column, c.columnAfter) << c.what;
    EXPECT_EQ(CurrentFieldState().pageNumber, c.pageAfter) << c.what;
  }
}

// Continuation arrows: none below 7 columns; direction 0 at the right end.
TEST_F(DevicePassTest, ContinuationArrowsAreFilledPolygonsOfWideBlocks) {
  PageLoadWithProgress(1);
  auto filled = []() {
    int n = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1))
      if (type == REC_FILLED_POLYLINE) ++n;
    return n;
  };
  fittingplans::DrawBlockContinuationArrow(0, 0, 0, 6);
  EXPECT_EQ(filled(), 0);
  fittingplans::DrawBlockContinuationArrow(0, 0, 0, 7);
  fittingplans::DrawBlockContinuationArrow(180, 0, 0, 7);
  EXPECT_EQ(filled(), 2);
}

// A page with the project frame lays its bands within the drawing limits beside the
// frame's margin (the title-block area's following-pages x); without the frame the plan
// page's fixed layout stands. The band height follows the GOST option.
TEST_F(DevicePassTest, TheBandsLieWithinTheDrawingLimitsBesideTheProjectFrame) {
  ApplDllVezMu& host = *TitleBlockHost();
  StampAreaRecord& stamp = *host.StampArea;
  BaseState& base = *host.BaseStateRecord;
  const StampAreaRecord keptStamp = stamp;
  const int32_t keptOptions = host.SystemOptionBits;
  double keptLimits[4];
  std::memcpy(keptLimits, base.DrawingExtent, sizeof keptLimits);
  const struct {
    const char* what;
    int32_t flags, options;
    double followX;
    double limits[4];
    double x0, y0;
    int32_t columns;
  } cases[] = {
      {"no frame", 0, 0, 20, {0, 0, 420, 297}, 0, 35, 79},
      {"a framed A3 page", 1, 0, 20, {0, 0, 420, 297}, 30, 72, 76},
      {"a framed page off the origin", 1, 0, 25, {-10, -20, 584, 400}, 25, 175, 109},
      {"framed under GOST", 1, 0x10000, 20, {0, 0, 420, 297}, 30, 82, 76},
  };
  PlaceAparatFileWrite({{1 + 4, "A1", 3}});
  for (const auto& c : cases) {
    stamp = StampAreaRecord{c.flags, 99, 55, c.followX, 15};
    host.SystemOptionBits = c.options;
    std::memcpy(base.DrawingExtent, c.limits, sizeof c.limits);
    CurrentFieldState().pageNumber = 0;
    fittingplans::FittingPlacementState() = fittingplans::FittingPlacement{};
    Run();
    const fittingplans::FittingPageGeometry& g = fittingplans::FittingGeometry();
    EXPECT_DOUBLE_EQ(g.x0, c.x0) << c.what;
    EXPECT_DOUBLE_EQ(g.y0, c.y0) << c.what;
    EXPECT_EQ(g.columns, c.columns) << c.what;
    const auto page1 = Designations(1);
    ASSERT_EQ(page1.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(page1[0].second, c.x0 + 2) << c.what << ": the block's left edge";
  }
  stamp = keptStamp;
  host.SystemOptionBits = keptOptions;
  std::memcpy(base.DrawingExtent, keptLimits, sizeof keptLimits);
}

// A block takes the 19 columns of the cable area when any of its terminals has a cable
// core, the last one too: the device's whole terminal point table is read. Each block is
// followed by one free column; the next device's designation shows where it ended.
TEST_F(DevicePassTest, ACableCoreOnAnyTerminalGivesTheBlockItsCableArea) {
  Device first{2 + 4, "A2", 3}, last{3 + 4, "A3", 3};
  first.cabledTerminal = 1;
  last.cabledTerminal = 3;
  PlaceAparatFileWrite({{1 + 4, "A1", 3}, first, last, {4 + 4, "A4", 3}});
  Run();
  const auto page1 = Designations(1);
  ASSERT_EQ(page1.size(), 4u);
  const double plain = 3 + 2 + 1, cabled = plain + 19;
  EXPECT_DOUBLE_EQ(page1[1].second, 2 + 5 * plain) << "no cable core";
  EXPECT_DOUBLE_EQ(page1[2].second, 2 + 5 * (plain + cabled)) << "a core on the first terminal";
  EXPECT_DOUBLE_EQ(page1[3].second, 2 + 5 * (plain + 2 * cabled)) << "a core on the last terminal";
}

// The label column is decided by the terminals' label column texts (not their function
// texts, "?" when none) and the symbol points' ones, and is as wide as the widest of them
// in the label column's text attributes, plus 4.
TEST_F(DevicePassTest, TheLabelColumnFollowsTheLabelColumnTexts) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  const int32_t labelColumnOn = 1;
  std::memcpy(settings + 15295, &labelColumnOn, sizeof labelColumnOn);
  TextAttrib label{};
  label.color = 7;
  label.paperSize = 1;
  label.width = 3.0;
  label.height = 3.5;
  std::memcpy(settings + 15243, &label, sizeof label);
  const struct {
    const char* what;
    int terminal;  // 0-based terminal with a label column text, -1 none
    int point;     // point of symbol record 0 with one, -1 none
    const char* text;
    int32_t mode;
  } cases[] = {
      {"function texts only", -1, -1, "", 0},
      {"a terminal's label column text", 2, -1, "Tápellátás 24 V", 1},
      {"a symbol point's label column text", -1, 1, "Vész-ki", 1},
  };
  for (const auto& c : cases) {
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.symbols, 0, sizeof a.symbols);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    a.record.symbolCount = 1;
    a.record.terminalCount = 3;
    a.symbols.symbol[0].terminalTextCount = 2;
    for (int t = 0; t < 3; ++t) Put(a.terminals.point[t].label, sizeof a.terminals.point[t].label, "?");
    if (c.terminal >= 0) Put(a.terminals.point[c.terminal].secondLabel, sizeof a.terminals.point[0].secondLabel, c.text);
    if (c.point >= 0) Put(a.symbols.symbol[0].terminalLabel[c.point], sizeof a.symbols.symbol[0].terminalLabel[0], c.text);
    EXPECT_EQ(fittingplans::HasLabelTexts(0, 1, 0, 3), c.mode) << c.what;
    int32_t width = -1;
    fittingplans::LabelColumnWidth(0, 1, 0, 3, width);
    const std::string text = cp1250::FromUtf8(c.text);
    const int32_t expected =
        c.mode ? static_cast<int32_t>(std::trunc(TxtBefHosszUserKiszamol(&label, text.c_str(), static_cast<int32_t>(text.size())) + 0.5)) + 5
               : 0;
    EXPECT_EQ(width, expected) << c.what;
  }
}

TEST_F(DevicePassTest, PictureOfAFittingPlanPage) {
  PlaceAparatFileWrite({{1 + 4, "A1", 3, -1, 0, "Tápegység", "24 V\t5 A\t?"}, {2 + 4, "A2", 12, -1, 0, "Relé", "230 V"}});
  Run();
  CurrentPageSet(1);
  PagePictureExpect("fitting_plan_page.png");
}

}  // namespace
