// The help of the symbol position dialog in single-line placements: a placement from the
// single-line symbol list opens the cover page help, any other the technical help, both
// at the dialog's topic; the list's placement is forgotten once it is over.
#include <gtest/gtest.h>

#include <string>

#include "command_sequencer.h"
#include "frame/monoline_commands.h"
#include "monoline_field_test.h"
#include "moduleframe/module_commands.h"
#include "point_input_answer.h"
#include "devices/symbol_choice.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"

using namespace modulelib;

namespace {

TEST(SingleLinePositionHelp, APlacementFromTheListOpensTheCoverPageHelp) {
  const struct {
    bool fromList;
    const char* file;
  } cases[] = {{true, "CoverPage"}, {false, "Technical"}};
  for (const auto& c : cases) {
    SingleLinePlacementFromList() = c.fromList;
    ShellLogClear();
    EXPECT_EQ(SingleLineSymbolPositionDlgProc(nullptr, WM_HELP, 0, 0), TRUE);
    ASSERT_EQ(ShellLogCount(), 1) << c.file;
    char line[512] = {};
    ShellLogGet(0, line, sizeof line);
    const std::string help(line);
    EXPECT_NE(help.find(c.file), std::string::npos) << help;
    EXPECT_EQ(help.substr(help.size() - 4), " 201") << help;
  }
  SingleLinePlacementFromList() = false;
}

int32_t g_bound = 0;
int32_t BindAsTheListDid(int32_t, double, const double*) { return ++g_bound; }

// The symbol tool (13014) after a placement from the list (13601) is no placement from
// the list: its position dialog opens the technical help and its third button restarts
// the placement instead of binding the symbol to a device.
TEST(SingleLinePositionHelp, TheSymbolToolForgetsTheLastPlacementFromTheList) {
  SingleLinePlacementFromList() = true;
  SymbolCoverPageHandOver() = BindAsTheListDid;
  const ModuleCommand* tool = SingleLineCommandOf(kSingleLineSymbolTool);
  ASSERT_NE(tool, nullptr);
  ModuleCommandRun(*tool, nullptr, kSingleLineSymbolTool, 0);
  EXPECT_FALSE(SingleLinePlacementFromList());
  EXPECT_EQ(SymbolCoverPageHandOver(), nullptr);
  EXPECT_STREQ(SingleLinePositionHelpName(), "Technical");
}

// A placement from the list (13601) stays one while it goes on from point to point and is
// over with its last point: the escape at the point and the position dialog's Cancel
// leave nothing of the list behind for the placement that comes next.
class ListPlacementEnd : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    AutomationReset();
  }
  void TearDown() override {
    ProcessClear();
    SingleLinePlacementFromListEnd();
    AutomationReset();
    MonolineFieldTest::TearDown();
  }
  // The placement as 13601 sets it up once a symbol was chosen.
  static void Start() {
    SymbolPlaceState& s = SymbolPlace();
    s.kind = kSymbolSingleLine;
    s.number = 0;
    s.positionDialog = SingleLineSymbolPositionDlgProc;
    s.positionStep = SingleLineSymbolPositionStep;
    s.pointCheck = SingleLinePlacementFieldsCheck;
    SingleLinePlacementFromList() = true;
    SymbolPlaceCommand(0);
  }
};

int g_positionAnswer = IDCANCEL;
int AnswerPosition(HWND dialog, const char*, void*) {
  AutomationClick(dialog, g_positionAnswer);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ListPlacementEnd, TheListsPlacementIsForgottenWhenItEnds) {
  Start();
  PointInputAnswer(POINT_RESULT_CANCEL);
  EXPECT_FALSE(SingleLinePlacementFromList()) << "escape at the point";

  AutomationAnswerDialog("SzimbolPozicioBox", AnswerPosition, nullptr);
  g_positionAnswer = kPositionNewPoint;
  Start();
  PointInputAnswer(POINT_RESULT_COMPUTED, 20, 20);
  EXPECT_TRUE(SingleLinePlacementFromList()) << "the placement goes on to a new point";
  g_positionAnswer = IDCANCEL;
  PointInputAnswer(POINT_RESULT_COMPUTED, 30, 20);
  EXPECT_FALSE(SingleLinePlacementFromList()) << "the position dialog cancelled";
  EXPECT_STREQ(SingleLinePositionHelpName(), "Technical");
}

}  // namespace
