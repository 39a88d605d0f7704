// A page connect whose partner is sought in another field, on a copy of the sample
// project: the designer ending the partner pick there is taken back to the field and
// the page the command started on; a partner numbered there leaves the start field's
// numbering as it was.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "sample_project_fixture.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "frame/sql_access.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/page_connect.h"
#include "record_api.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "moduleentry/project_open.h"
#include "platform_paths.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class PageConnectPartnerField : public CoverSampleProjectTest {
 protected:
  void TearDown() override {
    PageConnectWorking() = PageConnectWork{};
    CoverSampleProjectTest::TearDown();
  }
  // The partner pick from field 1's current page, field 2 current.
  static void PartnerSoughtInField2() {
    PageConnectWork& w = PageConnectWorking();
    w.actions = kActionPartnerOtherField;
    w.startField = 1;
    w.startPage = CurrentFieldState().pageNumber > 0 ? CurrentFieldState().pageNumber : 1;
    w.targetField = 2;
    ASSERT_EQ(SwitchNavigationField(2, 1), 0);
  }
};

TEST_F(PageConnectPartnerField, EndingThePartnerPickInTheOtherFieldGoesBackToTheStartField) {
  PartnerSoughtInField2();
  ASSERT_EQ(FieldUnit().currentField, 2);

  TitleBlockHost()->BaseStateRecord->PointStatus = 3;  // the pick ended with Escape
  PageConnectPartnerStep();
  EXPECT_EQ(FieldUnit().currentField, 1) << "still in the partner's field";
  EXPECT_EQ(FieldUnit().fieldOpen, 1);
}

TEST_F(PageConnectPartnerField, APartnerNumberedInTheOtherFieldLeavesTheStartFieldsNumbering) {
  PartnerSoughtInField2();
  PageConnectWork& w = PageConnectWorking();
  // The start field's numbering: 17 the highest number on its other pages, 18 the next.
  logicalnodes::FunctionWireState& wires = logicalnodes::FunctionWires();
  wires.elsewherePage = 1;
  wires.pageConnectMaxElsewhere = 17;
  w.nextNumber = 18;
  // The partner in field 2, a connect without number at (300, 200).
  DrawingDataAdress(1);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectOtherField;
  logicalnodes::PageConnectGraphicReset();
  logicalnodes::PageConnectBuild(0);
  ASSERT_GT(logicalnodes::PageConnectPaste(0, 1, 300, 200, 0), 0);
  // The first end, number 16, at (40, 50) of the start page.
  w.picked = 999999;
  w.x = 40;
  w.y = 50;
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectOtherField;
  logicalnodes::CurrentPageConnect().ownNumber = 16;
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  base->PointStatus = 1;
  const double keptScale = base->XScale;
  base->XScale = 0.2;
  const double point[2] = {300, 200};
  std::memcpy(reinterpret_cast<uint8_t*>(base) + offsetof(BaseState, PointHistory), point, sizeof point);
  PageConnectPartnerStep();
  base->XScale = keptScale;
  EXPECT_EQ(FieldUnit().currentField, 1);
  // The start field opened again scans its other pages anew (its list was read again);
  // the number the next connect there gets is its own.
  EXPECT_EQ(wires.pageConnectMaxElsewhere, 17) << "the other field's highest number taken for the start field's";
  EXPECT_EQ(PageConnectWorking().nextNumber, 18);
}

}  // namespace
