// The section pages of the channel attribute dialog through command 13857: a chosen tab
// makes the edit standard its kind, typed values are clamped, the partition and section
// heights follow each other, the compartments of a walled channel are fitted into its
// width; and the tiles of the schematic section, drawn and hit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "channels/channel_section_pages.h"
#include "base/channel_standard.h"
#include "cablerun_commands.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "base/analysis_settings.h"
#include "stores/field_database.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(CompartmentFitting, CompartmentsStayWithinTheChannelWidth) {
  const struct {
    int32_t n;
    double thickness, values[3];
    double wantThickness, wantValues[3], wantRest;
  } cases[] = {
      // Value 1 leaves too little: the partition thins to 1, then value 1 gives way.
      {2, 30, {390, 0, 0}, 1, {374, 0, 0}, 25},
      {2, 30, {10, 0, 0}, 30, {25, 0, 0}, 345},
      {3, 20, {10, 100, 0}, 20, {16.7, 100, 0}, 400 - 116.7 - 40},
      {4, 20, {5, 12, 100}, 20, {12.5, 12.5, 100}, 400 - 125 - 60},
  };
  for (const auto& c : cases) {
    ChannelStandard s = ChannelStandardDefault();
    s.leftHalfWidth = s.rightHalfWidth = 200;
    s.partitionThickness = c.thickness;
    std::memcpy(s.value, c.values, sizeof s.value);
    const CompartmentFitResult r = CompartmentsFit(s, c.n);
    EXPECT_DOUBLE_EQ(s.partitionThickness, c.wantThickness) << c.n << " " << c.values[0];
    for (int k = 0; k < c.n - 1; ++k) EXPECT_NEAR(s.value[k], c.wantValues[k], 1e-9) << c.n << " " << k;
    EXPECT_NEAR(r.rest, c.wantRest, 1e-9) << c.n << " " << c.values[0];
  }
  // Three compartments squeezed: the last value gives way first, as far as the last
  // compartment needs, and the first keeps its width.
  ChannelStandard s = ChannelStandardDefault();
  s.leftHalfWidth = s.rightHalfWidth = 100;
  s.partitionThickness = 1;
  s.value[0] = 100, s.value[1] = 150;
  const CompartmentFitResult r = CompartmentsFit(s, 3);
  EXPECT_DOUBLE_EQ(s.value[0], 100);
  EXPECT_NEAR(s.value[1], 81.3, 1e-9);
  EXPECT_NEAR(r.rest, 16.7, 1e-9);
}

TEST(SectionTiles, EdgesByKindAndTheHitBandsAlongThem) {
  EXPECT_EQ(SectionTileEdges(0, 2051), 9);
  EXPECT_EQ(SectionTileEdges(0, 2053), 1);
  EXPECT_EQ(SectionTileEdges(1, 2052), 6);
  EXPECT_EQ(SectionTileEdges(8, 2072), 12);  // a lower tray's bottom-right corner
  EXPECT_EQ(SectionTileEdges(2, 2056), 15);
  EXPECT_EQ(SectionTileEdges(4, 2056), 0);
  // A wall tile 10 x 40 with its top, left and right edges (11); width index 3 gives a
  // band of 3 / 2 + 1 = 2 pixels.
  const RECT tile{0, 0, 10, 40};
  const struct {
    POINT at;
    bool edge;
  } hits[] = {{{5, 0}, true}, {{5, 2}, true}, {{5, 3}, false}, {{0, 20}, true}, {{2, 20}, true},
              {{3, 20}, false}, {{9, 20}, true}, {{7, 20}, true}, {{6, 20}, false}, {{5, 39}, false}};
  for (const auto& h : hits)
    EXPECT_EQ(SectionTileEdgeAt(tile, h.at, 3, 11), h.edge) << h.at.x << "," << h.at.y;
}

class SectionPagesTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptPlanning_ = ChannelPlanningSettingsRecord();
    keptProject_ = FieldProject();
    ChannelPlaningDefaults(ChannelPlanningSettingsRecord());
    ChannelStandardsReset();
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Sections");
    std::filesystem::create_directories(drive_.Linux("Data/Sections.All"));
  }
  void TearDown() override {
    AutomationReset();
    ChannelPlanningSettingsRecord() = keptPlanning_;
    FieldProject() = keptProject_;
    ChannelStandardsReset();
    DrawingTest::TearDown();
  }
  // Command 13857 with `act` on the open dialog, which ends with OK.
  void Run(int (*act)(HWND, const char*, void*), void* context) {
    AutomationAnswerDialog("KabelChanelAttribBox", act, context);
    const ModuleCommand* command = CableCommandOf(13857);
    ASSERT_NE(command, nullptr);
    command->feature(nullptr, 13857, 0);
    ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelChanelAttribBox", 0), 0);
  }
  ChanelPlanningSettings keptPlanning_;
  FieldProjectState keptProject_;
};

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

// Typed into a field, then the focus moved on as the user's Tab key does.
void Typed(HWND dialog, int id, const char* text) {
  SetFocus(AutomationControl(dialog, id));
  AutomationSetText(dialog, id, text);
  SetFocus(AutomationControl(dialog, 9004 == id ? 9001 : 9004));
}

TEST_F(SectionPagesTest, ATabMakesTheEditStandardItsKindAndKeepsTheOtherFields) {
  ChannelStandard c2 = ChannelStandardDefault();
  c2.kind = 2;
  c2.extraCompartments = 1;
  ChannelStandards().current = c2;
  struct Seen {
    std::string caption, halfWidth;
    bool pageOpen = false;
  } seen;
  Run([](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->pageOpen = AutomationControl(dialog, 2056) != nullptr;  // C2's partition tile
    AutomationSelect(dialog, 1633, 6);                          // T3
    s->caption = Text(dialog, 1656);
    s->halfWidth = Text(dialog, 9001);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_TRUE(seen.pageOpen) << "the page of the standard's kind opens with the dialog";
  EXPECT_FALSE(seen.caption.empty());
  EXPECT_EQ(seen.halfWidth, "200[mm]");
  ChannelStandard expected = c2;
  expected.kind = 8;
  expected.extraCompartments = 2;
  EXPECT_TRUE(ChannelStandardEqual(ChannelStandards().current, expected));
}

TEST_F(SectionPagesTest, TypedValuesAreClampedAndTheHeightsFollowEachOther) {
  ChannelStandard c2 = ChannelStandardDefault();
  c2.kind = 2;
  c2.extraCompartments = 1;
  ChannelStandards().current = c2;
  struct Seen {
    std::string wide, narrow, height, partition;
    int beeps = 0;
  } seen;
  Run([](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    const int before = AutomationLogCount();
    Typed(dialog, 9001, "2000");
    s->wide = Text(dialog, 9001);
    Typed(dialog, 9004, "10");
    s->narrow = Text(dialog, 9004);
    for (int k = before; k < AutomationLogCount(); ++k) {
      AutomationEvent e{};
      if (AutomationLogGet(k, &e) && e.kind == AUTOMATION_BEEP) ++s->beeps;
    }
    Typed(dialog, 32113, "700");  // the partition above the section: the section follows
    s->height = Text(dialog, 32110);
    Typed(dialog, 32110, "250");  // the section below the partition: the partition follows
    s->partition = Text(dialog, 32113);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.wide, "1000[mm]");
  EXPECT_EQ(seen.narrow, "25[mm]");
  EXPECT_EQ(seen.beeps, 2);
  EXPECT_EQ(seen.height, "700.0");
  EXPECT_EQ(seen.partition, "250.0");
  const ChannelStandard& s = ChannelStandards().current;
  EXPECT_EQ(s.leftHalfWidth, 1000);
  EXPECT_EQ(s.rightHalfWidth, 25);
  EXPECT_DOUBLE_EQ(s.sectionHeight, 250);
  EXPECT_DOUBLE_EQ(s.partitionHeight, 250);
}

TEST_F(SectionPagesTest, AWideFirstCompartmentIsFittedAndTheLastOneShown) {
  ChannelStandard c2 = ChannelStandardDefault();
  c2.kind = 2;
  c2.extraCompartments = 1;
  c2.partitionThickness = 30;
  ChannelStandards().current = c2;
  struct Seen {
    std::string value, thickness, rest;
  } seen;
  Run([](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    Typed(dialog, 32115, "390");
    s->value = Text(dialog, 32115);
    s->thickness = Text(dialog, 32114);
    s->rest = Text(dialog, 32118);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(seen.value, "374.0");
  EXPECT_EQ(seen.thickness, "1.0");
  EXPECT_EQ(seen.rest, "25.0");
  EXPECT_DOUBLE_EQ(ChannelStandards().current.value[0], 374);
}

// A stored standard whose first compartment is wider than its channel allows: choosing
// it opens its page, which fits the compartments while it is made, yet the standard the
// dialog keeps is the stored one, values and all.
TEST_F(SectionPagesTest, ChoosingAStoredStandardKeepsItsValuesThoughItsPageFitsThem) {
  ChannelStandard stored = ChannelStandardDefault();
  stored.kind = 2;
  stored.extraCompartments = 1;
  stored.partitionThickness = 30;
  stored.value[0] = 390;
  ChannelStandardState& state = ChannelStandards();
  state.current = ChannelStandardDefault();  // C1: another page is open at first
  state.list = ChannelStandardList{};
  ASSERT_EQ(ChannelStandardListInsert(state.list, 0, stored), 1);
  state.list.selected = -1;
  struct Seen {
    bool pageOpen = false;
  } seen;
  Run([](HWND dialog, const char*, void* context) {
    AutomationSelect(dialog, 1651, 0);
    static_cast<Seen*>(context)->pageOpen = AutomationControl(dialog, 2056) != nullptr;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_TRUE(seen.pageOpen) << "the stored standard's C2 page is shown";
  EXPECT_DOUBLE_EQ(ChannelStandards().current.value[0], 390);
  EXPECT_DOUBLE_EQ(ChannelStandards().current.partitionThickness, 30);
  EXPECT_TRUE(ChannelStandardEqual(ChannelStandards().current, stored));
}

// A tile painted into a bitmap: a fill of pattern kind with a number past the base's
// patterns leaves the plain background without edges; a solid fill shows its edges.
TEST_F(SectionPagesTest, ATilePastTheBasePatternsShowsOnlyTheBackground) {
  const ApplDllVezMu* host = ModuleGlobalsRecord().host;
  ASSERT_NE(host, nullptr);
  const COLORREF background = host->BaseStateRecord->BackgroundColor;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 24, 24);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const struct {
    uint8_t fillKind;
    int32_t pattern;
    bool onlyBackground;
  } cases[] = {{2, 112, true}, {2, 150, true}, {0, 0, false}};
  for (const auto& c : cases) {
    ChannelStandard s = ChannelStandardDefault();
    s.sectionFillBits = 0x01;
    s.sectionFill.kind = c.fillKind;
    s.sectionFill.pattern = c.pattern;
    s.sectionFill.color = 1;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 2051;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 20, 20};
    SectionTileDraw(&item, s);
    bool plain = true;
    for (int y = 0; y < 21 && plain; ++y)
      for (int x = 0; x < 21 && plain; ++x) plain = GetPixel(dc, x, y) == background;
    EXPECT_EQ(plain, c.onlyBackground) << int(c.fillKind) << " " << c.pattern;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
