// The navigation between page connects on a copy of the sample project: a partner on a
// hidden layer and a partner missing in another field, each asked with its own text; two
// ends in two fields brought into agreement; the partner search's page walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "drawing_settings_record.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_commands.h"
#include "db_elem_group.h"
#include "logicalnodes/page_connect.h"
#include "stores/project_data.h"
#include "record_api.h"
#include "sample_project_fixture.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "frame/difference_word.h"

using namespace modulekit;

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
                              double y, const char* fieldText = "") {
    logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
    logicalnodes::CurrentPageConnect().kind = field > 0 ? logicalnodes::kPageConnectOtherField : logicalnodes::kPageConnectSameField;
    logicalnodes::CurrentPageConnect().ownNumber = own;
    logicalnodes::CurrentPageConnect().targetField = field;
    logicalnodes::CurrentPageConnect().targetPage = page;
    logicalnodes::CurrentPageConnect().targetNumber = target;
    logicalnodes::PageConnectGraphicReset();
    std::snprintf(logicalnodes::CurrentPageConnectGraphic().fieldText, sizeof logicalnodes::CurrentPageConnectGraphic().fieldText, "%s", fieldText);
    logicalnodes::PageConnectBuild(0);
    return logicalnodes::PageConnectPaste(0, layer, x, y, 0);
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

// Ends in fields 1 and 2 that both hold stale references: the picked connect a stale
// target point and field text, its partner a stale field text. Followed with repairs
// allowed, each end points at the other and names the other's field.
TEST_F(NavigationQuestions, AcrossFieldsBothEndsAreRewrittenToAgree) {
  LayerShow(1, 1);
  FieldUnit().fieldWritable = 1;
  ASSERT_EQ(SwitchNavigationField(2, 1), 0);
  ASSERT_EQ(CurrentFieldState().pageNumber, 1);
  LayerShow(7, 1);
  SetActiveWriteLayer(1);
  ASSERT_GT(ConnectPlace(6, 5, 1, 1, 7, 200, 120, "stale"), 0);
  ASSERT_EQ(SwitchNavigationField(1, 1), 0);
  ASSERT_EQ(CurrentFieldState().pageNumber, 1);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  ASSERT_GT(ConnectPlace(5, 6, 2, 1, 1, 40, 50, "old"), 0);
  FieldUnit().fieldWritable = 1;
  ASSERT_TRUE(PageConnectHitTest(40, 50, false));
  EXPECT_EQ(NavigateToConnection(0), 1);
  ASSERT_EQ(FieldUnit().currentField, 2) << "the cursor on the partner";
  EXPECT_DOUBLE_EQ(Navigation().lastX, 200);
  const std::string field1 = FieldDesignation(1), field2 = FieldDesignation(2);
  ASSERT_FALSE(field1.empty());
  const auto connect = [](int32_t own) {
    const int32_t at = FindPageConnectByNumber(own);
    EXPECT_GT(at, 0) << own;
    DbElemReadAt(at);
    logicalnodes::PageConnectRead();
    logicalnodes::PageConnect c = logicalnodes::CurrentPageConnect();
    logicalnodes::PageConnectGraphicRead(at);
    return std::make_pair(c, std::string(logicalnodes::CurrentPageConnectGraphic().fieldText));
  };
  const auto [partner, partnerText] = connect(6);
  EXPECT_EQ(partnerText, field1);
  set_record_adress(FindPageConnectByNumber(6));
  EXPECT_EQ(get_record_layer(), 7) << "the rewritten partner stays on its layer";
  EXPECT_EQ(ActiveLayerGet(), 1);
  EXPECT_DOUBLE_EQ(partner.targetX, 40);
  EXPECT_DOUBLE_EQ(partner.targetY, 50);
  ASSERT_EQ(SwitchNavigationField(1, 1), 0);
  const auto [picked, pickedText] = connect(5);
  EXPECT_EQ(pickedText, field2);
  EXPECT_DOUBLE_EQ(picked.targetX, 200);
  EXPECT_DOUBLE_EQ(picked.targetY, 120);
  EXPECT_EQ(picked.targetPage, 1);
}

// The partner sought over the field's other pages while the page differences are shown:
// each page of the search is loaded with the difference-page bit and each page left is
// stored once; the page the search goes back to is no page of the search.
std::vector<std::pair<int32_t, int32_t>> g_loads;  // page, difference word
std::vector<int32_t> g_saves;
int32_t (*g_save)(int32_t) = nullptr;
void (*g_load)(int32_t) = nullptr;
TEST_F(NavigationQuestions, ThePartnerSearchLoadsDifferencePagesAndStoresEachPageOnce) {
  LayerShow(1, 1);
  FieldUnit().fieldWritable = 1;
  PageList().currentCount = 3;
  ASSERT_GT(ConnectPlace(5, 99, 0, 1, 1, 40, 50), 0);
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  g_load = services.loadPageDrawing;
  g_save = services.savePageDrawing;
  services.loadPageDrawing = [](int32_t page) {
    g_loads.emplace_back(page, DifferenceWord());
    if (g_load) g_load(page);
  };
  services.savePageDrawing = [](int32_t page) {
    g_saves.push_back(page);
    return g_save ? g_save(page) : 1;
  };
  services.isDifferent = [](int32_t query) { return query == 4 ? 1 : 0; };
  ASSERT_TRUE(PageConnectHitTest(40, 50, false));
  AutomationAnswerMessageBox(nullptr, IDNO);
  EXPECT_EQ(NavigateToConnection(0), 1);
  const int32_t word = DifferenceWord();
  DifferenceWordSet(0);
  services = kept;
  EXPECT_EQ(word & 0x80, 0) << "the bit only around the search's page changes";
  std::vector<int32_t> loaded, marked;
  for (const auto& [page, bits] : g_loads) {
    loaded.push_back(page);
    if (bits & 0x80) marked.push_back(page);
  }
  EXPECT_EQ(loaded, (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(marked, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(g_saves, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(CurrentFieldState().pageNumber, 1) << "No: on the target page";
}

}  // namespace
