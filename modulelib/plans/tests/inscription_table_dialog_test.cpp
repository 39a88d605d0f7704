// The inscription table dialog: the sizes held within their rules (a value left outside
// is corrected, an increment that would break a rule is refused), OK enabled exactly
// while the copies differ from the device's, a table switched on getting the defaults,
// and OK and Cancel writing back or dropping the copies.
#include "plans/inscription_table_dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "base_state.h"
#include "cp1250.h"
#include "appl_dll_vez_mu.h"
#include "moduleentry/module_entry.h"
#include "module_dialog_fixture.h"
#include "frame/module_globals.h"
#include "plans/device_signs.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// The frame on, height 20, inset 2, line width 1.5, first text 13 high, no second text.
InscriptionTableSettings FramedTable() {
  InscriptionTableSettings s{};
  s.flags = kInscriptionOn;
  s.content = kInscriptionComposed | kInscriptionFrame;
  s.width = 100;
  s.height = 20;
  s.frameInset = 2;
  s.frameWidth = 1.5;
  s.text1Width = 6;
  s.text1Height = 13;
  s.text2Width = 4;
  s.text2Height = 5;
  return s;
}

TEST(InscriptionValuesTest, AValueLeftOutsideItsRuleIsCorrected) {
  struct Case {
    const char* what;
    bool frame;
    int value;
    double typed;
    double kept;
  };
  const Case cases[] = {
      {"a width below 5", true, kTableWidth, 3, 5},
      {"a width above 1000", true, kTableWidth, 2000, 1000},
      {"a first text higher than the room the frame leaves", true, kText1Height, 14, 13},
      {"the same without the frame", false, kText1Height, 14, 14},
      {"a height that cannot hold text and frame", true, kTableHeight, 10, 20},
      {"an inset that leaves no room for the text", true, kFrameInset, 3, 2},
      {"a line width below its least", true, kFrameLineWidth, 0, 0.1},
      {"a value within its rule", true, kTableWidth, 120, 120},
  };
  for (const Case& c : cases) {
    InscriptionTableSettings s = FramedTable();
    if (!c.frame) s.content &= static_cast<uint8_t>(~kInscriptionFrame);
    InscriptionValueSet(s, c.value, c.typed);
    EXPECT_EQ(InscriptionValueCorrect(s, c.value), c.typed != c.kept ? 1 : 0) << c.what;
    EXPECT_DOUBLE_EQ(InscriptionValueGet(s, c.value), c.kept) << c.what;
  }
}

TEST(InscriptionValuesTest, AnIncrementThatWouldBreakARuleIsNotOffered) {
  InscriptionTableSettings s = FramedTable();
  EXPECT_FALSE(InscriptionStepAllowed(s, kText1Height, 1)) << "13 fills the room inside the frame";
  EXPECT_TRUE(InscriptionStepAllowed(s, kText1Height, -1));
  EXPECT_FALSE(InscriptionStepAllowed(s, kTableHeight, -1)) << "20 is the least that holds text and frame";
  EXPECT_FALSE(InscriptionStepAllowed(s, kText2Height, 1)) << "no second text";
  s.content &= static_cast<uint8_t>(~kInscriptionFrame);
  EXPECT_TRUE(InscriptionStepAllowed(s, kText1Height, 1));
  EXPECT_FALSE(InscriptionStepAllowed(s, kFrameInset, 1)) << "no frame";
  s.width = 1000;
  EXPECT_FALSE(InscriptionStepAllowed(s, kTableWidth, 1));
  s.flags = 0;
  EXPECT_FALSE(InscriptionStepAllowed(s, kTableWidth, -1)) << "a table that is off";
}

class InscriptionTableDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs_.Load();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    DeviceEdit() = DeviceEditState{};
    RecordTextSet(DeviceEdit().deviceName, "K12");
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  }
  void TearDown() override {
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
    dialogs_.Free();
  }
  InscriptionTableSettings& Edited() { return *reinterpret_cast<InscriptionTableSettings*>(DeviceEdit().inscription); }
  TempDrive drive_;
  ModuleDialogResources dialogs_;
};

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Leave(HWND dialog, int edit) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(dialog, edit)));
}

struct Seen {
  bool okAtOpen = true;
  bool okAfterSwitch = false;
  std::string widthAfterThree;
  std::string widthAfterTwoThousand;
  int beeps = 0;
};

int SwitchOnAndTypeWidths(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.okAtOpen = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationClick(dialog, 32101);
  seen.okAfterSwitch = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  const int before = AutomationLogCount();
  AutomationSetText(dialog, 32108, "3");
  Leave(dialog, 32108);
  seen.widthAfterThree = Text(dialog, 32108);
  AutomationSetText(dialog, 32108, "2000");
  Leave(dialog, 32108);
  seen.widthAfterTwoThousand = Text(dialog, 32108);
  for (int i = before; i < AutomationLogCount(); ++i) {
    AutomationEvent event{};
    if (AutomationLogGet(i, &event) && event.kind == AUTOMATION_BEEP) ++seen.beeps;
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(InscriptionTableDialogTest, ASwitchedOnTableGetsTheDefaultsAndItsSizesStayWithinTheirRules) {
  Seen seen;
  AutomationAnswerDialog("Felirati_Tabla_Box", SwitchOnAndTypeWidths, &seen);
  EXPECT_EQ(ApparatTableBox(nullptr), 1);
  EXPECT_FALSE(seen.okAtOpen) << "nothing changed yet";
  EXPECT_TRUE(seen.okAfterSwitch);
  EXPECT_EQ(seen.widthAfterThree, "5.0mm");
  EXPECT_EQ(seen.widthAfterTwoThousand, "1000.0mm");
  EXPECT_EQ(seen.beeps, 2);
  EXPECT_TRUE(Edited().flags & kInscriptionOn);
  EXPECT_EQ(Edited().content & kInscriptionComposed, kInscriptionComposed) << "the defaults";
  EXPECT_DOUBLE_EQ(+Edited().width, 1000.0);
  EXPECT_DOUBLE_EQ(+Edited().height, 20.0);
}

int ChangeAndChangeBack(HWND dialog, const char*, void* context) {
  bool* enabled = static_cast<bool*>(context);
  AutomationSetText(dialog, 32108, "120");
  enabled[0] = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationSetText(dialog, 32108, "100.0mm");
  enabled[1] = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationSetText(dialog, 32108, "130");
  return AUTOMATION_DIALOG_DONE;  // Cancel
}

TEST_F(InscriptionTableDialogTest, OkIsOfferedOnlyWhileSomethingDiffersAndCancelDropsTheChanges) {
  Edited() = FramedTable();
  const InscriptionTableSettings before = Edited();
  bool enabled[2] = {false, true};
  AutomationAnswerDialog("Felirati_Tabla_Box", ChangeAndChangeBack, enabled);
  EXPECT_EQ(ApparatTableBox(nullptr), 0);
  EXPECT_TRUE(enabled[0]);
  EXPECT_FALSE(enabled[1]) << "the width is back where it was";
  EXPECT_EQ(std::memcmp(&before, &Edited(), sizeof before), 0);
}

int StepUp(HWND dialog, const char*, void* context) {
  std::string* shown = static_cast<std::string*>(context);
  AutomationClick(dialog, 32208);  // width up
  shown[0] = Text(dialog, 32108);
  AutomationClick(dialog, 32222);  // first text height up, which the frame leaves no room for
  shown[1] = Text(dialog, 32122);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(InscriptionTableDialogTest, AnIncrementButtonStepsByOneUnlessARuleForbidsIt) {
  Edited() = FramedTable();
  std::string shown[2];
  AutomationAnswerDialog("Felirati_Tabla_Box", StepUp, shown);
  EXPECT_EQ(ApparatTableBox(nullptr), 1);
  EXPECT_EQ(shown[0], "101.0mm");
  EXPECT_EQ(shown[1], "13.0mm");
  EXPECT_DOUBLE_EQ(+Edited().width, 101.0);
  EXPECT_DOUBLE_EQ(+Edited().text1Height, 13.0);
}

int TextAttributesCancelled(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 2100);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(InscriptionTableDialogTest, ACancelledTextAttributeDialogGivesTheBorrowedColourSlotBack) {
  Edited() = FramedTable();
  Edited().text1Color = 0x123456;
  BaseState* state = TitleBlockHost()->BaseStateRecord;
  const uint32_t slot0 = state->ColorsInUse[0];
  ASSERT_NE(slot0, 0x123456u);
  const TextAttrib kept = state->TextAttribSetting;
  AutomationAnswerDialog("Felirati_Tabla_Box", TextAttributesCancelled, nullptr);
  ApparatTableBox(nullptr);
  EXPECT_EQ(state->ColorsInUse[0], slot0);
  EXPECT_EQ(std::memcmp(&kept, &state->TextAttribSetting, sizeof kept), 0);
  EXPECT_EQ(+Edited().text1Color, 0x123456);
}

// The preview paints the table in the page's colour slots 28..31: after every paint the
// page's own colours are back there, so the page is not drawn in the table's.
int PreviewPaintedTwice(HWND dialog, const char*, void* context) {
  auto* slots = static_cast<std::vector<uint32_t>*>(context);
  const uint32_t* colours = TitleBlockHost()->BaseStateRecord->ColorsInUse;
  AutomationClick(dialog, 32101);  // off: a refresh
  AutomationClick(dialog, 32101);  // on again: the table is drawn
  DRAWITEMSTRUCT item{};
  item.CtlID = 1673;
  item.hwndItem = GetDlgItem(dialog, 1673);
  SendMessageA(dialog, WM_DRAWITEM, 1673, reinterpret_cast<LPARAM>(&item));
  slots->assign(colours + 28, colours + 32);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(InscriptionTableDialogTest, ThePreviewGivesThePagesColourSlotsBack) {
  Edited() = FramedTable();
  Edited().backgroundColor = 0x010101;
  Edited().frameColor = 0x020202;
  Edited().text1Color = 0x030303;
  Edited().text2Color = 0x040404;
  RecordTextSet(Edited().text2, "Második"_cp);
  uint32_t* colours = TitleBlockHost()->BaseStateRecord->ColorsInUse;
  const std::vector<uint32_t> page = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
  std::copy(page.begin(), page.end(), colours + 28);
  std::vector<uint32_t> during;
  AutomationAnswerDialog("Felirati_Tabla_Box", PreviewPaintedTwice, &during);
  ApparatTableBox(nullptr);
  EXPECT_EQ(during, page);
  EXPECT_EQ(std::vector<uint32_t>(colours + 28, colours + 32), page);
}

}  // namespace
