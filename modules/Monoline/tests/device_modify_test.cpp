// The modify dialog of a bound single-line symbol over the module's edit state: its
// rotation buttons made under the measured-angle button, the angle as the user counts
// it (the typed value negated into 0-360), the rotation buttons and the reset to the
// placed angle, and the example's track bars beside it; the nominal data button by the
// device's type and the inscription table.
#include "device_modify.h"

#include <cstring>

#include "device_dialog_controls.h"
#include "element_edit_state.h"
#include "monoline_field_test.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/project_settings.h"
#include "variants.h"
#include "win32_automation.h"
#include "win32_user.h"

namespace {

struct AngleSeen {
  bool buttonsMade = false, barsMade = false, resetAtOpen = true, resetAfterTyping = false, resetAfterReset = true;
  double typed = -1, rotated = -1, reset = -1;
};

int AnglesLooked(HWND dialog, const char*, void* context) {
  AngleSeen& seen = *static_cast<AngleSeen*>(context);
  const SingleLineEditState& e = SingleLineEdit();
  seen.buttonsMade = GetDlgItem(dialog, 20010) != nullptr && GetDlgItem(dialog, 20013) != nullptr;
  seen.barsMade = SingleLineElement().trackX != nullptr && SingleLineElement().trackY != nullptr;
  const auto enabled = [dialog](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; };
  seen.resetAtOpen = enabled(23001);
  SetDlgItemTextA(dialog, 10324, "-200");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10324, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10324)));
  seen.typed = e.angleShown;
  seen.resetAfterTyping = enabled(23001);
  AutomationClick(dialog, 20011);
  seen.rotated = e.angleShown;
  AutomationClick(dialog, 23001);
  seen.reset = e.angleShown;
  seen.resetAfterReset = enabled(23001);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

using SingleLineModifyTest = MonolineFieldTest;

TEST_F(SingleLineModifyTest, TheAngleIsTypedRotatedAndResetToThePlacedOne) {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  SingleLineEditState& e = SingleLineEdit();
  e = SingleLineEditState{};
  e.device = 3;
  e.angle = e.angleShown = 90;
  e.text.height = 2.5;
  e.text.width = 2;
  AngleSeen seen;
  AutomationAnswerDialog("MonolineasModositBox", AnglesLooked, &seen);
  EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr,
                            SingleLineSymbolModifyDlgProc, 0),
            0);
  EXPECT_TRUE(seen.buttonsMade);
  EXPECT_TRUE(seen.barsMade);
  EXPECT_FALSE(seen.resetAtOpen);
  EXPECT_EQ(seen.typed, 200.0) << "-200 negated";
  EXPECT_TRUE(seen.resetAfterTyping);
  EXPECT_EQ(seen.rotated, 270.0);
  EXPECT_EQ(seen.reset, 90.0);
  EXPECT_FALSE(seen.resetAfterReset);
}

struct TypeButtonsSeen {
  bool nominalEnabled = false;
  bool inscriptionOpened = false;
};

int InscriptionSeen(HWND dialog, const char*, void* context) {
  static_cast<TypeButtonsSeen*>(context)->inscriptionOpened = true;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int TypeButtonsLooked(HWND dialog, const char*, void* context) {
  TypeButtonsSeen& seen = *static_cast<TypeButtonsSeen*>(context);
  seen.nominalEnabled = IsWindowEnabled(GetDlgItem(dialog, 1516)) != FALSE;
  AutomationAnswerDialog("Felirati_Tabla_Box", InscriptionSeen, context);
  AutomationClick(dialog, 10505);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The nominal data are those of the device's type: without one the button is off. The
// inscription table opens over the dialog whatever the type.
TEST_F(SingleLineModifyTest, TheNominalDataFollowTheTypeAndTheInscriptionTableOpens) {
  for (const int32_t type : {0, 5}) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    SingleLineEditState& e = SingleLineEdit();
    e = SingleLineEditState{};
    e.device = 3;
    e.text.height = 2.5;
    e.text.width = 2;
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().device = 3;
    DeviceEdit().typeNumber = type;
    TypeButtonsSeen seen;
    AutomationAnswerDialog("MonolineasModositBox", TypeButtonsLooked, &seen);
    DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr, SingleLineSymbolModifyDlgProc, 0);
    EXPECT_EQ(seen.nominalEnabled, type > 0) << type;
    EXPECT_TRUE(seen.inscriptionOpened) << type;
  }
}

}  // namespace
