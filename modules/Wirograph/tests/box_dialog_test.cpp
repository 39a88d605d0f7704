// The marking rules of the box dialogs' terminal lists in their click mode: a click on
// a marked row takes its mark back, the other selected rows on no box are marked, and a
// terminal that lies on a box is never marked.
#include "boxes/box_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boxes/box_model.h"
#include "boxes/box_terminals.h"
#include "devices/device_store.h"
#include "frame/user_settings.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

TEST(BoxTerminalMarks, AClickTogglesAndPlacedTerminalsStayUnmarked) {
  std::memset(&Apparatus().terminals, 0, sizeof Apparatus().terminals);
  Apparatus().record.terminalCount = 4;
  BoxTerminalRecord* t = Apparatus().terminals.point;
  t[2].placement = 3;  // on box 3
  bool selected[4] = {true, false, true, true};
  EXPECT_TRUE(BoxTerminalMarkToggle(selected, 4, 0));
  EXPECT_EQ(t[0].placement, kBoxTerminalMarked);
  EXPECT_EQ(t[1].placement, 0);
  EXPECT_EQ(t[2].placement, 3) << "selected, but it lies on a box";
  EXPECT_EQ(t[3].placement, kBoxTerminalMarked);
  // The marked row clicked again loses its mark; the other keeps it.
  EXPECT_TRUE(BoxTerminalMarkToggle(selected, 4, 0));
  EXPECT_EQ(t[0].placement, 0);
  EXPECT_EQ(t[3].placement, kBoxTerminalMarked);
  const bool none[4] = {false, false, false, true};
  EXPECT_FALSE(BoxTerminalMarkToggle(none, 4, 3)) << "no mark left: OK stays disabled";
}

// The box data dialog opens where the user left it in this run and keeps that place in
// the user settings; the system menu's reset puts it back where it first stood, with
// the built-in column widths of its device list.
TEST(BoxDataDialog, ItComesBackWhereItWasLeftAndTheResetPutsItBack) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  SettingsDefaultFile();
  AutomationReset();
  static RECT first{};
  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    GetWindowRect(dialog, &first);
    MoveWindow(dialog, first.left + 40, first.top + 30, first.right - first.left, first.bottom - first.top, FALSE);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  EXPECT_EQ(GetPrivateProfileIntA("Dialog-Positions", "BoxDevice.Point.X", -1, SettingsFilePath()), first.left + 40);
  EXPECT_EQ(GetPrivateProfileIntA("Dialog-Positions", "BoxDevice.Point.Y", -1, SettingsFilePath()), first.top + 30);

  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    RECT now{};
    GetWindowRect(dialog, &now);
    EXPECT_EQ(now.left, first.left + 40) << "where it was left";
    HWND devices = GetDlgItem(dialog, 10408);
    ListView_SetColumnWidth(devices, 0, 150);
    SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    GetWindowRect(dialog, &now);
    EXPECT_EQ(now.left, first.left);
    EXPECT_EQ(now.top, first.top);
    EXPECT_EQ(ListView_GetColumnWidth(devices, 0), 56);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  AutomationReset();
}

// A place left where no monitor shows it any more: the dialog comes back onto the screen,
// whole.
TEST(BoxDataDialog, APlaceOffTheScreenIsBroughtBackOntoIt) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  SettingsDefaultFile();
  AutomationReset();
  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    RECT r{};
    GetWindowRect(dialog, &r);
    MoveWindow(dialog, GetSystemMetrics(SM_CXSCREEN) - 20, GetSystemMetrics(SM_CYSCREEN) - 20, r.right - r.left,
               r.bottom - r.top, FALSE);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  static RECT shown{};
  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    GetWindowRect(dialog, &shown);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  EXPECT_LE(shown.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(shown.bottom, GetSystemMetrics(SM_CYSCREEN));
  AutomationReset();
}

// A terminal-type box device gets its rail: the rail check and the rail button follow
// the terminal-type option, the check turns the side its terminals face, and the
// device's manufacturer logo has its button.
TEST(BoxDataDialog, TheRailOptionsFollowTheTerminalTypeOption) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  SettingsDefaultFile();
  AutomationReset();
  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; };
    const bool terminalType = IsDlgButtonChecked(dialog, 1108) == BST_CHECKED;
    EXPECT_EQ(enabled(1501), terminalType);
    EXPECT_EQ(enabled(1503), terminalType);
    if (terminalType) AutomationClick(dialog, 1108);
    EXPECT_FALSE(enabled(1501));
    EXPECT_FALSE(enabled(1503));
    AutomationClick(dialog, 1108);
    EXPECT_TRUE(enabled(1501)) << "a terminal-type device chooses its rail";
    EXPECT_TRUE(enabled(1503));
    const uint8_t side = DeviceRail().option;
    AutomationClick(dialog, 1501);
    EXPECT_EQ(DeviceRail().option & 1, (side & 1) ^ 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1501) == BST_CHECKED, (DeviceRail().option & 1) != 0);
    AutomationClick(dialog, 1501);
    EXPECT_EQ(DeviceRail().option & 1, side & 1);
    AutomationClick(dialog, 1108);
    EXPECT_FALSE(enabled(1501));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1501), BST_UNCHECKED) << "no side without a rail";
    HWND logo = GetDlgItem(dialog, 4104);
    EXPECT_NE(logo, nullptr);
    EXPECT_EQ(GetWindowLongA(logo, GWL_STYLE) & BS_OWNERDRAW, BS_OWNERDRAW);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  AutomationReset();
}

// The terminal choice of a box shows the device's nominal data with their labels, and its
// reset puts the built-in column widths back.
TEST(BoxTerminalChoice, ShowsTheNominalDataAndResetsItsWidths) {
  TempDrive drive;
  WirographResources resources(drive);
  ASSERT_TRUE(resources.loaded());
  AutomationReset();
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.designation, "K1");
  std::snprintf(r.nominal, sizeof r.nominal, "%s", "630A\t?\t24kV");
  std::memcpy(reinterpret_cast<char*>(&r) + 13435, "In", 3);
  Apparatus().record.terminalCount = 0;
  AutomationAnswerDialog("DobozKapocsBox", [](HWND dialog, const char*, void*) {
    char text[64] = "";
    GetDlgItemTextA(dialog, 1628, text, sizeof text);
    EXPECT_STREQ(text, "In = 630A");
    HWND list = GetDlgItem(dialog, 10412);
    ListView_SetColumnWidth(list, 1, 200);
    SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    EXPECT_EQ(ListView_GetColumnWidth(list, 1), 124);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxTerminalSelectDialog(), 0);
  AutomationReset();
}

}  // namespace
