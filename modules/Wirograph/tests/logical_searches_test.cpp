// The searches over the analysis work files: which records the filter lets through (all
// places, all rails, a place with panels comparing rail list index + 1), the switches'
// rules in the dialog, and the chosen place becoming the module's after OK.
#include "searches/logical_searches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "raster/connections/search_work_files.h"
#include "frame/list_ctrl.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminal_fixture.h"
#include "win32_automation.h"
#include "raster/wires/marks.h"

using namespace modulekit;

namespace {

using Acts = std::function<void(HWND)>;

int RunActs(HWND dialog, const char*, void* context) {
  (*static_cast<Acts*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class LogicalSearches : public TerminalPageTest {
 protected:
  void SetUp() override {
    TerminalPageTest::SetUp();
    std::strcpy(FieldProject().projectFolder, "C:\\");
    std::strcpy(FieldProject().projectName, "Minta");
    CreateDirectoryA("C:\\Minta.All", nullptr);
    Places().records[1].kind = 2;  // the second place has panels
    for (int i = 0; i < 2; ++i) Places().records[i].order = static_cast<uint8_t>(i + 1);
    PlaceOrderIndexBuild();
    LogicalSearchState() = LogicalSearchFilter{};
    LogicalSearchState().switchesRead = true;
    CurrentFieldState().pageNumber = 1;
  }
  void TearDown() override {
    raster::SearchRecords() = raster::SearchWorkRecords{};
    FieldProject() = FieldProjectState{};
    TerminalPageTest::TearDown();
  }
  static void Keep(std::initializer_list<raster::PlaceOccupation> records) {
    raster::SearchRecords() = raster::SearchWorkRecords{};
    raster::SearchRecords().places = records;
    raster::SearchRecords().rows.assign(records.size(), 0);
  }
  static void WritePlaceFile(std::initializer_list<raster::PlaceOccupation> records) {
    char path[kFieldPathSize] = {};
    FieldFilePathMake("Place", ".Inf", path);
    std::string folder(path);
    folder.resize(folder.rfind('\\'));
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string bytes("TarvoCAD_VOLMARK Windows'95 V6.00 Fitting Placing:", 51);
    for (const raster::PlaceOccupation& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
};

TEST_F(LogicalSearches, TheFilterTakesAllPlacesAllRailsOrTheChosenPlaceAndRail) {
  Keep({{1, 0, 0, 5, 1}, {2, 1, 1, 3, 0}, {3, 1, 0, 2, 0}, {4, 1, 2, 7, 0}});
  const struct {
    int32_t allPlaces, allRails, place, railIndex;
    std::vector<int16_t> rows;
  } cases[] = {
      {1, 1, 1, 0, {0, 1, 2, 3}},
      {0, 1, 2, 0, {1, 2, 3}},
      {0, 0, 2, 0, {1}},  // a place with panels: list index 0 is rail 1
      {0, 0, 2, 1, {3}},
      {0, 0, 1, 0, {0}},  // a place without panels compares the index itself
      {0, 0, 1, 5, {}},
  };
  ListControlDesc record{};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allPlaces << c.allRails << " place " << c.place << " rail " << c.railIndex);
    LogicalSearchFilter& f = LogicalSearchState();
    f.allPlaces = c.allPlaces, f.allRails = c.allRails, f.place = c.place, f.railIndex = c.railIndex;
    ASSERT_EQ(FillPlaceOccupationList(nullptr, nullptr, &record), static_cast<int32_t>(c.rows.size()));
    const raster::SearchWorkRecords& r = raster::SearchRecords();
    EXPECT_EQ(std::vector<int16_t>(r.rows.begin(), r.rows.begin() + r.shown), c.rows);
    EXPECT_EQ(r.selected, c.rows.empty() ? -1 : 0) << "the first shown row is selected";
  }
}

TEST_F(LogicalSearches, TheSwitchesFollowEachOtherAndOkMakesTheChosenPlaceTheModulesOwn) {
  WritePlaceFile({{1, 0, 0, 5, 1}, {1, 1, 1, 3, 0}});
  Places().currentPlace = 1;
  bool placesGreyed = false, allRailsAfter = true, allPlacesAfter = true;
  int32_t shownAfter = 0;
  Acts acts = [&](HWND d) {
    placesGreyed = !IsWindowEnabled(GetDlgItem(d, 10201));
    AutomationClick(d, 26011);  // all rails off: all places goes off as well
    allRailsAfter = IsDlgButtonChecked(d, 26011) == BST_CHECKED;
    allPlacesAfter = IsDlgButtonChecked(d, 26015) == BST_CHECKED;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 10201)));
    EXPECT_TRUE(AutomationSelect(d, 10201, 1));  // the second place, rail list index 0
    shownAfter = raster::SearchRecords().shown;
    AutomationClick(d, IDCANCEL);
  };
  AutomationAnswerDialog("SzerhelyKeresBox", RunActs, &acts);
  PlaceSearchCommand();
  EXPECT_TRUE(placesGreyed) << "all places are listed at first";
  EXPECT_FALSE(allRailsAfter);
  EXPECT_FALSE(allPlacesAfter);
  EXPECT_EQ(shownAfter, 1) << "the second place's rail 1";
  EXPECT_EQ(Places().currentPlace, 1) << "Cancel keeps the module's place";

  acts = [](HWND d) {
    AutomationSelect(d, 10201, 1);
    AutomationClick(d, 26015);  // all places again: a record of another place is listed
    AutomationClick(d, IDOK);
  };
  PlaceSearchCommand();
  EXPECT_EQ(Places().currentPlace, 2) << "the chosen place, even with the result of another";
  EXPECT_EQ(Places().selectionMark, 1) << "its rail list index 0 is rail 1";
}

// A bus wire run reaching a core of cable 3 of field 2: the connection column gives the
// cable's number from field 2's first cable number (entry 1 of the name table).
TEST_F(LogicalSearches, ABusWireRunToACableCountsFromTheCablesFieldsFirstNumber) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept[3] = {names.indent[0], names.indent[1], names.indent[2]};
  names.indent[0] = 10;
  names.indent[1] = 100;
  names.indent[2] = 500;
  raster::SearchRecords() = raster::SearchWorkRecords{};
  raster::BusWireRun run{};
  run.page = 1;
  run.firstColumn = 4;
  run.secondColumn = 9;
  run.firstRow = run.secondRow = 6;
  run.pairMark = 2;
  raster::BusWireRunConnection cable{};
  cable.kind = 1;
  cable.cable = 3;
  cable.core = 4;
  cable.field = 2;
  raster::SearchRecords().runs = {run};
  raster::SearchRecords().connections = {cable};
  raster::SearchRecords().rows.assign(1, 0);
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 300, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 780, 280, dialog, nullptr,
                              nullptr, nullptr);
  for (int i = 0; i < 6; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  ListControlDesc record{};
  ASSERT_EQ(FillBusWireRunList(dialog, list, &record), 1);
  char text[128] = "";
  LVITEMA item{};
  item.iSubItem = 5;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_NE(std::string(text).find(":  102/4/?"), std::string::npos) << text;
  DestroyWindow(dialog);
  for (int i = 0; i < 3; ++i) names.indent[i] = kept[i];
}

TEST_F(LogicalSearches, AMissingWorkFileEndsTheSearchBeforeTheDialog) {
  PlaceSearchCommand();
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "SzerhelyKeresBox", 0), 0);
}

}  // namespace
