// The function wire commands' dialogs: a drawn wire given another kind while the
// selection dialog's list dialog restyles the drawing is not written a second time; a new
// page connect opens its dialog ready to be placed with the number it was given.
#include <gtest/gtest.h>

#include <vector>

#include "frame/module_globals.h"
#include "function_wire_list.h"
#include "function_wire_pages.h"
#include "functionwires/function_wires.h"
#include "functionwires/navigation.h"
#include "page_connect.h"
#include "functionwires/page_connect_commands.h"
#include "platform_paths.h"
#include "record_api.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

constexpr int32_t kSlot = 2;

// The live wires of the drawing.
int LiveWires() {
  DrawingDataAdress(1);
  rewind_record();
  int n = 0;
  while (uint8_t type = next_record(252, 1))
    if (type == REC_POLYLINE && FunctionWireSlotOf(GetGrafikType()) >= 0) ++n;
  return n;
}

// The list dialog opened from the selection box gave the wire's kind a new colour and
// restyled the drawing; then the designer chose the kind with OK.
int RestyledThenOk(HWND dialog, const char*, void*) {
  FunctionWires().list.slots[kSlot].line.color = 4;
  bool changed[kFunctionWireSlots] = {};
  changed[kSlot] = true;
  EXPECT_EQ(FunctionWiresRestyleCurrent(changed, false), 1);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class FunctionWireDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(FRONTLEAF_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    FunctionWireList& list = FunctionWires().list;
    list.slotCount = kSlot + 1;
    list.slots[kSlot].position = 1;
    list.slots[kSlot].line = LineAttrib{0, 3, 1};
  }
  void TearDown() override {
    AutomationAnswerDialog("IEC_61850_Wire_Select_Box", nullptr, nullptr);
    AutomationAnswerDialog("MadeOperatePageConncet_Box", nullptr, nullptr);
    CurrentPageConnect() = PageConnect{};
    FunctionWires() = FunctionWireState{};
    DrawingDataAdress(1);
    grafik_layers_clear();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = nullptr;
  }
  TempDrive drive_;
  HMODULE resources_ = nullptr;
};

TEST_F(FunctionWireDialogs, AWireTheListDialogRestyledIsNotWrittenAgain) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 3, 1};
  const double points[4] = {0, 0, 40, 0};
  SetLine(&line, 2, points);
  FunctionWireRecordWrite(kSlot, 1);
  const int32_t address = FunctionWireAtPoint(20, 0.05);
  ASSERT_GT(address, 0);
  ASSERT_EQ(LiveWires(), 1);

  AutomationAnswerDialog("IEC_61850_Wire_Select_Box", RestyledThenOk, nullptr);
  EXPECT_EQ(FunctionWireKindChange(address, kSlot), 0) << "the wire went with the restyling";
  EXPECT_EQ(LiveWires(), 1) << "the wire is drawn twice";
}

TEST_F(FunctionWireDialogs, ANewPageConnectCanBePlacedWithTheNumberItWasGiven) {
  CurrentPageConnect() = PageConnect{};
  CurrentPageConnect().kind = kPageConnectSameField;
  static int okEnabled;
  okEnabled = -1;
  AutomationAnswerDialog("MadeOperatePageConncet_Box", [](HWND dialog, const char*, void*) {
    okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) ? 1 : 0;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  PageConnectDlg();
  EXPECT_EQ(okEnabled, 1) << "the numbered new connect differs from nothing the dialog kept";
}

}  // namespace
