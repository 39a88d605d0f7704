// The membership rules of data sets on a project database: the marking of the stored
// members, the limit of 32, the question before removing, and what the apply writes and
// removes in IEC61850_DTSET_ASSIGN, IEC61850_DTATTRIB_GOCB_ASSIGN and IEC61850_INPUT.
#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "gooseconfig/dataset_membership.h"
#include "gooseconfig/selection_refresh.h"
#include "gooseconfig_fixture.h"

using namespace modulelib;

namespace {

class MembershipTest : public GooseConfigTest {
 protected:
  void SelectDataSet() {
    Load();
    MaintenanceSelectionResolve(Key(f1, IndexOfId(IecTables().dataSets, ds1), kIecKeyDataSetOrInput));
    ASSERT_EQ(GooseSelected().dataSetId, ds1);
    ASSERT_TRUE(MembersReload(Owner(), ds1, "Find DataSet"));
  }
  int32_t Flags(int32_t attributeId) {
    return AttributeFlags(IecTables().attributes[static_cast<size_t>(IndexOfId(IecTables().attributes, attributeId))]);
  }
  void FlagsSet(int32_t attributeId, int32_t flags) {
    AttributeFlagsSet(IecTables().attributes[static_cast<size_t>(IndexOfId(IecTables().attributes, attributeId))],
                      flags);
  }
};

TEST_F(MembershipTest, ApplyRemovesSwitchedOffMembersWithTheirFirstPositionAndInputAndAddsNewOnes) {
  Member(ds1, general, op);
  Member(ds1, q, op);
  Position(general);
  Position(general);
  Subscribe(lln0F2, gcb1, general);
  Subscribe(lln0F2, gcb1, general);
  SelectDataSet();
  DataSetMembersMark();
  EXPECT_EQ(Flags(general), kRowPlaced | kRowOn);
  EXPECT_EQ(Flags(q), kRowPlaced | kRowOn);
  EXPECT_EQ(Flags(t), 0);
  EXPECT_FALSE(DataSetChangePending());

  FlagsSet(general, kRowPlaced);
  FlagsSet(t, kRowOn);
  DataSetMemberLimitMark(nullptr);
  EXPECT_TRUE(DataSetChangePending());
  const std::string question = DataSetRemovalQuestion();
  EXPECT_NE(question.find("\n[PTOC_1/Op/general]"), std::string::npos) << question;
  EXPECT_EQ(question.find("/q]"), std::string::npos);

  // Without an answer of Yes nothing is written and the dialog ends.
  EXPECT_FALSE(DataSetMemberApply(Owner()));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN"), 2);

  DataSetMemberWrite(Owner());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATAATTRIBID=" + std::to_string(general)), 0);
  EXPECT_EQ(Count("SELECT DATAID FROM IEC61850_DTSET_ASSIGN WHERE DATAATTRIBID=" + std::to_string(t)), op);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTATTRIB_GOCB_ASSIGN"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_INPUT"), 1);
  EXPECT_EQ(Flags(t), 0);
  int deletedInputs = 0;
  for (const InputRow& input : IecTables().inputs) deletedInputs += input.deleted;
  EXPECT_EQ(deletedInputs, 1);
}

TEST_F(MembershipTest, MembersBeyondThirtyTwoAreOverTheLimitAndNewOnesBeepOnce) {
  Data data(-1, "Pos", "", "Pos", 1, ptoc, 0);
  data.Insert();
  std::vector<int32_t> ids;
  for (int i = 0; i < 35; ++i) ids.push_back(Attribute(data.ID, ((i < 10 ? "a0" : "a") + std::to_string(i)).c_str()));
  for (int i = 0; i < 33; ++i) Member(ds1, ids[static_cast<size_t>(i)], data.ID);
  SelectDataSet();
  DataSetMembersMark();
  EXPECT_EQ(Flags(ids[31]), kRowPlaced | kRowOn);
  EXPECT_EQ(Flags(ids[32]), kRowPlaced | kRowOn | kRowProblem);
  // Unchanged, the stored 33rd is still a removal.
  EXPECT_TRUE(DataSetChangePending());
  EXPECT_NE(DataSetRemovalQuestion().find("/a32]"), std::string::npos);

  const int beeps = Beeps();
  FlagsSet(ids[33], kRowOn);
  FlagsSet(ids[34], kRowOn);
  DataSetMemberLimitMark(nullptr);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(Flags(ids[33]) & kRowProblem);
  EXPECT_TRUE(Flags(ids[34]) & kRowProblem);

  // One stored member off makes room for the 33rd stored one, not for the new ones.
  FlagsSet(ids[0], kRowPlaced);
  DataSetMemberLimitMark(nullptr);
  EXPECT_EQ(Flags(ids[32]), kRowPlaced | kRowOn);
  EXPECT_TRUE(Flags(ids[33]) & kRowProblem);

  DataSetMemberWrite(Owner());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN"), 32);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IEC61850_DTSET_ASSIGN WHERE DATAATTRIBID=" + std::to_string(ids[33])), 0);
}

TEST_F(MembershipTest, ALongRemovalListEndsWithAMarkAndStaysBelowTheLimit) {
  Data data(-1, "Measurement_with_a_long_name", "", "M", 1, ptoc, 0);
  data.Insert();
  for (int i = 0; i < 12; ++i) {
    const int32_t id = Attribute(data.ID, ("attribute_number_" + std::to_string(i)).c_str());
    Member(ds1, id, data.ID);
  }
  SelectDataSet();
  DataSetMembersMark();
  for (DataAttributeRow& row : IecTables().attributes) AttributeFlagsSet(row, AttributeFlags(row) & ~kRowOn);
  const std::string question = DataSetRemovalQuestion();
  const std::string list = question.substr(question.find('\n') + 1);
  EXPECT_LT(list.size(), 259u);
  EXPECT_EQ(list.substr(list.size() - 5), "[...]") << list;
}

TEST_F(MembershipTest, RowsOfADataSetComeFromItsMembersOfTheLogicalDevice) {
  Member(ds1, q, op);
  Member(ds1, general, op);
  SelectDataSet();
  DataSetRowsBuild(Owner());
  const GooseGraphicsState& g = GooseGraphics();
  ASSERT_EQ(g.rowCount, 2);
  EXPECT_STREQ(g.rows[0].attribute.name, "general");  // table order, not the database's
  EXPECT_STREQ(g.rows[0].data.name, "Op");
  EXPECT_EQ(g.rows[1].attribute.id, q);
  EXPECT_EQ(g.rows[1].flags, 0);
}

}  // namespace
