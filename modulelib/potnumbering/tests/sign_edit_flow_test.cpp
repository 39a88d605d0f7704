// The editing flow of a picked wire point: the record it offers for each kind of cell,
// and what confirming writes (the sign, the equipotential's name, the chosen signs).
#include "potnumbering/sign_edit_flow.h"

#include <cstring>

#include "frame/frame_utils.h"
#include "potential_fixture.h"
#include "../potential_names.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/potential_tables.h"
#include "../sign_pages.h"
#include "potnumbering/sign_status.h"

using namespace modulekit;

namespace {

using namespace potnumbering;

class SignEditFlowTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    SignEditFlow() = SignEditFlowState{};
    EditedPotentialSign() = logical::PotentialDisplayRecord{};
    for (int32_t c = 5; c < 20; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;  // a wire across row 10
    for (int32_t c = 5; c < 20; ++c) *logical::LogicalWordRef(2, c, 30) |= 2;  // and one across row 30
  }
  void TearDown() override {
    SignEditFlow() = SignEditFlowState{};
    SignListsClear();
    PotentialNaming() = {};
    PotentialDbTest::TearDown();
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
  int32_t Sign(const char* name, int32_t equal, int32_t state) {
    logical::Potencial p;
    p.SetName(name);
    p.POT_EQUAL_ID = equal;
    p.STATE = state;
    p.MAIN_GROUP_ID = kMainUnique;
    p.SetPlanType("LOGICAL");
    p.Insert();
    return p.ID;
  }
  static void Unique(const char* text) {
    logical::PotentialDisplayRecord& r = EditedPotentialSign();
    r.mainGroup = kMainUnique;
    std::memset(r.uniqueName, 0, sizeof r.uniqueName);
    std::strcpy(r.uniqueName, text);
  }
  logical::PotentialDisplayRecord Prepared(int32_t column, int32_t row) {
    int32_t result = -5;
    EXPECT_TRUE(SignRecordPrepare(nullptr, column, row, &result));
    return EditedPotentialSign();
  }
};

TEST_F(SignEditFlowTest, AFreeWireIsOfferedAFreshOrADerivedSign) {
  const logical::PotentialDisplayRecord fresh = Prepared(12, 10);
  EXPECT_STREQ(fresh.name, "???");
  EXPECT_EQ(fresh.mainGroup, kMainAc);
  EXPECT_EQ(fresh.acGroupId, 1);
  EXPECT_EQ(fresh.acAlphabeticId, 1);
  EXPECT_EQ(SignEditFlow().origin, kSignNew);

  EndPoint(20, 30, 5);
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (5, 'Q7', 1, 4)");
  Sign("X1", 5, 0x08);
  Sign("Q7", 5, 0);
  const logical::PotentialDisplayRecord derived = Prepared(12, 30);
  EXPECT_STREQ(derived.name, "Q7");  // the first sign that agrees with its equipotential
  EXPECT_EQ(derived.id, -1);
  EXPECT_EQ(SignEditFlow().origin, kSignDerived);
  EXPECT_EQ(SignEditFlow().equalSigns.size(), 2u);
  EXPECT_EQ(Count("POT_POTENTIAL"), 2);  // preparing writes nothing
}

TEST_F(SignEditFlowTest, ConfirmingANewSignNamesItsEquipotential) {
  EndPoint(20, 30, 5);
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (5, 'old', 1, 4)");
  Prepared(12, 30);
  Unique("Q'8");
  ASSERT_EQ(SignRecordWrite(nullptr), 1);
  EXPECT_EQ(CellHasPotentialSign(12, 30), 1);
  const int32_t id = PotentialIdAtCell(12, 30);
  EXPECT_EQ(Rows("SELECT NAME, POT_EQUAL_ID, MAIN_GROUP_ID FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)),
            "Q'8|5|4\n");
  EXPECT_EQ(Rows("SELECT NAME FROM POT_EQUAL WHERE ID=5"), "Q'8\n");
  EXPECT_TRUE(SignEditFlow().shownBefore);

  // The last choice is offered on a wire of no equipotential, but not its
  // equipotential: the new row stays outside equipotential 5.
  const logical::PotentialDisplayRecord again = Prepared(12, 10);
  EXPECT_EQ(again.equalId, 0);
  EXPECT_EQ(again.mainGroup, kMainUnique);
  ASSERT_EQ(SignRecordWrite(nullptr), 1);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM POT_POTENTIAL WHERE POT_EQUAL_ID=5"), "1\n");
}

TEST_F(SignEditFlowTest, ChosenSignsOfTheEquipotentialTakeTheNewSign) {
  EndPoint(20, 30, 5);
  Raw("INSERT INTO POT_EQUAL (ID, NAME, STATE, MAIN_GROUP_ID) VALUES (5, 'A1', 1, 4)");
  const int32_t chosen = Sign("A1", 5, 0);
  const int32_t kept = Sign("A1", 5, 0);
  Prepared(12, 30);
  Unique("B2");
  SignEditFlowState& flow = SignEditFlow();
  for (logical::Potencial& s : flow.equalSigns)
    if (s.ID == chosen) s.STATE |= 0x100;

  flow.takeChoice = false;  // not taken: the sign alone changes and is marked differing
  SignEditFlowState copy = flow;
  ASSERT_EQ(SignRecordWrite(nullptr), 1);
  const int32_t id = PotentialIdAtCell(12, 30);
  EXPECT_EQ(Rows("SELECT NAME, STATE & 8 FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), "B2|8\n");
  EXPECT_EQ(Rows("SELECT NAME FROM POT_EQUAL WHERE ID=5"), "A1\n");

  flow = copy;  // the same confirmation with the choice taken
  flow.cellSignId = id;
  flow.takeChoice = true;
  Unique("B2");
  ASSERT_EQ(SignRecordWrite(nullptr), 1);
  EXPECT_EQ(Rows("SELECT NAME, STATE FROM POT_POTENTIAL WHERE ID=" + std::to_string(chosen)), "B2|0\n");
  EXPECT_EQ(Rows("SELECT NAME FROM POT_POTENTIAL WHERE ID=" + std::to_string(kept)), "A1\n");
  EXPECT_EQ(Rows("SELECT NAME, STATE & 8 FROM POT_POTENTIAL WHERE ID=" + std::to_string(id)), "B2|0\n");
  EXPECT_EQ(Rows("SELECT NAME FROM POT_EQUAL WHERE ID=5"), "B2\n");
}

TEST_F(SignEditFlowTest, ACancelledDialogWritesNothing) {
  // No resource library: the dialog does not open, which counts as cancelled.
  EXPECT_NE(EditPotentialSignAtCell(nullptr, 12, 10), 1);
  EXPECT_EQ(Count("POT_POTENTIAL"), 0);
  EXPECT_EQ(CellHasPotentialSign(12, 10), 0);
  EXPECT_TRUE(SignLists().groups.empty());
}

TEST_F(SignEditFlowTest, DcDefaultsTakeTheFirstGroupAndSubGroup) {
  Raw("INSERT INTO POT_GROUPS (ID,NAME,MAIN_GROUP_ID,SEQ) VALUES (40,'DC',2,1)");
  Raw("INSERT INTO POT_SUB_GROUP (ID,NAME,GROUPS_ID,IFIRST,IDELTA,SEQ) VALUES (41,'one',40,24,0,1)");
  ASSERT_TRUE(SignGroupsLoad(nullptr, kMainDc));
  ASSERT_FALSE(SignLists().groups.empty());
  logical::PotentialDisplayRecord r{};
  SignLists().groups.insert(SignLists().groups.begin(), SignLists().groups.back());
  SignLists().groups[0].ID = 40;
  DcSelectionDefaults(nullptr, r);
  EXPECT_EQ(r.dcGroupId, 40);
  EXPECT_EQ(r.dcSubGroupId, 41);
  EXPECT_EQ(r.dcNumberIndex, 1);  // a one-number range: its number
  EXPECT_EQ(PotentialNaming().subGroup.IFIRST, 24);
}

}  // namespace
