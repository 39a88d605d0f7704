// The cable searches: the page's core marks found by each search kind and marked, the
// Escape poll of the long loops, and the rows of the cable search dialog: which the
// narrowing shows, the order and texts of their ends and their core rows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cables/core_marks.h"
#include "cablesearch/cable_mark_search.h"
#include "cablesearch/cable_search_rows.h"
#include "cp1250.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32_user_windows.h"
#include "raster/wires/marks.h"

using namespace modulekit;

namespace {

using namespace circuit;

class CableMarkSearchTest : public RasterPageTest {
 protected:
  void SetUp() override {
    RasterPageTest::SetUp();
    raster::ClearMarkList();
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    CurrentFieldState().pageNumber = 2;
  }
  void TearDown() override {
    raster::ClearMarkList();
    RasterPageTest::TearDown();
  }
  // A core mark with its by-hand bits (1 cable, 2 sign, 4 core), sign and cable field.
  static void Mark(int column, int row, uint32_t byHand, uint32_t sign, uint32_t field) {
    Set(1, column, row, 1u | (1u << 17));
    Set(3, column, row, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
    Set(4, column, row, byHand | (sign << 3) | (7u << 15) | (field << 25));
  }
  static std::set<std::pair<int, int>> Marked() {
    std::set<std::pair<int, int>> cells;
    raster::MarkListRewind();
    int32_t kind = 0, page = 0, column = 0, row = 0;
    raster::MarkRectangle rectangle{};
    while (raster::NextMark(&kind, &page, &column, &row, &rectangle))
      if (kind == 7) cells.insert({column, row});
    return cells;
  }
};

TEST_F(CableMarkSearchTest, EachKindMarksOnlyItsCoreMarks) {
  Mark(2, 3, 1, 1, 0);    // cable number by hand, sign A, the current field
  Mark(5, 3, 4, 27, 2);   // core number by hand, sign AA, field 2
  Mark(7, 3, 2, 62, 3);   // sign by hand, the last sign, field 3
  Set(4, 9, 3, 1);        // a cell that is not a core mark
  const CableMarkPresence p = CableMarkPresenceScan(1, -1);
  for (bool kind : p.kind) EXPECT_TRUE(kind);
  std::string signs;
  for (int s = 0; s < kMarkSearchSigns; ++s)
    if (p.sign[s]) signs += std::to_string(s) + " ";
  EXPECT_EQ(signs, "0 26 61 ");

  using Cells = std::set<std::pair<int, int>>;
  struct Case {
    int kind, sign, field, chosen;
    Cells want;
  } const cases[] = {
      {1, -1, 1, -1, {{2, 3}}},        {2, -1, 1, -1, {{5, 3}}},         {3, -1, 1, -1, {{7, 3}}},
      {4, -1, 1, -1, {{2, 3}}},        {4, -1, 2, -1, {{5, 3}}},         {5, -1, 1, -1, {{5, 3}, {7, 3}}},
      {5, -1, 1, 3, {{7, 3}}},         {6, 26, 1, -1, {{5, 3}}},         {6, 3, 1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.sign);
    raster::ClearMarkList();
    EXPECT_EQ(CableMarkSearch(c.kind, c.sign, c.field, c.chosen), static_cast<int>(c.want.size()));
    EXPECT_EQ(Marked(), c.want);
  }
  const CableMarkPresence chosen = CableMarkPresenceScan(1, 2);
  EXPECT_TRUE(chosen.kind[4]) << "field 2 has its own mark";
  EXPECT_FALSE(CableMarkPresenceScan(1, 4).kind[4]);
}

TEST_F(CableMarkSearchTest, APageWithoutCoreMarksHasNothingPresent) {
  const CableMarkPresence p = CableMarkPresenceScan(1, -1);
  for (bool kind : p.kind) EXPECT_FALSE(kind);
  for (bool sign : p.sign) EXPECT_FALSE(sign);
  EXPECT_EQ(CableMarkSearch(4, -1, 1, -1), 0);
}

TEST(EscapePoll, EscapeIsToldOnTheWindowAndOtherKeysAreDropped) {
  const HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  const HWND text = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 90, 10, window,
                                    reinterpret_cast<HMENU>(static_cast<intptr_t>(1670)), nullptr, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(EscapePressedCheck(window), 0) << "nothing waiting";
  PostMessageA(window, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(EscapePressedCheck(window), 0);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "the letter is lost";
  PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(EscapePressedCheck(window), 1);
  char shown[32] = "";
  GetWindowTextA(text, shown, sizeof shown);
  EXPECT_STREQ(shown, "---> ESC !!!");
  DestroyWindow(window);
}

class CableSearchRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    state_ = CableSearchCurrent();
    CableSearchCurrent() = CableSearchState{};
    PlaceStore& places = Places();
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    const struct {
      const char* name;
      int field, order;
    } rows[] = {{"S1", 1, 2}, {"S2", 1, 1}, {"T1", 2, 3}};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(places.records[i].name, rows[i].name);
      places.records[i].field = static_cast<uint8_t>(rows[i].field);
      places.records[i].order = rows[i].order;
    }
    std::strcpy(ProjectFieldNames().designation[1], "F2");
  }
  void TearDown() override { CableSearchCurrent() = state_; }
  static CableSearchRecord Cable(int a, int b) {
    CableSearchRecord r{};
    r.Kind = kSearchRowCable;
    r.DrawingField = 1;
    r.EndAPlace = a;
    r.EndBPlace = b;
    return r;
  }
  CableSearchState state_;
};

TEST_F(CableSearchRowsTest, TheNarrowingShowsTheRowsOfItsRelationAndField) {
  CableSearchState& s = CableSearchCurrent();
  s.placeA = 1;
  s.placeB = 1;
  struct Case {
    int relation, filter, searchField;
    CableSearchRecord row;
    int shown;
  } const cases[] = {
      {0, 0, 0, Cable(1, 3), 1},   // relation 0 does not filter page 1 rows
      {1, 0, 0, Cable(2, 1), 1},   {1, 0, 0, Cable(2, 3), 0},
      {2, 0, 0, Cable(1, 1), 1},   // the same place chosen as A and B
      {2, 0, 0, Cable(1, 2), 0},   {0, 2, 2, Cable(1, 2), 1}, {0, 2, 3, Cable(1, 2), 0},
  };
  for (const Case& c : cases) {
    s.relation = c.relation;
    s.fieldFilter = c.filter;
    FieldConnectCables().searchField = c.searchField;
    EXPECT_EQ(FieldConnectCableFilter(c.row), c.shown) << c.relation << " " << c.filter;
  }
  CableSearchRecord heading{};
  heading.Kind = kSearchRowHeading;
  s.fieldFilter = 0;
  EXPECT_EQ(FieldConnectCableFilter(heading), 1);
  s.fieldFilter = 2;
  EXPECT_EQ(FieldConnectCableFilter(heading), 0) << "headings only with all fields";

  // Page 0: relation 0 by where the ends lie.
  PlaceCableRecord row{};
  row.Kind = kSearchRowCable;
  row.CableField = 0;
  row.EndAPlace = 1;
  row.EndBPlace = 3;   // T1 lies in field 2
  s.relation = 0;
  s.fieldFilter = 0;
  s.inside = false;
  s.leaving = true;
  EXPECT_EQ(PlaceCableFilter(row), 1);
  row.EndBPlace = 2;
  EXPECT_EQ(PlaceCableFilter(row), 0) << "only leaving cables";
  s.inside = true;
  EXPECT_EQ(PlaceCableFilter(row), 1);
}

TEST_F(CableSearchRowsTest, EndsAreOrderedAndNamedAsTheirPlacesSay) {
  CableSearchState& s = CableSearchCurrent();
  struct Case {
    int relation, placeB, a, b, column0;
  } const cases[] = {
      {0, 0, -1, -1, 0},  // no place: as they stand
      {0, 0, -1, 2, 1},   // the end with a place first
      {0, 0, 1, 2, 1},    // S2 has the smaller order number
      {0, 0, 2, 2, 1},    // equal order numbers: end B first
      {1, 1, 1, 2, 0},    // relation 1: the end at place B first
      {1, 2, 1, 2, 1},
  };
  for (const Case& c : cases) {
    s.relation = c.relation;
    s.placeB = c.placeB;
    const CableSearchRecord row = Cable(c.a, c.b);
    EXPECT_EQ(EndOrderForColumn(row, 0), c.column0) << c.relation << " " << c.a << " " << c.b;
    EXPECT_EQ(EndOrderForColumn(row, 1), 1 - c.column0);
  }

  CableSearchRecord row = Cable(-1, 1);
  std::strcpy(row.data.EndA.PlaceName, "T1");
  std::strcpy(row.data.EndA.RailName, "X2");
  row.data.EndA.PlaceField = 2;
  std::strcpy(row.data.EndA.DeviceSign, "Q1");
  row.data.EndA.Assigned = 1;
  row.data.EndA.State = 2;
  std::strcpy(row.data.EndB.PlaceName, "S1");
  row.data.EndB.PlaceField = 1;
  row.data.EndB.Assigned = 1;
  row.data.EndB.State = 0;
  char text[160];
  FieldConnectEndText(row, 1, 0, text, sizeof text);
  EXPECT_STREQ(text, "=F2+T1/X2-Q1-(?!)*") << "another field, a rail, a doubtful device, a place not found";
  FieldConnectEndText(row, 1, 1, text, sizeof text);
  EXPECT_STREQ(text, "+S1-(?)!");
}

TEST_F(CableSearchRowsTest, TheLastCoresOfACableAreShownAsSpares) {
  CableSearchCurrent().page = 1;
  CableSearchRecord row = Cable(1, 2);
  row.data.CoreCount = 4;
  row.data.SpareCores = 2;
  row.cores[0] = CableSearchCore{1, 3, 10, 20, "fekete"};
  row.cores[1] = CableSearchCore{0, 3, 11, 20, "barna"};
  const std::vector<std::vector<std::string>> rows = CableSearchCoreRows(&row, true);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "1.");
  EXPECT_EQ(rows[0][1], "fekete");
  EXPECT_EQ(rows[0][2], "P");
  EXPECT_EQ(rows[1][2], "f");
  EXPECT_EQ(rows[2][2], std::string("-") + std::string("tartalék......"_cp));
  EXPECT_EQ(rows[3][2], std::string("-") + std::string("tartalék......"_cp));
  EXPECT_EQ(rows[2][3], "") << "a core that does not arrive has no page";
  EXPECT_NE(rows[0][3], "");
}

}  // namespace
