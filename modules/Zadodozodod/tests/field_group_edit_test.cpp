// The field group operations on the open project's field name table: positions stay
// 1..count, deleted groups give their fields back, and fields inserted into a group
// stand before the group's current field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fieldgroups/field_group_edit.h"
#include "plandata/field_groups.h"
#include "project_drive.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace {

class FieldGroupEditTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    CurrentFieldGroupSet(0);
    for (int f : {0, 1, 2, 3, 4, 5, 6}) ProjectFieldTitles().flag[f] = 2;
  }
  static std::string Name(int slot) {
    const FieldGroupRecord g = FieldGroupGet(slot - 1);
    return std::string(g.name, strnlen(g.name, 17));
  }
  static int Position(int slot) { return FieldGroupGet(slot - 1).position; }
  // The fields (1-based) of a group in their order.
  static std::vector<int> Order(int slot) {
    std::vector<int> fields;
    const int n = GroupFieldIndexBuild(slot);
    for (int i = 0; i < n; ++i) fields.push_back(FieldGroups().fields[i] + 1);
    return fields;
  }
};

TEST_F(FieldGroupEditTest, DeletingTheMiddleGroupClosesThePositionsAndFreesItsSlotForTheNextGroup) {
  ASSERT_EQ(FieldGroupNew("A", "elso"), 1);
  ASSERT_EQ(FieldGroupNew("B", "masodik"), 2);
  ASSERT_EQ(FieldGroupNew("C", "harmadik"), 3);
  EXPECT_EQ(FieldsLinkToGroup({3, 4}, false), 2);  // fields 4 and 5 into C
  CurrentFieldGroupSet(2);
  EXPECT_EQ(FieldsLinkToGroup({1}, false), 1);
  ASSERT_EQ(FieldGroupDelete(), 0);

  EXPECT_EQ(FieldGroupsInUse(), 2);
  EXPECT_EQ(Position(3), 2);
  EXPECT_EQ(CurrentFieldGroup(), 3);
  EXPECT_EQ(FieldGroupOf(1), 0);
  EXPECT_EQ(FieldSequence(1), 0);
  EXPECT_EQ(Order(3), (std::vector<int>{4, 5}));

  EXPECT_EQ(FieldGroupNew("D", ""), 2);
  EXPECT_EQ(Position(2), 3);
  EXPECT_EQ(CurrentFieldGroup(), 2);
}

TEST_F(FieldGroupEditTest, DeletingTheOnlyGroupClearsEveryFieldLink) {
  ASSERT_EQ(FieldGroupNew("A", ""), 1);
  FieldsLinkToGroup({0, 1, 2}, false);
  // A stray link of a field not in use goes as well.
  FieldGroupOfSet(200, 7);
  ASSERT_EQ(FieldGroupDelete(), 0);
  for (int f = 0; f < 255; ++f) EXPECT_EQ(FieldGroupOf(f), 0) << f;
  EXPECT_EQ(CurrentFieldGroup(), 0);
  EXPECT_TRUE(SomeFieldWithoutGroup());
}

TEST_F(FieldGroupEditTest, IdentifiersAreUniqueByExactCompareAndCutToSixteenCharacters) {
  ASSERT_EQ(FieldGroupNew("Abc", ""), 1);
  EXPECT_EQ(FieldGroupIdCheck(nullptr, "", 0), 1);
  EXPECT_EQ(FieldGroupIdCheck(nullptr, "Abc", 0), 1);
  EXPECT_EQ(FieldGroupIdCheck(nullptr, "Abc", 1), 0);  // the current group itself
  EXPECT_EQ(FieldGroupIdCheck(nullptr, "ABC", 0), 0);
  ASSERT_EQ(FieldGroupNew("0123456789abcdefXYZ", ""), 2);
  EXPECT_EQ(Name(2), "0123456789abcdef");
  EXPECT_EQ(FieldGroupFind("0123456789abcdef"), 2);
}

TEST_F(FieldGroupEditTest, ASixtyFifthGroupIsRefusedAndChangesNothing) {
  for (int i = 1; i <= 64; ++i) ASSERT_EQ(FieldGroupNew(("G" + std::to_string(i)).c_str(), ""), i);
  const FieldGroupSnapshot before = FieldGroupSnapshotTake();
  EXPECT_EQ(FieldGroupNew("G65", ""), 0);
  EXPECT_FALSE(FieldGroupsDiffer(before));
  EXPECT_EQ(CurrentFieldGroup(), 64);
}

TEST_F(FieldGroupEditTest, FieldsInsertedStandBeforeTheGroupsCurrentField) {
  ASSERT_EQ(FieldGroupNew("A", ""), 1);
  FieldsLinkToGroup({0, 1, 2, 3}, false);
  GroupCurrentFieldSet(1, 3);  // its third field
  EXPECT_EQ(FieldsLinkToGroup({5, 6}, true), 2);
  EXPECT_EQ(Order(1), (std::vector<int>{1, 2, 6, 7, 3, 4}));
  EXPECT_EQ(FieldSequence(5), 3);
  EXPECT_EQ(FieldSequence(6), 4);
  EXPECT_EQ(FieldSequence(2), 5);
  // A field that has a group already is not taken.
  EXPECT_EQ(FieldsLinkToGroup({0}, false), 0);
}

TEST_F(FieldGroupEditTest, FieldsMoveInsideTheirGroupAndLeaveIt) {
  ASSERT_EQ(FieldGroupNew("A", ""), 1);
  FieldsLinkToGroup({0, 1, 2, 3}, false);
  GroupFieldMove(3, 0);
  EXPECT_EQ(Order(1), (std::vector<int>{4, 1, 2, 3}));
  GroupFieldMove(0, 2);
  EXPECT_EQ(Order(1), (std::vector<int>{1, 2, 4, 3}));
  GroupFieldMove(1, 300);  // outside: nothing
  EXPECT_EQ(Order(1), (std::vector<int>{1, 2, 4, 3}));
  FieldsFromGroupRemove({1, 5});
  EXPECT_EQ(Order(1), (std::vector<int>{1, 4, 3}));
  EXPECT_EQ(FieldGroupOf(5), 0);
}

TEST_F(FieldGroupEditTest, GroupsMoveToAPositionAndRefuseOneOutsideTheList) {
  struct Case {
    int slot, position;
    std::vector<int> positions;  // of slots 1..4 afterwards
  };
  const Case cases[] = {{4, 1, {2, 3, 4, 1}}, {1, 3, {3, 1, 2, 4}}, {2, 2, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    ProjectFieldNames() = FieldNameTable{};
    for (const char* id : {"A", "B", "C", "D"}) FieldGroupNew(id, "");
    CurrentFieldGroupSet(c.slot);
    EXPECT_EQ(FieldGroupMove(c.position), 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Position(s), c.positions[s - 1]) << c.slot << "->" << c.position;
  }
  EXPECT_EQ(FieldGroupMove(0), 1);
  EXPECT_EQ(FieldGroupMove(5), 1);
  ProjectState().projectWritable = 0;
  EXPECT_EQ(FieldGroupMove(1), 1);
  EXPECT_EQ(FieldGroupDelete(), 1);
  EXPECT_EQ(FieldGroupsInUse(), 4);
}

TEST_F(FieldGroupEditTest, CancelPutsBackTheGroupsOfTheOpening) {
  FieldGroupNew("A", "leiras");
  FieldsLinkToGroup({0}, false);
  const FieldGroupSnapshot opening = FieldGroupSnapshotTake();
  FieldGroupNew("B", "");
  FieldsLinkToGroup({1}, false);
  FieldGroupTextsSet(1, "X", "");
  EXPECT_TRUE(FieldGroupsDiffer(opening));
  FieldGroupSnapshotRestore(opening);
  EXPECT_FALSE(FieldGroupsDiffer(opening));
  EXPECT_EQ(CurrentFieldGroup(), 1);
  EXPECT_EQ(Name(1), "A");
  EXPECT_EQ(FieldGroupOf(1), 0);
}

}  // namespace
