// The fitting settings hub's wire-type button: the base wire type takes the settings'
// wire line before the list opens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fitting_dialog_fixture.h"
#include "generation_dialog.h"
#include "stores/field_records.h"
#include "vizazave_frame.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace fitting_test;

class GenerationDialogTest : public FittingDialogTest {
 protected:
  void TearDown() override {
    AutomationAnswerDialog("VizazaveBeallitBox", nullptr, nullptr);
    AutomationAnswerDialog("AramWireListBox", nullptr, nullptr);
    FittingDialogTest::TearDown();
  }
};

TEST_F(GenerationDialogTest, TheWireTypeListOpensWithTheBaseTypeOnTheSettingsWireLine) {
  FieldRecordStore& store = FieldRecords();
  WireTypeList& list = store.wireTypes;
  if (list.count < 2) list.count = 2;
  list.entry[0].number = 1;
  list.entry[0].flag = 1;
  list.entry[1].number = 2;
  list.entry[1].flag = 0;
  const uint8_t line[12] = {0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(store.wireLineAttribute, line, sizeof line);
  std::memset(list.entry[0].lineAttribute, 0, 12);
  std::memset(list.entry[1].lineAttribute, 0x11, 12);
  static std::vector<uint8_t> base, other;
  base.clear();
  other.clear();
  AutomationAnswerDialog("VizazaveBeallitBox", [](HWND d, const char*, void*) {
    AutomationClick(d, 10550);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("AramWireListBox", [](HWND d, const char*, void*) {
    const WireTypeList& l = FieldRecords().wireTypes;
    base.assign(l.entry[0].lineAttribute, l.entry[0].lineAttribute + 12);
    other.assign(l.entry[1].lineAttribute, l.entry[1].lineAttribute + 12);
    AutomationClick(d, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  ShowFittingSettingsDialog(nullptr);
  EXPECT_EQ(base, std::vector<uint8_t>(line, line + 12)) << "the base type on the settings' line";
  EXPECT_EQ(other, std::vector<uint8_t>(12, 0x11)) << "another type keeps its own";
}

}  // namespace
