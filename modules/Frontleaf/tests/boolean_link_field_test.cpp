// The counterpart of an in-board Boolean element sought in another field of a copy of
// the sample project: the project's state of that field decides whether page connects
// may reach into it; refused, the designer is asked (Yes/No) and is back in the home
// field, allowed, the page chooser of the other field opens.
#include <gtest/gtest.h>

#include <string>

#include "booleanmodify/boolean_modify_command.h"
#include "booleanmodify/modify_state.h"
#include "sample_project_fixture.h"
#include "frame/module_globals.h"
#include "frame/sql_access.h"
#include "functionwires/page_connect_commands.h"
#include "moduleentry/project_open.h"
#include "platform_paths.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class BooleanLinkField : public CoverSampleProjectTest {
 protected:
  void SetUp() override {
    CoverSampleProjectTest::SetUp();
    BooleanModify() = BooleanModifyWork{};
  }
  void TearDown() override {
    BooleanModify() = BooleanModifyWork{};
    PageConnectWorking() = PageConnectWork{};
    CoverSampleProjectTest::TearDown();
  }
};

TEST_F(BooleanLinkField, OnlyAFieldInUseTakesTheConnectAndARefusalIsAQuestion) {
  struct Case {
    uint8_t state;
    bool refused;
  };
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE(c.state);
    AutomationReset();
    ASSERT_EQ(FieldUnit().currentField, 1);
    const uint8_t kept = ProjectFieldTitles().flag[1];
    ProjectFieldTitles().flag[1] = c.state;
    bool chooserOpened = false;
    AutomationAnswerDialog("SetPageConnect_Box", [](HWND dialog, const char*, void* context) {
      *static_cast<bool*>(context) = true;
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_DONE;
    }, &chooserOpened);
    BooleanModifyWork& m = BooleanModify();
    m.linkFlags = kLinkOtherField;
    m.partnerField = 2;
    EXPECT_FALSE(LinkTargetChoose(nullptr));
    AutomationAnswerDialog("SetPageConnect_Box", nullptr, nullptr);
    ProjectFieldTitles().flag[1] = kept;
    EXPECT_EQ(FieldUnit().currentField, 1) << "back in the home field";
    EXPECT_EQ(chooserOpened, !c.refused);
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
    if (c.refused) {
      ASSERT_GE(box, 0) << "the refusal is told";
      AutomationEvent event{};
      ASSERT_TRUE(AutomationLogGet(box, &event));
      EXPECT_EQ(event.flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
      EXPECT_EQ(event.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
      EXPECT_NE(std::string(event.text).find(FieldDesignation(2)), std::string::npos) << event.text;
    } else {
      EXPECT_LT(box, 0) << "no box when the field takes connects";
    }
  }
}

}  // namespace
