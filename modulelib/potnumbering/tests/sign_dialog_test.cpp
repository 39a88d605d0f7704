// The sign dialog and its pages: the codes its option buttons set, which option buttons
// are open for a placement, and the choices of the AC and DC pages.
#include "potnumbering/sign_dialog.h"

#include "potential_fixture.h"
#include "../potential_names.h"
#include "potnumbering/potential_tables.h"
#include "../sign_pages.h"

namespace {

using namespace potnumbering;

TEST(SignDialogCodes, EachOptionSetsItsBitsAndClearsItsPartner) {
  struct Case {
    int32_t command;
    int16_t direction, place, prefix;
  } cases[] = {
      {32501, 0x3, 0, 0}, {32502, 0x7, 0, 0}, {32503, 0xB, 0, 0}, {32504, 0xC, 0, 0}, {32505, 0xD, 0, 0},
      {32506, 0xE, 0, 0}, {32507, 0xF, 1, 0}, {32508, 0xF, 2, 0}, {32509, 0xF, 4, 0}, {32510, 0xF, 8, 0},
      {32521, 0xF, 0, 0xC}, {32522, 0xF, 0, 0xD}, {32523, 0xF, 0, 0xE}, {32527, 0xF, 0, 0x7}, {32528, 0xF, 0, 0xB},
  };
  for (const Case& c : cases) {
    logical::PotentialDisplayRecord r{};
    r.directionCode = 0xF;
    r.placeCode = 0;
    r.prefixCode = 0xF;
    if (c.command >= 32521) r.placeCode = 0;
    if (c.command <= 32510) r.prefixCode = 0;
    EXPECT_TRUE(SignCodeCommand(r, c.command)) << c.command;
    if (c.command <= 32506) {
      EXPECT_EQ(r.directionCode, c.direction) << c.command;
    }
    if (c.command >= 32507 && c.command <= 32510) {
      EXPECT_EQ(r.placeCode, c.place) << c.command;
    }
    if (c.command >= 32521) {
      EXPECT_EQ(r.prefixCode, c.prefix) << c.command;
    }
  }
  logical::PotentialDisplayRecord r{};
  EXPECT_FALSE(SignCodeCommand(r, 32511));
}

TEST(SignDialogCodes, PlacementOptionsOpenOnlyWhereTheyApply) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  for (int32_t id = 32501; id <= 32510; ++id)
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, dialog,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  logical::PotentialDisplayRecord r{};
  r.directionCode = 4 | 1;  // at a vertical wire
  r.placeCode = 2 | 8;
  PotentialSignOptionsShow(dialog, r);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 32502), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 32505), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 32508), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 32510), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 32504)));  // the angle is for automatic placement
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 32507)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 32509)));  // the horizontal side is not used
  r.directionCode = 0;
  PotentialSignOptionsShow(dialog, r);
  EXPECT_EQ(IsDlgButtonChecked(dialog, 32501), BST_CHECKED);
  for (int32_t id : {32504, 32507, 32509}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
  DestroyWindow(dialog);
}

class SignPagesTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    Raw("INSERT INTO POT_GROUPS (ID,NAME,DESCRIPTION,MAIN_GROUP_ID,SEQ) VALUES (50,'AC','Váltakozó',1,1),"
        "(51,'empty','Üres',1,2)");
    Raw("INSERT INTO POT_SUB_GROUP (ID,NAME,GROUPS_ID,IFIRST,IDELTA,SEQ) VALUES (60,'s',50,100,2,2),"
        "(61,'t',50,500,9,1)");
    Raw("INSERT INTO POT_ALPHABETIC (ID,NAME,GROUPS_ID,SEQ) VALUES (70,'L',50,1)");
    page_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    for (int32_t id : {kGroupCombo, kAlphabeticCombo, kSubGroupCombo})
      CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, page_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(page_);
    SignListsClear();
    PotentialNaming() = {};
    PotentialDbTest::TearDown();
  }
  HWND page_ = nullptr;
};

TEST_F(SignPagesTest, AGroupBringsItsFirstSubGroupAndKeepsTheNumberInRange) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainAc;
  r.acNumberIndex = 5;
  ASSERT_TRUE(AcGroupChoose(page_, r, 50));
  EXPECT_EQ(r.acSubGroupId, 61);  // by SEQ
  EXPECT_EQ(r.acAlphabeticId, 70);
  EXPECT_EQ(r.acNumberIndex, 5);  // 500 .. 509 has room for index 5
  EXPECT_EQ(PotentialNaming().alphabetic.NAME, "L");
  ASSERT_TRUE(AcSubGroupChoose(page_, r, 60));
  EXPECT_EQ(r.acNumberIndex, 3);  // 100 .. 102: IDELTA + 1
  EXPECT_EQ(SendMessageA(GetDlgItem(page_, kSubGroupCombo), CB_GETCOUNT, 0, 0), 2);

  EXPECT_FALSE(AcGroupChoose(page_, r, 50));  // the same group: nothing reloaded
  EXPECT_EQ(r.acSubGroupId, 60);

  ASSERT_TRUE(AcGroupChoose(page_, r, 51));  // a group without sub-groups
  EXPECT_EQ(r.acSubGroupId, 0);
  EXPECT_EQ(r.acAlphabeticId, 0);
  EXPECT_EQ(r.acNumberIndex, 1);
  EXPECT_EQ(NumberIndexAdjust(7, 0), 1);
  EXPECT_EQ(NumberIndexAdjust(2, 4), 2);
}

TEST_F(SignPagesTest, TheDcPageReloadsWhenItsOwnGroupDiffers) {
  logical::PotentialDisplayRecord r{};
  r.mainGroup = kMainDc;
  r.acGroupId = 50;  // the AC page's choice is not the DC page's
  r.dcGroupId = 0;
  ASSERT_TRUE(DcGroupChoose(page_, r, 50));
  EXPECT_EQ(r.dcSubGroupId, 61);
  EXPECT_EQ(r.dcNumberIndex, 0);  // automatic stays automatic in a wide range
  EXPECT_FALSE(DcSubGroupChoose(page_, r, 61));
  EXPECT_TRUE(DcSubGroupChoose(page_, r, 60));
  EXPECT_EQ(PotentialNaming().subGroup.IFIRST, 100);
}

}  // namespace
