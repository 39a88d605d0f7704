// The layer of the plan-nature marks: the choice of the mark layer from a name and its
// rule on a page's layer table, and the layer box through its window, with OK enabled
// only while the name or the rule differs from what the box was opened with.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "moduleentry/module_entry.h"
#include "module_resources.h"
#include "plannature/plan_nature_layers.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

class MarkLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof *host_);
    settings_ = std::make_unique<DrawingSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->ActiveLayer = 1;
    host_->DrawingSettingsRecord = settings_.get();
    ModuleGlobalsRecord().host = host_.get();
    Layer(0, "Alap");
    Layer(3, "Keret");
    Layer(5, "Bontás");
    Layer(20, "", 1);   // used, without a name
    Layer(30, "Rejtett", 0);
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  void Layer(int slot, const char* name, int16_t state = 1) {
    std::strcpy(settings_->Layers.Names[slot], name);
    settings_->Layers.States[slot] = state;
  }
  std::unique_ptr<ApplDllVezMu> host_;
  std::unique_ptr<DrawingSettings> settings_;
};

TEST_F(MarkLayers, TheNameAndTheRuleGiveTheMarkLayer) {
  struct Case {
    int32_t set;
    const char* name;
    int32_t layer;
  } cases[] = {
      {0, "Bontás", 6},   // a name that exists wins over the rule
      {0, "Nincs", 1},    // the page's current layer
      {1, "", 21},        // the first used layer above 17
      {1, "Nincs", 21},
      {2, "Keret", 4},
  };
  for (const Case& c : cases) {
    SelectMarkLayer(c.set, c.name, 17, 0);
    EXPECT_EQ(MarkLayer(), c.layer) << c.set << " " << c.name;
  }
  EXPECT_EQ(settings_->Modified, 0);
  SelectMarkLayer(2, "Bontandó elemek", 17, 0);
  EXPECT_EQ(MarkLayer(), 2) << "the first layer without a name";
  EXPECT_STREQ(settings_->Layers.Names[1], "Bontandó elemek");
  EXPECT_EQ(settings_->Layers.States[1], 1);
  EXPECT_EQ(settings_->Modified, 1);
}

TEST_F(MarkLayers, WithEveryLayerNamedANewNameKeepsTheCurrentLayer) {
  for (int slot = 0; slot < LAYER_COUNT; ++slot)
    if (!settings_->Layers.Names[slot][0]) std::snprintf(settings_->Layers.Names[slot], LAYER_NAME_SIZE, "R%i", slot);
  settings_->ActiveLayer = 7;
  SelectMarkLayer(2, "Új", 17, 0);
  EXPECT_EQ(MarkLayer(), 7);
  EXPECT_EQ(settings_->Modified, 0);
}

struct BoxSeen {
  int items = -1;
  std::string selected;
  bool okAtStart = true, okAfterRadio = false, okBack = true;
};
BoxSeen* g_seen = nullptr;

TEST_F(MarkLayers, TheBoxListsTheNamedLayersInUseAndCarriesItsChoiceBackOnOk) {
  TempDrive drive;
  DiradarResources resources;
  ASSERT_TRUE(resources.Loaded());
  AutomationReset();
  BoxSeen seen;
  g_seen = &seen;
  AutomationAnswerDialog("PlanNature_Layer_Set_Box", [](HWND dialog, const char*, void*) {
    BoxSeen& s = *g_seen;
    s.items = static_cast<int>(SendDlgItemMessageA(dialog, 32110, CB_GETCOUNT, 0, 0));
    char text[64] = "";
    GetDlgItemTextA(dialog, 32110, text, sizeof text);
    s.selected = text;
    s.okAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
    AutomationClick(dialog, 32103);
    s.okAfterRadio = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
    AutomationClick(dialog, 32102);
    s.okBack = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
    AutomationClick(dialog, 32103);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PlanNaturePlan plan{};
  std::strcpy(plan.LayerName, "Bontás");
  plan.LayerSet = 1;
  EXPECT_EQ(ShowPlanNatureLayerBox(nullptr, plan, 0), 1);
  EXPECT_EQ(seen.items, 2) << "from the fourth layer on, named and in use: Keret and Bontás";
  EXPECT_EQ(seen.selected, "Bontás");
  EXPECT_FALSE(seen.okAtStart);
  EXPECT_TRUE(seen.okAfterRadio);
  EXPECT_FALSE(seen.okBack) << "the rule the box was opened with";
  EXPECT_EQ(plan.LayerSet, 2);
  EXPECT_STREQ(plan.LayerName, "Bontás");
  AutomationReset();
}

}  // namespace
