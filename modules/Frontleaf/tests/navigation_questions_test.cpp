// The questions of the navigation between page connects, on a copy of the sample
// project: a partner on a hidden layer, and a partner missing in another field, each
// asked with its own text.
#include <gtest/gtest.h>

#include <string>

#include "drawing_settings_record.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "page_connect.h"
#include "record_api.h"
#include "sample_project_fixture.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"

namespace {

class NavigationQuestions : public CoverSampleProjectTest {
 protected:
  void SetUp() override {
    CoverSampleProjectTest::SetUp();
    if (HasFatalFailure()) return;
    CurrentFieldState().pageKind = 1;
    CurrentFieldState().pageNumber = 1;
    DrawingDataAdress(1);
  }
  void TearDown() override {
    DrawingDataAdress(1);
    grafik_layers_clear();
    CoverSampleProjectTest::TearDown();
  }
  // A connect numbered `own` at (x, y) on `layer`, pointing at `target` in the field and
  // page given.
  static int32_t ConnectPlace(int32_t own, int32_t target, int16_t field, int16_t page, int32_t layer, double x,
                              double y) {
    CurrentPageConnect() = PageConnect{};
    CurrentPageConnect().kind = field > 0 ? kPageConnectOtherField : kPageConnectSameField;
    CurrentPageConnect().ownNumber = own;
    CurrentPageConnect().targetField = field;
    CurrentPageConnect().targetPage = page;
    CurrentPageConnect().targetNumber = target;
    PageConnectGraphicReset();
    PageConnectBuild(0);
    return PageConnectPaste(0, layer, x, y, 0);
  }
  static void LayerShow(int32_t layer, int16_t state) {
    TitleBlockHost()->DrawingSettingsRecord->Layers.States[layer - 1] = state;
  }
  static int Asked(const char* text) {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, text, at + 1))
      ++n;
    return n;
  }
};

TEST_F(NavigationQuestions, APartnerOnAHiddenLayerIsAskedOfAndYesGoesBackToTheStart) {
  LayerShow(1, 1);
  ASSERT_GT(ConnectPlace(5, 6, 0, 1, 1, 40, 50), 0);
  const int32_t partner = ConnectPlace(6, 5, 0, 1, 1, 200, 120);
  ASSERT_GT(partner, 0);
  set_record_adress(partner);
  const int32_t layer = get_record_layer();
  ASSERT_GE(layer, 1);
  LayerShow(layer, 0);
  ASSERT_TRUE(PageConnectHitTest(40, 50, false));
  AutomationAnswerMessageBox(nullptr, IDYES);
  EXPECT_EQ(NavigateToConnection(0), 1);
  EXPECT_EQ(Asked("rajzrétege nem használható"), 1);
  EXPECT_DOUBLE_EQ(Navigation().lastX, 40) << "back on the picked connect";
  EXPECT_DOUBLE_EQ(Navigation().lastY, 50);
  // The partner's layer shown: no question, the cursor goes to the partner.
  LayerShow(layer, 1);
  AutomationLogClear();
  ASSERT_TRUE(PageConnectHitTest(40, 50, false));
  EXPECT_EQ(NavigateToConnection(0), 1);
  EXPECT_EQ(Asked("rajzrétege nem használható"), 0);
  EXPECT_DOUBLE_EQ(Navigation().lastX, 200);
}

TEST_F(NavigationQuestions, APartnerMissingInAnotherFieldIsAskedOfAsTheOtherFields) {
  LayerShow(1, 1);
  ASSERT_GT(ConnectPlace(5, 77, 2, 1, 1, 40, 50), 0);
  ASSERT_TRUE(PageConnectHitTest(40, 50, false));
  AutomationAnswerMessageBox(nullptr, IDYES);
  EXPECT_EQ(NavigateToConnection(0), 1);
  EXPECT_EQ(Asked("a másik mező egyik tervlapján sem"), 1);
  EXPECT_EQ(Asked("a mező egyik tervlapján sem"), 0);
  EXPECT_EQ(FieldUnit().currentField, 1) << "Yes: back in the starting field";
}

}  // namespace
