// The save check of a confirmed sign: how each other sign of the equipotential compares
// with it, which of them may be chosen, and when no dialog is needed.
#include "../sign_save_check.h"

#include <cstring>

#include "potential_fixture.h"
#include "potnumbering/potential_tables.h"
#include "win32_automation.h"

namespace {

using namespace potnumbering;

class SignSaveCheckTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    SignEditFlow() = SignEditFlowState{};
    record_ = logical::PotentialDisplayRecord{};
    record_.id = -1;
    record_.equalId = 5;
    record_.mainGroup = kMainAc;
    record_.subGroupId = 20;
    record_.alphabeticId = 30;
    record_.number = 1;
    std::strcpy(record_.name, "L100");
    EditedPotentialSign() = record_;
  }
  void TearDown() override {
    SignEditFlow() = SignEditFlowState{};
    PotentialSaveList().clear();
    PotentialDbTest::TearDown();
  }
  static logical::Potencial Sign(int32_t id, const char* name, int32_t subGroup, int32_t prefixCode = 0,
                        int32_t prefixField = 0) {
    logical::Potencial p;
    p.ID = id;
    p.SetName(name);
    p.POT_EQUAL_ID = 5;
    p.MAIN_GROUP_ID = kMainAc;
    p.SUB_GROUP_ID = subGroup;
    p.ALPHABETIC_ID = 30;
    p.NUMBER = 1;
    p.PREFIX_CODE = prefixCode;
    p.PREFIX_FIELD = prefixField;
    p.POS_FIELD = 3;
    return p;
  }
  static std::vector<int32_t> Statuses() {
    std::vector<int32_t> out;
    for (const logical::Potencial& p : PotentialSaveList()) out.push_back(p.STATE & 0x1E0);
    return out;
  }
  logical::PotentialDisplayRecord record_{};
};

TEST_F(SignSaveCheckTest, EachSignIsComparedByTextAndData) {
  SignEditFlowState& flow = SignEditFlow();
  flow.equalSigns = {Sign(1, "L100", 20), Sign(2, "L100", 21), Sign(3, "L101", 20)};
  flow.equalSigns[0].STATE = 0x08;  // other flags of a sign stay
  record_.id = 2;
  EXPECT_TRUE(SaveListBuild(record_, flow));
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kSaveSame, kSaveEdited, kSaveChosen}));
  EXPECT_EQ(PotentialSaveList()[0].STATE, 0x08 | kSaveSame);

  record_.id = -1;
  EXPECT_TRUE(SaveListBuild(record_, flow));  // the same text with another sub-group
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kSaveSame, kSaveUnchosen, kSaveChosen}));

  // A field-name prefix of 0 stands for the current field (3) on the record's side.
  flow.equalSigns = {Sign(1, "L100", 20, 1 | 4, 3), Sign(2, "L100", 20, 1 | 4, 4)};
  record_.prefixCode = 1 | 4;
  SaveListBuild(record_, flow);
  EXPECT_EQ(Statuses()[0], kSaveSame);
}

TEST_F(SignSaveCheckTest, OnlyDifferingSignsCanBeChosen) {
  logical::Potencial edited = Sign(1, "L100", 20), same = Sign(2, "L100", 20), other = Sign(3, "L100", 21);
  edited.STATE = kSaveEdited;
  same.STATE = kSaveSame;
  other.STATE = kSaveUnchosen;
  EXPECT_FALSE(SaveEntryChoose(edited, true));
  EXPECT_FALSE(SaveEntryChoose(same, true));
  EXPECT_EQ(edited.STATE, kSaveEdited);
  EXPECT_TRUE(SaveEntryChoose(other, true));
  EXPECT_EQ(other.STATE, kSaveChosen);
  EXPECT_FALSE(SaveEntryChoose(other, true));
  EXPECT_TRUE(SaveEntryChoose(other, false));
  EXPECT_EQ(other.STATE, kSaveUnchosen);
}

TEST_F(SignSaveCheckTest, NoDialogWhenNothingWouldDiffer) {
  SignEditFlowState& flow = SignEditFlow();
  flow.takeChoice = true;
  EXPECT_EQ(SavePotentialSigns(nullptr), 0);  // no signs
  EXPECT_FALSE(flow.takeChoice);
  flow.equalSigns = {Sign(-1, "L100", 20)};
  EXPECT_EQ(SavePotentialSigns(nullptr), 0);  // only the edited sign itself
  flow.equalSigns = {Sign(1, "L100", 20), Sign(2, "L100", 20)};
  EXPECT_EQ(SavePotentialSigns(nullptr), 0);  // all alike: the sign dialog closes
  EditedPotentialSign().equalId = 0;
  flow.equalSigns = {Sign(1, "L101", 20)};
  EXPECT_EQ(SavePotentialSigns(nullptr), 0);  // no equipotential
  EXPECT_TRUE(AutomationLogFind(AUTOMATION_DIALOG, "PotencialSignSave", 0) < 0);
}

}  // namespace
