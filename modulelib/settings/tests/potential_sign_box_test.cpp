// The potential sign box over the sign record of a settings record of the test's: OK
// follows the difference from the opening copy, the values count only with a body, the
// limits of the edits and spins, the record written back only on OK, and the preview's
// sample drawn with the working record by the logical pages' sign drawing.
#include "../potential_sign_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "grafik_record.h"
#include "record_api.h"
#include "settings_fixture.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class PotentialSignBoxTest : public SettingsBoxTest {
 protected:
  PotentialSignRecord Sign() const {
    PotentialSignRecord r;
    std::memcpy(&r, reinterpret_cast<const uint8_t*>(record_.get()) + kPotentialSignOffset, sizeof r);
    return r;
  }
  void SignSet(const PotentialSignRecord& r) {
    std::memcpy(reinterpret_cast<uint8_t*>(record_.get()) + kPotentialSignOffset, &r, sizeof r);
  }
  INT_PTR Box(std::vector<BoxAction> actions) {
    return Run("SetPotencialSignBox", settings::PotentialSignBoxOpen, std::move(actions));
  }
  static bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
};

TEST_F(PotentialSignBoxTest, OkFollowsTheDifferenceFromTheOpeningCopy) {
  PotentialSignRecord r{};
  r.flags = settings::kSignFrame;
  r.fixedWidth = 10;
  r.fixedHeight = 4;
  SignSet(r);
  record_->changed = 255;
  bool atOpening = true, afterChange = false, afterReturn = true;
  EXPECT_EQ(Box({Look([&](HWND d) { atOpening = Enabled(d, IDOK); }), Click(32119),
                 Look([&](HWND d) { afterChange = Enabled(d, IDOK); }), Click(32119),
                 Look([&](HWND d) { afterReturn = Enabled(d, IDOK); }), Click(IDCANCEL)}),
            0);
  EXPECT_FALSE(atOpening);
  EXPECT_TRUE(afterChange);
  EXPECT_FALSE(afterReturn);
  EXPECT_EQ(+record_->changed, 255);
}

TEST_F(PotentialSignBoxTest, WithoutABodyTheSizesShowABlankAndTheirSpinsRest) {
  PotentialSignRecord r{};
  r.flags = settings::kSignRounded | settings::kSignFixedSize;
  r.radius = 1;
  r.fixedWidth = 10;
  SignSet(r);
  std::string radius, width, gap;
  bool spinsOff = false;
  EXPECT_EQ(Box({Look([&](HWND d) {
                   radius = ControlText(d, 32104);
                   width = ControlText(d, 32111);
                   gap = ControlText(d, 32107);
                   spinsOff = !Enabled(d, 32204) && !Enabled(d, 32211) && !Enabled(d, 32315);
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(radius, " ");
  EXPECT_EQ(width, " ");
  EXPECT_EQ(gap, "0.00 [mm]");
  EXPECT_TRUE(spinsOff);
}

TEST_F(PotentialSignBoxTest, TheEditsAndSpinsKeepTheirRangesAndOkWritesTheRecord) {
  PotentialSignRecord r{};
  r.flags = settings::kSignFrame | settings::kSignFixedSize;
  r.fixedWidth = 5.2;
  r.fixedHeight = 4;
  r.marginY = 0;
  SignSet(r);
  bool downRefused = false;
  std::string width;
  EXPECT_EQ(Box({Click(32311), Look([&](HWND) { downRefused = Beeped(); }), Type(32111, "60"), Leave(32111),
                 Look([&](HWND d) { width = ControlText(d, 32111); }), Click(IDOK)}),
            IDOK);
  EXPECT_TRUE(downRefused);
  EXPECT_EQ(width, "50.00 [mm]");
  EXPECT_EQ(+Sign().fixedWidth, 50.0);
  EXPECT_EQ(+record_->changed, 1);
  EXPECT_EQ(settings::PotentialSignValueHeld(-1.0, -1, 5), -1.0);
}

// OK pressed while the edit still holds a value beyond its range (Enter in the edit):
// the value goes into the record held at its end, with a beep.
TEST_F(PotentialSignBoxTest, OkHoldsAValueTypedBeyondItsRangeWithoutLeavingTheEdit) {
  PotentialSignRecord r{};
  r.flags = settings::kSignFrame | settings::kSignFixedSize;
  r.fixedWidth = 10;
  r.fixedHeight = 4;
  SignSet(r);
  EXPECT_EQ(Box({Type(32111, "60"), Type(32113, "0.2"), Click(IDOK)}), IDOK);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(+Sign().fixedWidth, 50.0);
  EXPECT_EQ(+Sign().fixedHeight, 1.0);
  EXPECT_EQ(+record_->changed, 1);
}

// The wire and the sign's anchor, alignment and angle follow the place and direction
// codes; the sign is marked when only the marked fill is on.
TEST(PotentialSignSampleSpot, FollowsThePlaceAndDirectionCodes) {
  struct Case {
    int16_t direction, place;
    int32_t flags;
    double wireX0, wireY0, x;
    int32_t alignment;
    double angle;
    bool marked;
  };
  const Case cases[] = {
      {0, 0, settings::kSignFrame, 7, 10, 7, 1, 90, false},               // automatic: left, turned
      {1, 2, settings::kSignFrame, -7, 10, -7, 2, 0, false},              // automatic, horizontal text, right
      {2, 1, settings::kSignMarkedFill, 7, 10, 7, 1, 90, true},           // marked fill alone: a marked sign
      {5, 2, settings::kSignFilled | settings::kSignMarkedFill, -7, 10, -7, 2, 0, false},  // beside, horizontal
      {6, 1, settings::kSignFrame, 7, 10, 7, 1, 90, false},               // beside, vertical
      {9, 8, settings::kSignFrame, -7, 0, 0, 4, 0, false},                // below the horizontal wire
      {10, 4, settings::kSignFrame, -7, 0, 0, 3, 90, false},              // above, vertical text
  };
  for (const Case& c : cases) {
    PotentialSignRecord r{};
    r.flags = c.flags;
    r.directionCode = c.direction;
    r.placeCode = c.place;
    const settings::PotentialSignSampleSpot spot = settings::PotentialSignSampleSpotOf(r);
    EXPECT_EQ(spot.wire[0], c.wireX0) << c.direction << "/" << c.place;
    EXPECT_EQ(spot.wire[1], c.wireY0) << c.direction << "/" << c.place;
    EXPECT_EQ(spot.x, c.x) << c.direction << "/" << c.place;
    EXPECT_EQ(spot.y, 0);
    EXPECT_EQ(spot.alignment, c.alignment) << c.direction << "/" << c.place;
    EXPECT_EQ(spot.angle, c.angle) << c.direction << "/" << c.place;
    EXPECT_EQ(spot.marked, c.marked) << c.direction << "/" << c.place;
  }
}

// One record of the paste buffer as the preview painted it.
struct PreviewRecord {
  int type = 0;
  std::vector<double> points;
  std::string text;
};
std::vector<std::vector<PreviewRecord>>& Paints() {
  static std::vector<std::vector<PreviewRecord>> paints;
  return paints;
}

// Every record of the paste buffer as the graphic base is about to paint it into the
// preview.
void PaintedRecordsRead() {
  std::vector<PreviewRecord> records;
  DrawingDataAdress(0);
  rewind_record();
  while (const uint8_t type = next_record(252, 1)) {
    if (type < REC_POLYLINE || type > REC_FILLED_ARC) continue;  // the buffer's own marks
    record_data_read(type);
    PreviewRecord record;
    record.type = type;
    if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE) {
      LineAttrib attrib;
      int32_t count = 0;
      double points[512];
      GetLine(&attrib, &count, points);
      record.points.assign(points, points + 2 * count);
    } else if (type == REC_TEXT) {
      TextAttrib attrib;
      int32_t count = 0;
      double position[2];
      char characters[256] = {};
      GetText(&attrib, &count, position, characters);
      record.text.assign(characters, static_cast<size_t>(count));
      record.points = {position[0], position[1]};
    }
    records.push_back(record);
  }
  Paints().push_back(records);
}

class PotentialSignPreviewTest : public PotentialSignBoxTest {
 protected:
  void SetUp() override {
    PotentialSignBoxTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    Paints().clear();
    prePaint_ = TitleBlockHost()->PreviewPrePaintHook;
    TitleBlockHost()->PreviewPrePaintHook = PaintedRecordsRead;
  }
  void TearDown() override {
    TitleBlockHost()->PreviewPrePaintHook = prePaint_;
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    PotentialSignBoxTest::TearDown();
  }
  static BoxAction Paint() {
    return Look([](HWND d) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_STATIC;
      item.CtlID = 1673;
      item.itemAction = ODA_DRAWENTIRE;
      item.hwndItem = GetDlgItem(d, 1673);
      SendMessageA(d, WM_DRAWITEM, 1673, reinterpret_cast<LPARAM>(&item));
    });
  }
  // The span of a polyline's points along one axis.
  static double Span(const PreviewRecord& r, int axis) {
    double low = 1e9, high = -1e9;
    for (size_t i = axis; i < r.points.size(); i += 2) {
      low = std::min(low, r.points[i]);
      high = std::max(high, r.points[i]);
    }
    return high - low;
  }
  static int Count(const std::vector<PreviewRecord>& records, int type) {
    int n = 0;
    for (const PreviewRecord& r : records) n += r.type == type;
    return n;
  }
  HostVoidHook prePaint_ = nullptr;
};

// The preview writes the short wire and the sign drawn with the working record: a width
// typed into the box and the rounded corners switched on show in the next paint's
// records. The paste buffer is emptied again and the open drawing stays untouched.
TEST_F(PotentialSignPreviewTest, TheSampleIsDrawnWithTheBoxsCurrentValues) {
  PotentialSignRecord r{};
  r.flags = settings::kSignFrame | settings::kSignFixedSize;
  r.fixedWidth = 10;
  r.fixedHeight = 4;
  r.gap = 1;
  r.radius = 1;
  r.directionCode = 5;  // beside the wire, horizontal text
  r.placeCode = 2;      // right
  SignSet(r);
  BaseState& state = *TitleBlockHost()->BaseStateRecord;
  const uint32_t slot31 = state.ColorsInUse[31];
  EXPECT_EQ(Box({Paint(), Type(32111, "20"), Paint(), Click(32103), Paint(), Click(IDCANCEL)}), 0);
  ASSERT_EQ(Paints().size(), 3u);
  const std::vector<PreviewRecord>& first = Paints()[0];
  ASSERT_EQ(first.size(), 3u);
  // The wire on the left, the text at the sign's centre right of it, the frame around.
  EXPECT_EQ(first[0].type, REC_POLYLINE);
  EXPECT_EQ(first[0].points, (std::vector<double>{-7, 10, -7, -10}));
  EXPECT_EQ(first[1].type, REC_TEXT);
  EXPECT_EQ(first[1].text, "A421");
  EXPECT_NEAR(first[1].points[0], -7 + 5 + 1, 1e-9);
  EXPECT_NEAR(first[1].points[1], 0, 1e-9);
  EXPECT_EQ(first[2].type, REC_POLYLINE);
  EXPECT_EQ(first[2].points.size(), 10u);
  EXPECT_NEAR(Span(first[2], 0), 10, 1e-9);
  EXPECT_NEAR(Span(first[2], 1), 4, 1e-9);
  const std::vector<PreviewRecord>& wider = Paints()[1];
  ASSERT_EQ(Count(wider, REC_POLYLINE), 2);
  EXPECT_NEAR(Span(wider.back(), 0), 20, 1e-9);
  EXPECT_NEAR(wider[1].points[0], -7 + 10 + 1, 1e-9);
  const std::vector<PreviewRecord>& rounded = Paints()[2];
  ASSERT_EQ(rounded.back().type, REC_POLYLINE);
  EXPECT_GT(rounded.back().points.size(), 10u);
  EXPECT_NEAR(Span(rounded.back(), 0), 20, 1e-9);
  EXPECT_EQ(state.ColorsInUse[31], slot31);
  // Nothing stays in the paste buffer, nothing went into the drawing.
  for (int which : {0, 1}) {
    DrawingDataAdress(which);
    rewind_record();
    int elements = 0;
    while (const uint8_t type = next_record(252, 1)) elements += type >= REC_POLYLINE && type <= REC_FILLED_ARC;
    EXPECT_EQ(elements, 0) << which;
  }
}

}  // namespace
