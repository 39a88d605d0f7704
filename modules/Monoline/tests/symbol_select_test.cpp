// The module's catalogue choice of a single-line symbol: what it hands the picker (the
// choice flag, the symbol group, no view result, the allowed sources), its mark of a
// chosen single-line symbol, and the position dialog's other-symbol button, which
// chooses through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_sequencer.h"
#include "monoline_field_test.h"
#include "frame/monoline_frame.h"
#include "point_input_answer.h"
#include "devices/symbol_choice.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "win32_automation.h"

using namespace modulelib;

namespace {

class SingleLineSymbolChoice : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
    AutomationReset();
    SymbolPlace() = SymbolPlaceState{};
    SymbolPlace().kind = kSymbolSingleLine;
    SingleLineModule().singleLineSymbolChosen = 0;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ProcessClear();
    SingleLinePlacementFromListEnd();
    SymbolPlace() = SymbolPlaceState{};
    SingleLineModule().singleLineSymbolChosen = 0;
    AutomationReset();
    MonolineFieldTest::TearDown();
  }
  HWND owner_ = nullptr;
};

// The list's placement asks with the choice flag and its sources, the device dialog's
// symbol choice with the device's voltage group; neither gives the picker a view result
// to write into (the utility argument in its place faulted in the picker).
TEST_F(SingleLineSymbolChoice, ThePickerGetsTheGroupAndTheSourcesAndNoViewResult) {
  const struct {
    int32_t flag, group, sources;
    const char* asked;
  } cases[] = {{1, 0, 2, "1/0/0/2/1"}, {1, 0, 0, "1/0/0/0/1"}, {0, 4, 2, "0/4/0/2/1"}};
  for (const auto& c : cases) {
    SingleLineModule().singleLineSymbolChosen = 0;
    EXPECT_EQ(SingleLineSymbolSelect(owner_, c.flag, c.group, c.sources), 1) << c.asked;
    EXPECT_STREQ(SymbolPlace().name, c.asked);
    EXPECT_EQ(SymbolPlace().number, 3) << "the module's own database is not qualified here";
    EXPECT_EQ(SingleLineModule().singleLineSymbolChosen, 1) << c.asked;
  }
}

int AnswerOtherSymbolThenCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, kPositionOtherSymbol);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The other-symbol button of a single-line placement chooses through the module: the
// symbol chosen there counts as a single-line symbol taken from the catalogue.
TEST_F(SingleLineSymbolChoice, TheOtherSymbolButtonChoosesThroughTheModule) {
  SymbolPlaceState& s = SymbolPlace();
  s.number = 0;
  s.positionDialog = SingleLineSymbolPositionDlgProc;
  s.positionStep = SingleLineSymbolPositionStep;
  s.pointCheck = SingleLinePlacementFieldsCheck;
  s.groupBuild = SingleLineSymbolGroupBuild;
  SingleLinePlacementFromList() = true;
  AutomationAnswerDialog("SzimbolPozicioBox", AnswerOtherSymbolThenCancel, nullptr);
  SymbolPlaceCommand(0);
  PointInputAnswer(POINT_RESULT_COMPUTED, 20, 20);
  EXPECT_EQ(SingleLineModule().singleLineSymbolChosen, 1);
  EXPECT_STREQ(SymbolPlace().name, "0/0/0/0/1");
  EXPECT_EQ(SymbolPlace().number, 3);
}

}  // namespace
