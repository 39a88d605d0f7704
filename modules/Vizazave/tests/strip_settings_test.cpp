// The terminal strip settings of a place: the connection-wire file gets room for the kept
// connection states of every place before the dialog opens, or the dialog stays shut; the
// strips' moved connections are shown, told apart from the settings and deleted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "fitting_dialog_fixture.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strip_settings.h"
#include "vizazave_frame.h"
#include "win32_automation.h"

namespace {

using namespace fitting_test;

class StripSettingsTest : public FittingDialogTest {
 protected:
  void SetUp() override {
    FittingDialogTest::SetUp();
    // A connection-wire file as a new field gets it: no level for the kept states.
    std::filesystem::remove(Linux("Mintaprojekt.All/MEZO__1/ConectPoint.Inf"));
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  void TearDown() override {
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", nullptr, nullptr);
    FittingDialogTest::TearDown();
  }
  static int KeptStateSlots() {
    int elements = -1;
    if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return -1;
    GetHiearcElems(kConnectionWiresUnit, 3, &elements);
    DataBaseUnitClose(kConnectionWiresUnit);
    return elements;
  }
};

TEST_F(StripSettingsTest, TheKeptStatesGetRoomBeforeTheDialogOrItStaysShut) {
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
    ++opened;
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  const int32_t writable = ProjectState().projectWritable;
  ProjectState().projectWritable = 0;
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
  EditStripSettingsDialog(owner);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(opened, 0) << "a read-only project cannot give the states room";
  EXPECT_LT(KeptStateSlots(), 255);
  ProjectState().projectWritable = 1;
  EditStripSettingsDialog(owner);
  ProjectState().projectWritable = writable;
  DestroyWindow(owner);
  EXPECT_EQ(opened, 1);
  EXPECT_GE(KeptStateSlots(), 255);
}

// A level record of the connection-wire table as the settings of strip 0 lay it out.
ConnectionWireSlot SlotOfTheSettings(const FieldSettingsRecord& r) {
  ConnectionWireSlot slot{};
  slot.sides = r.wireDefault[0][0];
  slot.end = r.wireDefault[1][0];
  slot.positions = r.wireDefault[2][0];
  slot.value3 = r.wireDefault[3][0];
  for (uint8_t o = 0; o < 4; ++o) slot.order[o] = o;
  return slot;
}

// Two terminals of strip 0 with their first level in use, and a wire table that follows
// the settings.
void TwoTerminalsFollowingTheSettings(const FieldSettingsRecord& r) {
  ConnectionPointTable& points = ConnectionPoints();
  std::memset(&points, 0, sizeof points);
  std::memcpy(points.version, "V10.0", 6);
  points.count = 2;
  for (int t = 0; t < 2; ++t) {
    points.entries[t].inUse = 1;
    for (ConnectionPointLevel& l : points.entries[t].sub) l.potential = -1;
    points.entries[t].sub[0].values9[0] = 1;
  }
  ConnectionWireTable& wires = ConnectionWires();
  std::memset(&wires, 0, sizeof wires);
  std::memcpy(wires.version, "V9.00", 6);
  wires.count = 2;
  for (int t = 0; t < 2; ++t)
    for (ConnectionWireSlot& slot : wires.entries[t].slot) slot = SlotOfTheSettings(r);
}

TEST(StripMovesDifferTest, AMovedTrackKindOrZoneOfALevelInUseDiffers) {
  FieldSettingsRecord r{};
  r.wireDefault[0][0] = 0x21;
  r.wireDefault[1][0] = 0x03;
  r.wireDefault[2][0] = 0x40;
  r.wireDefault[3][0] = 0x10;
  const struct {
    const char* name;
    void (*change)();
    bool differs;
  } cases[] = {
      {"the table follows the settings", [] {}, false},
      {"a plug-in bridge moved", [] { ConnectionWires().entries[1].slot[0].end = 0x04; }, true},
      {"a group bridge's kind switched", [] { ConnectionWires().entries[0].slot[0].value3 = 0x11; }, true},
      {"two text zones swapped", [] { std::swap(ConnectionWires().entries[0].slot[0].order[1],
                                                ConnectionWires().entries[0].slot[0].order[2]); }, true},
      {"a group bridge moved", [] { ConnectionWires().entries[0].slot[0].sides = 0x22; }, true},
      {"a code bridge moved", [] { ConnectionWires().entries[0].slot[0].positions = 0x41; }, true},
      {"a group bridge of a level whose terminal fixes its tracks",
       [] {
         ConnectionWires().entries[0].slot[0].sides = 0x22;
         ConnectionPoints().entries[0].sub[0].marker = 1;
       },
       false},
      {"a level not in use", [] { ConnectionWires().entries[0].slot[2].end = 0x04; }, false},
      {"a terminal not in use",
       [] {
         ConnectionWires().entries[1].slot[0].end = 0x04;
         ConnectionPoints().entries[1].inUse = 0;
       },
       false},
      {"an empty table", [] { ConnectionWires().count = 0; ConnectionWires().entries[0].slot[0].end = 4; }, false},
  };
  for (const auto& c : cases) {
    TwoTerminalsFollowingTheSettings(r);
    c.change();
    EXPECT_EQ(StripMovesDiffer(r, 0), c.differs) << c.name;
  }
  TwoTerminalsFollowingTheSettings(r);
  r.wireDefault[1][1] = 0x04;
  EXPECT_FALSE(StripMovesDiffer(r, 0)) << "another strip's settings";
  EXPECT_TRUE(StripMovesDiffer(r, 1)) << "the table against strip 1's settings";
}

class StripMovesTest : public StripSettingsTest {
 protected:
  void SetUp() override {
    StripSettingsTest::SetUp();
    writable_ = ProjectState().projectWritable;
    ProjectState().projectWritable = 1;
    LoadFieldSettingsRecord(1);
    const FieldSettingsRecord settings = CurrentFieldSettings();
    TwoTerminalsFollowingTheSettings(settings);
    ASSERT_EQ(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1), -1);
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    DataBaseUnitClose(kConnectionPointsUnit);
  }
  // Strip 1's wire table written with its first terminal's plug-in bridge moved or not.
  static void MovesWrite(bool moved) {
    TwoTerminalsFollowingTheSettings(CurrentFieldSettings());
    if (moved) ConnectionWires().entries[0].slot[0].end = static_cast<uint8_t>(ConnectionWires().entries[0].slot[0].end ^ 1);
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
    ASSERT_TRUE(WriteFieldConnectionWires(1, 1));
    DataBaseUnitClose(kConnectionWiresUnit);
  }
  static int StoredMoves() {
    if (OpenConnectionWireFile(kConnectionWiresUnit) != -1) return -1;
    ReadFieldConnectionWires(kConnectionWiresUnit, 1, 1, 0);
    DataBaseUnitClose(kConnectionWiresUnit);
    return ConnectionWires().count;
  }
  struct Seen {
    bool exist = false, differ = false, clearEnabled = false;
  };
  static Seen Run() {
    static Seen seen;
    seen = Seen{};
    AutomationAnswerDialog("VizazaveBeallitSorkapBox", [](HWND d, const char*, void*) {
      // The state area is shown as it is painted.
      UpdateWindow(d);
      seen.exist = IsDlgButtonChecked(d, 32201) == BST_CHECKED;
      seen.differ = IsDlgButtonChecked(d, 32301) == BST_CHECKED;
      seen.clearEnabled = IsWindowEnabled(GetDlgItem(d, 32101)) != FALSE;
      AutomationClick(d, kMovesKeptBox);
      AutomationClick(d, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    HWND owner = CreateWindowExA(0, "STATIC", "", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EditStripSettingsDialog(owner);
    DestroyWindow(owner);
    return seen;
  }
  void TearDown() override {
    ProjectState().projectWritable = writable_;
    StripSettingsTest::TearDown();
  }
  static constexpr int kMovesKeptBox = 1308;
  int32_t writable_ = 0;
};

TEST_F(StripMovesTest, TheStripsMovesAreShownAndToldApartFromTheSettings) {
  MovesWrite(false);
  Seen seen = Run();
  EXPECT_TRUE(seen.exist);
  EXPECT_FALSE(seen.differ) << "a table that follows the settings";
  EXPECT_TRUE(seen.clearEnabled);
  MovesWrite(true);
  seen = Run();
  EXPECT_TRUE(seen.exist);
  EXPECT_TRUE(seen.differ) << "a moved plug-in bridge";
  EXPECT_EQ(StoredMoves(), 2) << "showing them changes nothing";
}

TEST_F(StripMovesTest, TheMovesKeptSwitchIsWrittenAtOk) {
  MovesWrite(true);
  ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  SetConnectionWiresValid(1, 0);
  DataBaseUnitClose(kConnectionWiresUnit);
  Run();
  ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  EXPECT_EQ(ConnectionWiresValid(1), 1) << "1308 was ticked and OK pressed";
  DataBaseUnitClose(kConnectionWiresUnit);
}

}  // namespace
