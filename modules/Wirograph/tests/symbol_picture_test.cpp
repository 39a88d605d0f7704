// The picture settings of a symbol part: what each button changes, and the dialog as a
// user leaves it, OK and Cancel both keeping what it set.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "devices/device_edit_state.h"
#include "frame/module_shell.h"
#include "parts/wirograph_symbol_picture.h"
#include "parts_dialog_fixture.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

TEST(SymbolPictureCommands, TheLabelsPlaceTextAndAngleOnlyChangeWhileTheLabelIsShown) {
  SymbolPictureSettings hidden;
  hidden.label = 0;
  hidden.place = 3;
  for (int id : {32401 + 7, 32426, 32326, 32432}) {
    SymbolPictureSettings s = hidden;
    EXPECT_FALSE(SymbolPictureCommand(s, id)) << id;
    EXPECT_EQ(std::memcmp(&s, &hidden, sizeof s), 0) << id;
  }
  SymbolPictureSettings s;
  EXPECT_TRUE(SymbolPictureCommand(s, 32401 + 23));
  EXPECT_EQ(s.place, 23);
  EXPECT_FALSE(SymbolPictureCommand(s, 32326));  // only with the automatic text
  EXPECT_TRUE(SymbolPictureCommand(s, 32426));
  EXPECT_TRUE(SymbolPictureCommand(s, 32326));
  EXPECT_EQ(+s.label, kLabelShown | kLabelAutomatic | kLabelAutomaticAlternate);
  // The angle turns between 0 and 90; an odd angle read from a record becomes 0.
  s.angle = 45;
  for (float expected : {0.0f, 90.0f, 0.0f}) {
    EXPECT_TRUE(SymbolPictureCommand(s, 32432));
    EXPECT_EQ(s.angle, expected);
  }
  EXPECT_TRUE(SymbolPictureCommand(s, 32425));
  EXPECT_EQ(s.label & kLabelShown, 0);
  EXPECT_TRUE(SymbolPictureCommand(s, 32105));
  EXPECT_TRUE(SymbolPictureCommand(s, 32109));
  EXPECT_EQ(+s.firstChoice, 1);
  EXPECT_EQ(+s.secondChoice, 1);
}

class SymbolPictureDialog : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    circuit::DeviceEditState& e = circuit::DeviceEdit();
    e.device.record.symbolCount = 2;
    e.part = 1;
    e.partKind = 0;
    std::strcpy(e.label.text, "K1 motor");
    SymbolPicture() = SymbolPictureSettings{};
    SymbolPicture().place = 4;
  }
};

struct Visit {
  int end = IDOK;
  std::string text;
  bool placeEnabled = false;
};

int Change(HWND dialog, const char*, void* context) {
  auto* visit = static_cast<Visit*>(context);
  char text[80] = "";
  GetDlgItemTextA(dialog, 32428, text, sizeof text);
  visit->text = text;
  AutomationClick(dialog, 32401 + 10);
  AutomationClick(dialog, 32432);
  AutomationClick(dialog, 32101);
  SetDlgItemTextA(dialog, 32428, "K1 szivattyu");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32428, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32428)));
  AutomationClick(dialog, 32425);
  visit->placeEnabled = IsWindowEnabled(GetDlgItem(dialog, 32401)) != 0;
  AutomationClick(dialog, visit->end);
  return AUTOMATION_DIALOG_DONE;
}

// The dialog's settings belong to the device being edited: whichever way it is left,
// they stay there for the device dialog to write or drop.
TEST_F(SymbolPictureDialog, CancelKeepsWhatTheDialogSetAsOkDoes) {
  for (int end : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(end);
    SymbolPicture() = SymbolPictureSettings{};
    SymbolPicture().place = 4;
    std::strcpy(circuit::DeviceEdit().label.text, "K1 motor");
    Visit visit;
    visit.end = end;
    AutomationAnswerDialog("SymbolPictureSet", Change, &visit);
    EXPECT_EQ(SymbolPictureDlg(owner_), 1);
    EXPECT_EQ(visit.text, "K1 motor");
    EXPECT_FALSE(visit.placeEnabled);
    const SymbolPictureSettings& s = SymbolPicture();
    EXPECT_EQ(s.place, 10);
    EXPECT_EQ(s.angle, 90.0f);
    EXPECT_EQ(+s.connections, 1);
    EXPECT_EQ(s.label & kLabelShown, 0);
    EXPECT_STREQ(circuit::DeviceEdit().label.text, "K1 szivattyu");
  }
}

TEST_F(SymbolPictureDialog, WithoutACurrentSymbolPartNothingOpens) {
  for (int32_t part : {-1, 2}) {
    circuit::DeviceEdit().part = part;
    AutomationLogClear();
    EXPECT_EQ(SymbolPictureDlg(owner_), 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "SymbolPictureSet", 0), -1);
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
  }
  circuit::DeviceEdit().part = 0;
  circuit::DeviceEdit().partKind = 1;  // a box part has no symbol picture
  EXPECT_EQ(SymbolPictureDlg(owner_), 0);
}

}  // namespace
