// Potential signs on the logical grid: rows made, shared, deleted and copied with the
// cells, the edited record written back with its prefix rules, and the sign text.
#include "potnumbering/potential_signs.h"

#include <cstring>
#include <optional>
#include <string>

#include "frame/frame_utils.h"
#include "potential_fixture.h"
#include "potnumbering/potential_tables.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace potnumbering;

class PotentialSignsTest : public PotentialDbTest {
 protected:
  static void Across(int32_t row, int32_t first, int32_t last) {
    for (int32_t c = first; c < last; ++c) *logical::LogicalWordRef(2, c, row) |= 2;
  }
  static void Down(int32_t column, int32_t first, int32_t last) {
    for (int32_t r = first; r < last; ++r) *logical::LogicalWordRef(2, column, r) |= 1;
  }
  void EndPoint(int32_t column, int32_t row, int32_t equal) {
    double x = 0, y = 0;
    GridCellToPoint(column, row, &x, &y);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Db(),
                                 "INSERT INTO POT_WIRE_POINT (PLANTYPE,POS_FIELD,POS_PAGE,POS_X,POS_Y,POT_EQUAL_ID)"
                                 " VALUES ('LOGICAL',3,7,?,?,?)",
                                 -1, &s, nullptr),
              SQLITE_OK);
    sqlite3_bind_double(s, 1, x);
    sqlite3_bind_double(s, 2, y);
    sqlite3_bind_int(s, 3, equal);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
  }
  // The column definitions of a table, as its CREATE statement gives them.
  std::string Columns(const std::string& table) {
    const std::string sql = Rows("SELECT sql FROM sqlite_master WHERE name='" + table + "'");
    return sql.substr(sql.find('(') + 1, sql.rfind(')') - sql.find('(') - 1);
  }
  int32_t Sign(const char* name, int32_t equal, int32_t state) {
    logical::Potencial p;
    p.SetName(name);
    p.POT_EQUAL_ID = equal;
    p.STATE = state;
    p.SetPlanType("LOGICAL");
    p.Insert();
    return p.ID;
  }
};

TEST_F(PotentialSignsTest, ANewSignOnAWireWithoutStoredEnds) {
  Across(10, 5, 20);
  ASSERT_FALSE(CreatePotentialSignAtCell(12, 10, true));
  const int32_t id = logical::LogicalWord(5, 12, 10);
  ASSERT_GT(id, 0);
  double x = 0, y = 0;
  GridCellToPoint(12, 10, &x, &y);
  logical::Potencial p;
  p.PotencialSelect("ID=?", {SqlValue::Of(id)});
  EXPECT_EQ(p.NAME, "???");
  EXPECT_EQ(p.POT_EQUAL_ID, -1);
  EXPECT_EQ(p.PLANTYPE, "LOGICAL");
  EXPECT_EQ(p.POS_FIELD, 3);
  EXPECT_EQ(p.POS_PAGE, 7);
  EXPECT_EQ(p.POS_X, x);
  EXPECT_EQ(p.POS_Y, y);
  // The caller marks the cell: placing does both.
  ASSERT_EQ(PlaceOrEditPotentialSign(14, 10, 0, true), 0);
  EXPECT_EQ(CellHasPotentialSign(14, 10), 1);
  EXPECT_GT(PotentialIdAtCell(14, 10), id);
  EXPECT_EQ(Count("POT_POTENTIAL"), 2);
}

// Made one at a time, and in a run of signs whose statements are kept for the run: the
// same rows, and a change of the schema in the middle of the run is followed.
class PotentialSignsRunTest : public PotentialSignsTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(OneAtATimeAndInARun, PotentialSignsRunTest, ::testing::Bool());

TEST_P(PotentialSignsRunTest, TheEquipotentialNamesOrSharesTheSign) {
  std::optional<PotentialSignRun> run;
  if (GetParam()) run.emplace();
  // One wire across, its right end stored for equipotential 5; the other end free.
  Across(10, 5, 20);
  EndPoint(20, 10, 5);
  EXPECT_EQ(EqualPotentialAtCell(12, 10), 5);
  EXPECT_EQ(EqualPotentialAtCell(12, 11), 0);  // off the wire
  // A wire whose left end is the stored one, traced the other way.
  Down(40, 2, 30);
  EndPoint(40, 2, 6);
  EXPECT_EQ(EqualPotentialAtCell(40, 20), 6);

  // No signs yet and no equipotential row.
  ASSERT_FALSE(CreatePotentialSignAtCell(12, 10, true));
  logical::Potencial missing;
  missing.PotencialSelect("ID=?", {SqlValue::Of(logical::LogicalWord(5, 12, 10))});
  EXPECT_EQ(missing.NAME, "-???" "-");

  // With the row: its name and main group.
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (6, 'K12', 1, 2)");
  ASSERT_FALSE(CreatePotentialSignAtCell(40, 20, true));
  logical::Potencial named;
  named.PotencialSelect("ID=?", {SqlValue::Of(logical::LogicalWord(5, 40, 20))});
  EXPECT_EQ(named.NAME, "K12");
  EXPECT_EQ(named.MAIN_GROUP_ID, 2);

  // Signs exist: the first one whose text is its equipotential's is referred to. The
  // schema changes first: the signs' table gets a column before the ones the rows use.
  Raw("DELETE FROM POT_POTENTIAL");
  Raw("ALTER TABLE POT_POTENTIAL RENAME TO POT_OLD");
  Raw("CREATE TABLE POT_POTENTIAL (EXTRA TEXT, " + Columns("POT_OLD") + ")");
  Raw("DROP TABLE POT_OLD");
  Sign("X1", 5, 0x08);
  const int32_t preferred = Sign("L5", 5, 0);
  ASSERT_FALSE(CreatePotentialSignAtCell(15, 10, true));
  EXPECT_EQ(logical::LogicalWord(5, 15, 10), preferred);
  EXPECT_EQ(Count("POT_POTENTIAL"), 2);
  // Without taking over, a new row.
  ASSERT_FALSE(CreatePotentialSignAtCell(16, 10, false));
  EXPECT_EQ(Count("POT_POTENTIAL"), 3);
  logical::Potencial added;
  added.PotencialSelect("ID=?", {SqlValue::Of(logical::LogicalWord(5, 16, 10))});
  EXPECT_EQ(added.NAME, "???");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM POT_POTENTIAL WHERE EXTRA IS NULL"), "3\n");
  // Nothing of the run holds a read: the table can go.
  Raw("DROP TABLE POT_POTENTIAL");
}

TEST_F(PotentialSignsTest, WireEndsCompareTheirMountingPlaces) {
  const int32_t savedCount = Places().count;
  Places().count = 4;
  Across(10, 5, 20);
  *logical::LogicalWordRef(1, 5, 10) = 2 << 2;
  *logical::LogicalWordRef(1, 20, 10) = 2 << 2;
  EXPECT_EQ(WireEndsInSamePlace(12, 10, false), 1);
  *logical::LogicalWordRef(1, 20, 10) = 3 << 2;
  EXPECT_EQ(WireEndsInSamePlace(12, 10, false), 0);
  EXPECT_EQ(WireEndsInSamePlace(12, 10, true), 0);
  EXPECT_EQ(WireEndsInSamePlace(40, 40, false), 1);  // no wire: the cell alone
  Places().count = savedCount;
}

TEST_F(PotentialSignsTest, DeleteFreesRowAndCellAlsoWhenTheRowIsGone) {
  Across(10, 5, 20);
  ASSERT_EQ(PlaceOrEditPotentialSign(12, 10, 0, true), 0);
  ASSERT_EQ(RemovePotentialSign(12, 10, true), 0);
  EXPECT_EQ(logical::LogicalWord(5, 12, 10), 0);
  EXPECT_EQ(CellHasPotentialSign(12, 10), 0);
  EXPECT_EQ(Count("POT_POTENTIAL"), 0);
  // A cell whose row was deleted elsewhere is freed all the same.
  *logical::LogicalWordRef(2, 13, 10) |= kCellPotentialSign;
  *logical::LogicalWordRef(5, 13, 10) = 999;
  DeletePotentialSignAtCell(13, 10);
  EXPECT_EQ(logical::LogicalWord(2, 13, 10) & kCellPotentialSign, 0);
  EXPECT_EQ(logical::LogicalWord(5, 13, 10), 0);
}

TEST_F(PotentialSignsTest, CopiedPagesAndPastedBlocksGetRowsOfTheirOwn) {
  Across(10, 5, 20);
  Down(12, 5, 20);  // crosses the horizontal wire at (12, 10)
  const int32_t kept = Sign("L7", 5, 0);
  const int32_t crossing = Sign("L8", 5, 0);
  for (auto [c, id] : {std::pair{8, kept}, std::pair{12, crossing}}) {
    *logical::LogicalWordRef(2, c, 10) |= kCellPotentialSign;
    *logical::LogicalWordRef(5, c, 10) = id;
  }
  *logical::LogicalWordRef(2, 30, 30) |= kCellPotentialSign;  // a flag without a row ID
  CopyPotentialSignsOfPage(nullptr, 9);
  EXPECT_EQ(logical::LogicalWord(2, 30, 30) & kCellPotentialSign, 0);
  const int32_t pageCopy = logical::LogicalWord(5, 8, 10);
  ASSERT_GT(pageCopy, crossing);
  EXPECT_EQ(Rows("SELECT NAME,POS_FIELD,POS_PAGE FROM POT_POTENTIAL WHERE ID=" + std::to_string(pageCopy)),
            "L7|3|9\n");

  CopyPotentialSignsInRect(0, 49, 79, 0);
  EXPECT_EQ(logical::LogicalWord(5, 12, 10), 0);  // on the crossing: dropped
  EXPECT_EQ(logical::LogicalWord(2, 12, 10) & kCellPotentialSign, 0);
  const int32_t pasted = logical::LogicalWord(5, 8, 10);
  ASSERT_GT(pasted, pageCopy);
  EXPECT_EQ(Rows("SELECT NAME,NUMBER,POS_PAGE FROM POT_POTENTIAL WHERE ID=" + std::to_string(pasted)),
            "C-??|0|7\n");

  // A source row that is gone copies nothing and frees the cell.
  *logical::LogicalWordRef(5, 8, 10) = 9999;
  CopyPotentialSignsOfPage(nullptr, 9);
  EXPECT_EQ(logical::LogicalWord(5, 8, 10), 0);
}

TEST_F(PotentialSignsTest, TheEditedRecordIsWrittenWithItsPrefixRules) {
  const int32_t id = Sign("???", -1, 1);
  logical::PotentialDisplayRecord record{};
  std::strcpy(record.name, "L1-12");
  record.equalId = 4;
  record.mainGroup = 1;
  record.number = 12;
  record.state = 8;
  record.directionCode = 9;
  record.placeCode = 4;
  std::strcpy(record.prefix, "O'K");
  record.prefixField = 5;
  struct Case { int16_t code; const char* stored; } cases[] = {
      {1 | 8, "9|O'K|0"},
      {2, "2||5"},
      {8, "0||0"},  // the own text alone places nothing
  };
  for (const Case& c : cases) {
    record.prefixCode = c.code;
    ASSERT_FALSE(UpdatePotentialFromRecord(id, record, 20, 30));
    EXPECT_EQ(Rows("SELECT PREFIX_CODE,PREFIX,PREFIX_FIELD FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)),
              std::string(c.stored) + "\n");
  }
  EXPECT_EQ(Rows("SELECT NAME,POT_EQUAL_ID,NUMBER,STATE,DIRECTION_CODE,PLACE_CODE,POS_FIELD,POS_PAGE "
                 "FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)),
            "L1-12|4|12|8|9|4|3|7\n");
  EXPECT_FALSE(UpdatePotentialFromRecord(id + 100, record, 20, 30));  // gone: nothing written
}

TEST_F(PotentialSignsTest, DisplayTextPutsThePrefixBeforeOrBehind) {
  std::strcpy(ProjectFieldNames().designation[2], "=M3");
  std::strcpy(ProjectFieldNames().designation[4], "=M5");
  struct Case { int16_t code, field; const char* prefix; const char* text; } cases[] = {
      {1, 0, "", "=M3-12"},
      {2, 5, "", "12-=M5"},
      {1 | 8, 5, "X", "X-12"},
      {0, 5, "X", "12"},
  };
  for (const Case& c : cases) {
    logical::PotentialDisplayRecord record{};
    std::strcpy(record.name, "12");
    record.prefixCode = c.code;
    record.prefixField = c.field;
    std::strcpy(record.prefix, c.prefix);
    char text[64];
    EXPECT_FALSE(BuildPotentialDisplayText(record, text, sizeof text));
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(PotentialSignsTest, NothingHappensWithoutPotentialData) {
  Across(10, 5, 20);
  CurrentProjectSettings().optionFlags = 0;
  EXPECT_FALSE(CreatePotentialSignAtCell(12, 10, true));
  EXPECT_EQ(PlaceOrEditPotentialSign(12, 10, 0, true), 0);
  EXPECT_EQ(logical::LogicalWord(5, 12, 10), 0);
  EXPECT_EQ(Count("POT_POTENTIAL"), 0);
}

TEST_F(PotentialSignsTest, ARecordFromARowWithoutIdIsNotFound) {
  logical::Potencial none;
  const logical::PotentialDisplayRecord r = PotencialToSignRecord(none);
  EXPECT_STREQ(r.name, "-Not found-");
  EXPECT_EQ(r.id, -1);
  logical::PotentialDisplayRecord copy = r;
  copy.acSubGroupId = 3;
  const logical::PotentialDisplayRecord again = copy;
  EXPECT_EQ(again.acSubGroupId, 3);
  EXPECT_EQ(std::memcmp(&again, &copy, sizeof copy), 0);
}

}  // namespace
