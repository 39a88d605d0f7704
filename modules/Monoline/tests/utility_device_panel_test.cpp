// The QXV-PELO device panel's data dialogs on their real templates: the extended data by
// the data labels of the device's kind, the operating data with the columns of its
// phases, edited and written to the device only when they changed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "monoline_field_test.h"
#include "phase_operating_data.h"
#include "plans/device_signs.h"
#include "utility_catalogues.h"
#include "devices/utility_device_panel.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 7;

class UtilityDevicePanelTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    ModuleResourceInstance() = ModuleGlobalsRecord().resource;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    SingleLineEdit() = SingleLineEditState{};
    SingleLineEdit().device = kDevice;
    DeviceEdit() = DeviceEditState{};
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleResourceInstance() = nullptr;
    MonolineFieldTest::TearDown();
  }
  HWND owner_ = nullptr;
};

struct Seen {
  std::string texts[4];
  int okEnabled = -1;
  const char* type = nullptr;  // typed into the first phase's edit, null: nothing
};

std::string Text(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return cp1250::ToUtf8(text);
}

std::string ColumnTitle(HWND list, int column) {
  char title[128] = "";
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = title;
  c.cchTextMax = sizeof title;
  ListView_GetColumn(list, column, &c);
  return cp1250::ToUtf8(title);
}

int OperatingAnswer(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  HWND list = GetDlgItem(dialog, 14001);
  seen.texts[0] = ColumnTitle(list, 2);
  seen.texts[1] = ColumnTitle(list, 3);
  seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) ? 1 : 0;
  if (seen.type) {
    AutomationSetText(dialog, 32103, seen.type);
    seen.texts[2] = IsWindowEnabled(GetDlgItem(dialog, IDOK)) ? "OK" : "";
  }
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(UtilityDevicePanelTest, ADeviceOfSAndTEditsItsOperatingDataInTwoColumns) {
  SingleLineEdit().voltage = 1;     // a PELO code
  SingleLineEdit().phases = 2 | 4;  // S and T
  Seen seen;
  seen.type = "  12 kA";
  AutomationAnswerDialog("Uzem2FBox", OperatingAnswer, &seen);
  EXPECT_EQ(OperatingDataEdit(owner_), 0);
  EXPECT_EQ(seen.texts[0], "'S' fázis üzemviteli adat");
  EXPECT_EQ(seen.texts[1], "'T' fázis üzemviteli adat");
  EXPECT_EQ(seen.okEnabled, 0) << "nothing edited yet";
  EXPECT_EQ(seen.texts[2], "OK") << "an edit enables OK";
  std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  PhaseOperatingDataRead(FieldUnit().unit, kDevice);
  EXPECT_STREQ(PhaseOperatingData().slot[1][0], "12 kA") << "the S block, leading blanks removed";
  EXPECT_STREQ(PhaseOperatingData().slot[0][0], "");

  // OK without an edit writes nothing and still confirms.
  seen = Seen{};
  AutomationAnswerDialog("Uzem2FBox", OperatingAnswer, &seen);
  EXPECT_EQ(OperatingDataEdit(owner_), 0);
  PhaseOperatingDataRead(FieldUnit().unit, kDevice);
  EXPECT_STREQ(PhaseOperatingData().slot[1][0], "12 kA");

  // Without a utility code nothing opens.
  SingleLineEdit().voltage = 0;
  AutomationLogClear();
  EXPECT_EQ(OperatingDataEdit(owner_), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
}

// The user types into the in-place editor once its loop runs, and presses Enter.
void CALLBACK TypeAndEnter(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), "630 A");
  PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 0);
}

int ClickCellAndEdit(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 14001);
  click.hdr.idFrom = 14001;
  click.hdr.code = NM_CLICK;
  click.iItem = 0;
  click.iSubItem = 2;  // the first phase column
  SetTimer(dialog, 79, 10, TypeAndEnter);
  SendMessageA(dialog, WM_NOTIFY, 14001, reinterpret_cast<LPARAM>(&click));
  seen.texts[0] = Text(dialog, 32103);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  return AUTOMATION_DIALOG_WAIT;
}

TEST_F(UtilityDevicePanelTest, AClickIntoAPhaseCellEditsItInPlace) {
  // A kind without operating items ("Egyéb"): one row, so that Enter ends the editing
  // there instead of going on to the row below.
  SingleLineEdit().voltage = 27;
  SingleLineEdit().phases = 1;  // R
  Seen seen;
  AutomationAnswerDialog("Uzem1FBox", ClickCellAndEdit, &seen);
  EXPECT_EQ(OperatingDataEdit(owner_), 0);
  EXPECT_EQ(seen.texts[0], "630 A") << "the phase's edit follows the editor";
  std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  PhaseOperatingDataRead(FieldUnit().unit, kDevice);
  EXPECT_STREQ(PhaseOperatingData().slot[0][0], "630 A");
}

int ExtendedAnswer(HWND dialog, const char* name, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.texts[0] = name;
  seen.texts[1] = Text(dialog, 1653);
  seen.texts[2] = Text(dialog, 1665);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(UtilityDevicePanelTest, TheExtendedDataDialogHasTheKindsDataLabels) {
  std::strcpy(utilitymode::CatalogueDataFolder(), "C:\\Data\\");
  ASSERT_EQ(UtilityCataloguesWrite("C:\\Data\\", SampleUtility::kPelo), 0);
  std::strcpy(DeviceEdit().nominal, "20\t400\t16");
  DeviceEdit().construct = 3;
  const struct {
    int16_t code;
    const char* dialog;
  } cases[] = {{1, "SetBov3Box"}, {5, "SetBov2Box"}};
  for (const auto& c : cases) {
    Seen seen;
    SingleLineEdit().voltage = c.code;
    AutomationAnswerDialog(c.dialog, ExtendedAnswer, &seen);
    ExtendedDataShow(owner_);
    EXPECT_EQ(seen.texts[0], c.dialog) << c.code;
    EXPECT_EQ(seen.texts[2], "20") << "the data text's first value";
  }
  SingleLineEdit().voltage = 1;
  Seen seen;
  AutomationAnswerDialog("SetBov3Box", ExtendedAnswer, &seen);
  ExtendedDataShow(owner_);
  EXPECT_EQ(seen.texts[1], "Un [kV]");
}

}  // namespace
