// A field chosen in the main dialog's field list: it becomes the current field and the
// field last chosen in the field group shown, so that coming back to the group brings it
// back, and the name table that holds it is written.
#include <gtest/gtest.h>

#include <string>

#include "frame/zadodozodod_main_dialog.h"
#include "plandata/field_groups.h"
#include "project_drive.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

class FieldSelectTest : public ProjectDriveTest {
 protected:
  void TearDown() override {
    CurrentFieldGroupSet(kAllFieldGroups);
    ProjectDriveTest::TearDown();
  }
};

TEST_F(FieldSelectTest, TheChosenFieldBecomesTheLastChosenOfTheGroupShown) {
  struct Case {
    const char* what;
    int group;
  };
  const Case cases[] = {{"a field group", 3}, {"the fields without a group", kFieldsWithoutGroup}};
  for (const Case& c : cases) {
    CurrentFieldGroupSet(c.group);
    GroupCurrentFieldSet(c.group, 2);
    Manager().namesChanged = 0;
    FieldSelect(nullptr, 6);
    EXPECT_EQ(CurrentField(), 7) << c.what;
    EXPECT_EQ(GroupCurrentField(c.group), 7) << c.what;
    EXPECT_EQ(Manager().namesChanged, 1) << c.what;
    FieldClose(nullptr, 0);
    CurrentFieldSet(0);
  }
}

TEST_F(FieldSelectTest, AllFieldsShownKeepTheGroupsLastChosenFields) {
  CurrentFieldGroupSet(kAllFieldGroups);
  GroupCurrentFieldSet(3, 2);
  GroupCurrentFieldSet(kFieldsWithoutGroup, 4);
  FieldSelect(nullptr, 6);
  EXPECT_EQ(CurrentField(), 7);
  EXPECT_EQ(GroupCurrentField(3), 2);
  EXPECT_EQ(GroupCurrentField(kFieldsWithoutGroup), 4);
  FieldClose(nullptr, 0);
}

// The dialog opening again closes what the last one left: with the project already
// closed, the field the module still holds keeps its header and no record is written.
TEST_F(FieldSelectTest, ClosingAgainWithNoProjectOpenStoresNothing) {
  FieldSelect(nullptr, 1);
  ProjectClose(nullptr, 0);
  RecordTextSet(CurrentFieldHeader().designation, "=T01");
  Manager().namesChanged = 0;
  static std::string logged;
  logged.clear();
  ModuleSystemLogSet([](const char* text, const char* second) { logged += std::string(text) + "|" + second; });
  ProjectClose(nullptr, 1);
  EXPECT_EQ(logged, "");
  EXPECT_EQ(Manager().namesChanged, 0);
  EXPECT_STREQ(CurrentFieldHeader().designation, "=T01");
  EXPECT_EQ(CurrentField(), 2);
}

}  // namespace
