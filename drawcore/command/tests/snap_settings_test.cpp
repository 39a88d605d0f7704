// The snap settings: the switches in the user state section "PtElkap" and the dialog
// "PtElkapModBeallitDlgBox" driven headless (switches, distance, its list and spin
// buttons, OK selecting point mode 9, Cancel keeping everything, a second opening).
#include "command_fixture.h"

#include <cstring>
#include <fstream>
#include <string>

#include "base_commands.h"
#include "snap_settings.h"
#include "user_state.h"
#include "win32_automation.h"

namespace {

std::string Ini(const char* key, const char* def = "") {
  char text[128] = {};
  GetPrivateProfileStringA("PtElkap", key, def, text, sizeof text, "C:\\TarvoWin32\\Q_win.ini");
  return text;
}

// What the user does in the dialog, then the button that ends it.
struct DialogActions {
  std::vector<int> clicks;
  const char* distance = nullptr;
  int end = IDOK;
  int32_t nested = -1;  // result of a second opening from inside the dialog
  std::vector<int> checks;
  std::string shown;
};

int Act(HWND dialog, const char*, void* context) {
  auto* a = static_cast<DialogActions*>(context);
  for (int id : {32221, 32222, 32223, 32224, 32225, 32226, 32227, 32243, 32244})
    a->checks.push_back(static_cast<int>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0)));
  char text[64] = {};
  AutomationGetText(dialog, 32237, text, sizeof text);
  a->shown = text;
  if (a->distance) AutomationSetText(dialog, 32237, a->distance);
  for (int id : a->clicks) AutomationClick(dialog, id);
  a->nested = SnapSettingsBox(dialog);
  AutomationClick(dialog, a->end);
  return AUTOMATION_DIALOG_DONE;
}

class SnapSettingsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    UserStateSync(0);
  }
  int32_t Run(DialogActions& a) {
    AutomationAnswerDialog("PtElkapModBeallitDlgBox", Act, &a);
    return SnapSettingsBox(window_);
  }
};

TEST_F(SnapSettingsTest, SwitchesAreReadWithTheirDefaultsAndWrittenOnlyWhenChanged) {
  SnapSettings s{};
  SnapSettingsIni(&s, 0);
  EXPECT_EQ((std::vector<int32_t>{s.MeglevoPt, s.FelezoPt, s.MerolegesFl, s.MetszoPtFl, s.KorKozeppont,
                                  s.KorErinto, s.Parhuzamos, s.FoIranyba, s.Racs}),
            (std::vector<int32_t>{1, 1, 1, 1, 0, 1, 1, 0, 0}));
  SnapSettingsIni(&s, 1);  // all at their defaults: nothing written
  EXPECT_EQ(Ini("MeglevoPt", "none"), "none");
  EXPECT_EQ(Ini("Racs", "none"), "none");
  s.MeglevoPt = 0;
  s.Racs = 1;
  SnapSettingsIni(&s, 1);
  EXPECT_EQ(Ini("MeglevoPt"), "-");
  EXPECT_EQ(Ini("Racs"), "+");
  EXPECT_EQ(Ini("FelezoPt", "none"), "none");
  SnapSettings back{};
  SnapSettingsIni(&back, 0);
  EXPECT_EQ(back.MeglevoPt, 0);
  EXPECT_EQ(back.Racs, 1);
}

TEST_F(SnapSettingsTest, OkStoresTheSwitchesAndTheDistanceAndSelectsAutomaticCapture) {
  state().PointMod = 1;  // grid input before
  WritePrivateProfileStringA("PtElkap", "KorErinto", "-", "C:\\TarvoWin32\\Q_win.ini");
  DialogActions a;
  a.clicks = {32221, 32225, 32244};  // existing points off, centres and grid on
  a.distance = "2,5";
  EXPECT_EQ(Run(a), IDOK);
  // The dialog showed the stored switches and the default distance.
  EXPECT_EQ(a.checks, (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(a.shown, "1.000");
  EXPECT_EQ(a.nested, 0);  // a second opening was refused with message 121
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "BaseMessageBox", 0), 0);

  EXPECT_EQ(Ini("MeglevoPt"), "-");
  EXPECT_EQ(Ini("KorKozeppont"), "+");
  EXPECT_EQ(Ini("Racs"), "+");
  EXPECT_EQ(Ini("KorErinto"), "-");
  EXPECT_EQ(Ini("AktPTav"), "2.500");
  SnapSettings live{};
  SnapSettingsGet(&live);
  EXPECT_EQ(live.MeglevoPt, 0);
  EXPECT_EQ(live.KorKozeppont, 1);
  EXPECT_EQ(live.KorErinto, 0);
  EXPECT_EQ(live.Racs, 1);
  EXPECT_EQ(live.AktPTav, 2.5);
  EXPECT_EQ(state().PointMod, 9);
  EXPECT_EQ(input_->ModDlgMode, 9);
  EXPECT_EQ(input_->SavedPointMod, 9);
  EXPECT_EQ(SnapSettingsChangedFlag(), 1);
}

TEST_F(SnapSettingsTest, CancelKeepsTheModeAndTheSettings) {
  state().PointMod = 1;
  DialogActions a;
  a.clicks = {32221, 32225};
  a.distance = "7";
  a.end = IDCANCEL;
  EXPECT_EQ(Run(a), IDCANCEL);
  EXPECT_EQ(state().PointMod, 1);
  EXPECT_EQ(Ini("MeglevoPt", "none"), "none");
  EXPECT_EQ(Ini("AktPTav", "none"), "none");
  SnapSettings live{};
  SnapSettingsGet(&live);
  EXPECT_EQ(live.MeglevoPt, 1);
  EXPECT_EQ(live.KorKozeppont, 0);
  EXPECT_EQ(SnapSettingsChangedFlag(), 0);
}

TEST_F(SnapSettingsTest, TheSpinButtonsStepTheDistanceAndTheListIsKept) {
  WritePrivateProfileStringA("PtElkap", "AktPTav", "99999,995", "C:\\TarvoWin32\\Q_win.ini");
  WritePrivateProfileStringA("PtElkap", "Data0", "0.500", "C:\\TarvoWin32\\Q_win.ini");
  DialogActions a;
  // Up twice: the second passes the maximum; then into the list, which had 0.500.
  a.clicks = {32240, 32240, 32239, 32239};
  EXPECT_EQ(Run(a), IDOK);
  EXPECT_EQ(Ini("AktPTav"), "100000.000");
  EXPECT_EQ(Ini("Data0"), "0.500");
  EXPECT_EQ(Ini("Data1"), "100000.000");
  EXPECT_EQ(Ini("Data2", "none"), "none");
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);  // the clamp and the double add

  DialogActions down;
  down.distance = "0.500";
  down.clicks = {32238, 32241};  // out of the list, then one step down
  EXPECT_EQ(Run(down), IDOK);
  EXPECT_EQ(Ini("AktPTav"), "0.490");
  // The list now holds only the other value; the stale key of the longer list stays.
  EXPECT_EQ(Ini("Data0"), "100000.000");
}

TEST_F(SnapSettingsTest, TheDispatcherCommandOpensTheDialog) {
  DialogActions a;
  a.end = IDCANCEL;
  AutomationAnswerDialog("PtElkapModBeallitDlgBox", Act, &a);
  BaseCommandDispatch(1017, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "PtElkapModBeallitDlgBox", 0), 0);
}

}  // namespace
