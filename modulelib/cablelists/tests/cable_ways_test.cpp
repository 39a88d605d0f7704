// The channel reports of a plan read back into the ways tables, the parts report
// rewritten from the assignments, and the rules that tie cable rows to place pairs, on
// the reports that fixtures/make_channel_reports.py writes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_ways.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;
using namespace cablelists::cableways;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Fixture(const char* name) { return FileText(std::string(TARVO_TEST_FIXTURES) + "/" + name); }

void Put(char* slot, size_t size, const char* text) { std::snprintf(slot, size, "%s", text); }

// A cable row between two places (no device terminal at either end: the place
// designation and the end designation both name the place), with its path index.
void AddCable(const char* fieldA, const char* placeA, const char* fieldB, const char* placeB, uint8_t path,
              int16_t serial) {
  ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  ASSERT_NE(r, nullptr);
  r->origin = 1;
  r->serial = serial;
  Put(r->fieldText, sizeof r->fieldText, "=F1");
  Put(r->endA.fieldText, sizeof r->endA.fieldText, fieldA);
  Put(r->endA.placeText, sizeof r->endA.placeText, placeA);
  Put(r->endA.endText, sizeof r->endA.endText, placeA);
  Put(r->endB.fieldText, sizeof r->endB.fieldText, fieldB);
  Put(r->endB.placeText, sizeof r->endB.placeText, placeB);
  Put(r->endB.endText, sizeof r->endB.endText, placeB);
  r->endA.deviceValue1 = r->endB.deviceValue1 = -1;
  r->pathIndex = path;
}

class CableWaysTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::memset(&host_, 0, sizeof host_);
    std::memset(&settings_, 0, sizeof settings_);
    std::memset(&ell_, 0, sizeof ell_);
    ell_.KeepRunning = 1;
    host_.DrawingSettingsRecord = &settings_;
    host_.EditAllowed = 1;
    ModuleGlobalsRecord().host = &host_;
    ModuleGlobalsRecord().ell = &ell_;
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Ways");
    FieldUnit().currentField = 1;
    CurrentFieldState().subNumber = 3;
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    CableWaysClear();
  }
  void TearDown() override {
    CableWaysClear();
    cablelists::CableListMemoryFree();
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // The Linux path of one of the plan's files, its folder made.
  std::string PlanLinux(const char* name, const char* extension) {
    std::string windows = PlanFilePath(name, extension);
    std::string relative = windows.substr(3);
    for (char& c : relative)
      if (c == '\\') c = '/';
    const std::string linux = drive_.Linux(relative);
    fs::create_directories(fs::path(linux).parent_path());
    return linux;
  }
  void Plant(const char* fixture, const char* name, const char* extension) {
    std::ofstream(PlanLinux(name, extension), std::ios::binary) << Fixture(fixture);
  }
  // The five cables the generator's rewrite lists.
  void GeneratorCables() {
    AddCable("=F1", "+A1", "=F1", "+B2", 0, 1);
    AddCable("=F1", "+B2", "=F1", "+A1", 1, 2);
    AddCable("=F1", "+A1", "=F1", "+B2", 0, 3);
    AddCable("=F2", "+D4", "=F1ABCDEFGHIJKLMN", "+C3", 0, 4);
    AddCable("=F9", "+Z1", "=F9", "+Z2", 0, 5);
  }
  ApplDllVezMu host_;
  DrawingSettings settings_;
  Ell ell_;
};

TEST_F(CableWaysTest, ThePlacesReportGivesEveryClosedPairWithItsRoutesInMetres) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  std::memcpy(settings_.UnitText, "mm", 2);
  ReadChannelPlacesReport();
  const CableWaysData& w = CableWays();
  // The third pair has no "End Way" before the end of the file.
  ASSERT_EQ(w.pairEnds.size(), 2u);
  ASSERT_EQ(w.pairs.size(), 2u);
  const PairEndsRow& first = w.pairEnds[0];
  EXPECT_STREQ(first.fieldA, "=F1");
  EXPECT_STREQ(first.placeA, "+A1");
  EXPECT_EQ(std::string(first.descriptionA), std::string("Szekrény, bal"_cp));
  EXPECT_STREQ(first.descriptionB, "");
  EXPECT_EQ(first.codeA, 0);
  EXPECT_EQ(first.codeB, 1);
  EXPECT_EQ(first.placeIndexA, 0);
  EXPECT_EQ(first.placeIndexB, 1);
  ASSERT_EQ(w.pairs[0].paths.size(), 2u);
  EXPECT_DOUBLE_EQ(w.pairs[0].paths[0].Length, 12.5);
  EXPECT_DOUBLE_EQ(w.pairs[0].paths[1].DirectionChange, 180);
  EXPECT_EQ(w.pairs[0].paths[1].SegmentRows, (std::vector<int32_t>{0, 3, 4, 2}));
  // A field name of 21 characters keeps 17 and its zero; a pair without routes has none.
  EXPECT_STREQ(w.pairEnds[1].fieldA, "=F1ABCDEFGHIJKLMN");
  EXPECT_EQ(w.pairEnds[1].placeIndexB, 3);
  EXPECT_TRUE(w.pairs[1].paths.empty());

  const struct {
    const char* unit;
    double metres;
  } units[] = {{"mm", 12.5}, {"cm", 125}, {"m ", 12500}, {"", 12500}};
  for (const auto& u : units) {
    CableWaysClear();
    ReadChannelPlacesReportPath(PlanFilePath("PlaceList", "Chn").c_str(), u.unit);
    ASSERT_EQ(CableWays().pairs.size(), 2u) << u.unit;
    EXPECT_DOUBLE_EQ(CableWays().pairs[0].paths[0].Length, u.metres) << u.unit;
  }
}

TEST_F(CableWaysTest, ThePartsReportGivesEverySegmentWithItsPlaceAndCoordinates) {
  Plant("channel_parts.Chn", "ChanelList", "Chn");
  ReadChannelPartsReport();
  const std::vector<ChanelSegment>& s = CableWays().segments;
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].Owner, 1);
  EXPECT_EQ(s[0].Kind, 0x12);
  EXPECT_EQ(s[2].PlaceIndex, 1);
  EXPECT_DOUBLE_EQ(s[1].End[1], 2000);
  EXPECT_DOUBLE_EQ(s[4].End[2], 1200.5);
  EXPECT_EQ(s[3].Owner, 2);
}

TEST_F(CableWaysTest, MissingOrForeignReportsLeaveTheTablesEmpty) {
  ReadChannelPlacesReport();
  ReadChannelPartsReport();
  EXPECT_TRUE(CableWays().pairEnds.empty());
  EXPECT_TRUE(CableWays().segments.empty());
  // Each report under the other's name: the headers differ.
  Plant("channel_parts.Chn", "PlaceList", "Chn");
  Plant("channel_places.Chn", "ChanelList", "Chn");
  ReadChannelPlacesReport();
  ReadChannelPartsReport();
  EXPECT_TRUE(CableWays().pairEnds.empty());
  EXPECT_TRUE(CableWays().segments.empty());
  // The rewrite keeps a report that is not a parts report as it was.
  const std::string before = FileText(PlanLinux("ChanelList", "Chn"));
  RewriteChannelPartsReport();
  EXPECT_EQ(FileText(PlanLinux("ChanelList", "Chn")), before);
}

TEST_F(CableWaysTest, TheRewriteListsUnderEachSegmentTheCablesNowOnItsPaths) {
  Plant("channel_parts.Chn", "ChanelList", "Chn");
  Plant("channel_places.Chn", "PlaceList", "Chn");
  GeneratorCables();
  ReadChannelPlacesReport();
  ReadChannelPartsReport();
  RewriteChannelPartsReport();
  EXPECT_EQ(FileText(PlanLinux("ChanelList", "Chn")), Fixture("channel_parts_rewritten.Chn"));
  EXPECT_FALSE(fs::exists(PlanLinux("ChanelList", "Cxx")));
  // The rewritten report reads back as it was read.
  CableWaysClear();
  ReadChannelPartsReport();
  EXPECT_EQ(CableWays().segments.size(), 5u);

  // Without place pairs every segment keeps an empty cable list.
  CableWaysClear();
  Plant("channel_parts.Chn", "ChanelList", "Chn");
  RewriteChannelPartsReport();
  EXPECT_EQ(FileText(PlanLinux("ChanelList", "Chn")), Fixture("channel_parts_no_pairs.Chn"));
}

TEST_F(CableWaysTest, ARewriteThatCannotBeWrittenKeepsTheOldReportAndIsTold) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  GeneratorCables();
  ReadChannelPlacesReport();
  const std::string path = PlanLinux("ChanelList", "Chn");
  ExpectWriteFaultsKeepTheOldFile(
      path, fs::path(path).filename().c_str(), 100, [] { RewriteChannelPartsReport(); }, Fixture("channel_parts.Chn"));
}

// The pair's places are matched as the laying analysis paired the ends: a device
// terminal's end by its end designation, any other end by its place designation. A
// cable between two fields names the foreign place with its field's sign ("=F1+A1") and
// still runs on the pair of the two places.
TEST_F(CableWaysTest, AnEndLiesAtThePairsPlaceByItsPlaceDesignationUnlessItIsADeviceTerminal) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  ReadChannelPlacesReport();
  CableWays().currentPair = 0;  // =F1+A1 to =F1+B2
  const struct {
    const char* placeText;
    const char* endText;
    int16_t deviceValue1;
    bool runs;
  } cases[] = {
      {"+A1", "=F1+A1", -1, true},       // a place end of a cable between two fields
      {"+A1", "=F1+A1", 0, true},        // a device end without a terminal
      {"+A1", "+A1/-X1:3", 3, false},    // a terminal lies at its device, not at the place
      {"+X9", "+A1", 3, true},           // a terminal's place row is named by its end designation
      {"+A10", "+A1", -1, false},        // the whole designation counts
      {"", "+A1", -1, false},
  };
  for (const auto& c : cases) {
    cablelists::CableListMemoryFree();
    AddCable("=F1", "+A1", "=F1", "+B2", 0, 1);
    cablelists::CableEnd& end = cablelists::CableListRow(0).endA;
    Put(end.placeText, sizeof end.placeText, c.placeText);
    Put(end.endText, sizeof end.endText, c.endText);
    end.deviceValue1 = c.deviceValue1;
    EXPECT_EQ(CableRunsOnCurrentPair(0), c.runs) << c.placeText << " " << c.endText;
    // Either way round.
    std::swap(cablelists::CableListRow(0).endA, cablelists::CableListRow(0).endB);
    EXPECT_EQ(CableRunsOnCurrentPair(0), c.runs) << c.placeText << " " << c.endText;
  }
}

TEST_F(CableWaysTest, CablesRunOnThePairEitherWayRoundAndTwinsShareTheirPath) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  GeneratorCables();
  // Without pairs no cable runs on the current pair and counting does nothing.
  EXPECT_FALSE(CableRunsOnCurrentPair(0));
  CountCablesPerPlacePair();
  ReadChannelPlacesReport();
  CountCablesPerPlacePair();
  EXPECT_EQ(CableWays().pairEnds[0].cables, 3);
  EXPECT_EQ(CableWays().pairEnds[1].cables, 1);
  EXPECT_EQ(CableWays().currentPair, 0);
  const struct {
    int32_t row;
    bool runs;
  } runs[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {-1, false}};
  for (const auto& r : runs) EXPECT_EQ(CableRunsOnCurrentPair(r.row), r.runs) << r.row;

  const struct {
    int32_t a, b;
    bool twins;
  } twins[] = {{0, 2, true}, {0, 0, true}, {0, 1, false}, {0, 3, false}, {0, 9, false}, {-1, 0, false}};
  for (const auto& t : twins) EXPECT_EQ(CablesAreTwins(t.a, t.b), t.twins) << t.a << " " << t.b;
  // Reversed ends on the same path are twins.
  cablelists::CableListRow(1).pathIndex = 0;
  EXPECT_TRUE(CablesAreTwins(0, 1));
}

TEST_F(CableWaysTest, OnlyAWritableFieldWithChangedAssignmentsCountsAsChanged) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  GeneratorCables();
  ReadChannelPlacesReport();
  SnapshotAssignments();
  EXPECT_FALSE(AssignmentsChanged(true));
  cablelists::CableListRow(0).pathIndex = 1;
  EXPECT_TRUE(AssignmentsChanged(true));
  // The compartments dialog looks at the compartment codes and route marks only.
  EXPECT_FALSE(AssignmentsChanged(false));
  cablelists::CableListRow(0).pathIndex = 0;
  cablelists::CableListRow(2).compartment = 66;
  EXPECT_TRUE(AssignmentsChanged(false));
  cablelists::CableListRow(2).compartment = 0;
  // A link that changes on a row that does not follow is no change; one that follows is.
  cablelists::CableListRow(3).linkKey1 = 9;
  EXPECT_FALSE(AssignmentsChanged(true));
  cablelists::CableListRow(3).routeMarks = 4;
  EXPECT_TRUE(AssignmentsChanged(true));
}

// The background a cable row is painted with: the row drawn into a memory picture.
COLORREF RowBackground(int32_t row, UINT state, int32_t mode, ListControlDesc* layout) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 900, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTVIEW;
  item.CtlID = 1651;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = state;
  item.hDC = dc;
  item.rcItem = {0, 0, 900, 20};
  item.itemData = static_cast<ULONG_PTR>(row);
  DrawCableRow(&item, nullptr, layout, mode);
  const COLORREF back = GetPixel(dc, 899, 1);
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  return back;
}

TEST_F(CableWaysTest, CableRowsShowWhetherTheyLieOnTheCurrentPathAndSetting) {
  Plant("channel_places.Chn", "PlaceList", "Chn");
  GeneratorCables();
  ReadChannelPlacesReport();
  CableWays().currentCable = 0;
  CompartmentSetting() = 0;
  static const int32_t widths[15] = {0, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
  ListControlDesc layout{};
  layout.controlId = 1651;
  layout.columnCount = 15;
  std::memcpy(layout.currentWidths, widths, sizeof widths);
  // Selected on the pair's selected path (0) with the setting's compartment, or off it.
  const struct {
    int32_t row;
    UINT state;
    int32_t mode;
    COLORREF back;
  } cases[] = {
      {0, ODS_SELECTED, 0, 0xB63A3A}, {2, ODS_SELECTED, 0, 0xCC6060}, {1, ODS_SELECTED, 0, 0xBB0000},
      {2, ODS_FOCUS, 0, 0x7F7F7F},    {2, 0, 0, 0xC0C0C0},            {1, ODS_SELECTED, 2, 0x7F0000},
  };
  for (const auto& c : cases) EXPECT_EQ(RowBackground(c.row, c.state, c.mode, &layout), c.back) << c.row;
  cablelists::CableListRow(2).compartment = 1;
  EXPECT_EQ(RowBackground(2, ODS_SELECTED, 0, &layout), 0xBB0000u);
  // A row of other material shows only its background.
  std::memcpy(cablelists::CableListRow(3).fieldText, cablelists::OtherMaterialMarker(), 9);
  EXPECT_EQ(RowBackground(3, ODS_FOCUS, 0, &layout), 0x7F7F7Fu);
  CompartmentSetting() = 0;
}

// Setting the compartment of all cables: without the current-way-only flag every cable
// takes it; with it and no way found none does; the rows are repainted either way.
TEST_F(CableWaysTest, SettingAllCompartmentsRepaintsTheRowsEvenWhenNoWayWasFound) {
  GeneratorCables();
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(1651)), nullptr, nullptr);
  ASSERT_TRUE(CableWays().pairs.empty());
  const struct {
    bool waysMode;
    uint8_t code, expected;
  } cases[] = {{true, 3, 0}, {false, 4, 4}, {true, 5, 4}};
  for (const auto& c : cases) {
    ValidateRect(list, nullptr);
    SetCompartmentOfAll(dialog, c.waysMode, c.code);
    RECT pending{};
    EXPECT_TRUE(GetUpdateRect(list, &pending, FALSE)) << c.waysMode << " " << +c.code;
    for (int32_t k = 0; k < cablelists::CableListCount(); ++k) EXPECT_EQ(+cablelists::CableListRow(k).compartment, +c.expected) << k;
  }
  DestroyWindow(dialog);
}

}  // namespace
