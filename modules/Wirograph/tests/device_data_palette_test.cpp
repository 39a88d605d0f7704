// The symbol palette of the device data dialog: a click on one of its 16 buttons chooses
// the slot it shows (a placed slot refused with message 102 while another one is
// selected), the scroll bar moves the buttons over the slots a row of 4 at a time, and
// the caption names the slot of the button under the pointer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_data.h"
#include "frame/module_shell.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "platform_paths.h"
#include "stores/apparatus.h"
#include "win32_automation.h"
#include "win32_system.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFirstButton = 31000, kCaption = 31101, kSlotCombo = 31102, kScrollBar = 31103;
constexpr int32_t kSlots = 22, kPlacedSlot = 1, kSymbol = 100;

class DeviceDataPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    // The controls of the dialog's palette: 16 buttons, the caption, the slot combo and
    // the scroll bar.
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog_, nullptr);
    for (int i = 0; i < 16; ++i)
      Child("Button", kFirstButton + i, BS_OWNERDRAW, 10 + 60 * (i % 4), 10 + 60 * (i / 4), 58, 58);
    Child("Static", kCaption, 0, 10, 260, 240, 16);
    Child("ComboBox", kSlotCombo, CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10, 280, 240, 100);
    Child("ScrollBar", kScrollBar, SBS_VERT, 250, 10, 12, 240);
    // A typed device of 22 parts of the placed symbol, the second one placed already.
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().device = 7;
    DeviceEdit().symbolRow = -1;
    DevicePlacingState().symbolNumber = kSymbol;
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    s.record.typeNumber = 5;
    s.record.symbolCount = kSlots;
    for (int i = 0; i < kSlots; ++i) s.symbols.symbol[i].symbolNumber = kSymbol;
    s.symbols.symbol[kPlacedSlot].placed = 1;
    SymbolGridState& grid = DeviceSymbolGrid();
    grid = SymbolGridState{};
    grid.rowCount = kSlots;
    DeviceGridIdsSet();
    grid.source = nullptr;  // no pictures to load
    RefreshSymbolGridCells(dialog_);
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
  }

  void Child(const char* kind, int id, DWORD style, int x, int y, int w, int h) {
    ASSERT_NE(CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog_,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr),
              nullptr);
  }
  std::string Caption() const {
    char text[80] = {};
    GetDlgItemTextA(dialog_, kCaption, text, sizeof text);
    return text;
  }
  static int Count(int kind, const char* text) {
    int n = 0;
    for (int at = AutomationLogFind(kind, text, 0); at >= 0; at = AutomationLogFind(kind, text, at + 1)) ++n;
    return n;
  }

  HMODULE resources_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(DeviceDataPaletteTest, AClickSelectsTheSlotOfItsButtonAndAPlacedSlotIsRefused) {
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, kFirstButton + 2), 2);
  EXPECT_EQ(DeviceEdit().symbolRow, 2);
  EXPECT_EQ(DeviceSymbolGrid().selectedId, DeviceSymbolGrid().rows[2].number) << "the button's key selected";
  EXPECT_EQ(DeviceSymbolGrid().selectedCell, 2) << "its button framed";
  EXPECT_EQ(SendDlgItemMessageA(dialog_, kSlotCombo, CB_GETCURSEL, 0, 0), 2) << "the combo shows the slot";

  // The placed slot is refused (message 102, which needs the shell's message box and is
  // not shown here): the selected slot stays.
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, kFirstButton + kPlacedSlot), 2);
  EXPECT_EQ(DeviceSymbolGrid().selectedCell, 2);

  // With nothing selected the placed slot is taken after the refusal.
  DeviceEdit().symbolRow = -1;
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, kFirstButton + kPlacedSlot), kPlacedSlot);

  // A button past the last slot shows none: a beep, the selection stays.
  for (int i = 0; i < 3; ++i) ListScrollByCommand(SB_LINEDOWN, dialog_);
  ASSERT_EQ(DeviceSymbolGrid().firstRow, 8);
  AutomationLogClear();
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, kFirstButton + 15), kPlacedSlot);
  EXPECT_EQ(Count(AUTOMATION_BEEP, ""), 1);
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, 31016), -1) << "not a palette button";
}

TEST_F(DeviceDataPaletteTest, TheScrollBarMovesThePaletteByRowsOfFour) {
  HWND bar = GetDlgItem(dialog_, kScrollBar);
  struct Step {
    int32_t code, first, beeps;
  };
  // 22 slots: the last window starts at slot 8 (slots 8..21).
  const Step steps[] = {
      {SB_LINEUP, 0, 1},                          // at the top already
      {SB_LINEDOWN, 4, 0},
      {SB_LINEDOWN, 8, 0},
      {SB_LINEDOWN, 8, 1},                        // the last slot is visible
      {SB_PAGEDOWN, 8, 1},
      {static_cast<int32_t>(MAKELONG(SB_THUMBTRACK, 10)), 8, 0},  // less than a row away
      {static_cast<int32_t>(MAKELONG(SB_THUMBPOSITION, 3)), 0, 0}, // cut down to a row
      {SB_PAGEDOWN, 8, 0},
      {SB_PAGEUP, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    AutomationLogClear();
    ListScrollByCommand(step.code, dialog_);
    EXPECT_EQ(DeviceSymbolGrid().firstRow, step.first);
    EXPECT_EQ(Count(AUTOMATION_BEEP, ""), step.beeps);
    EXPECT_EQ(DeviceSymbolGrid().cells[0].gridId, DeviceSymbolGrid().rows[step.first].number);
  }
  ListScrollByCommand(SB_LINEDOWN, dialog_);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4) << "the bar follows";
  // A click after scrolling takes the slot the button shows now.
  EXPECT_EQ(DevicePaletteButtonClick(dialog_, kFirstButton + 3), 7);
}

TEST_F(DeviceDataPaletteTest, TheCaptionNamesTheSlotUnderThePointer) {
  for (int i = 0; i < kSlots; ++i)
    std::snprintf(DeviceSymbolGrid().rows[i].name, sizeof DeviceSymbolGrid().rows[i].name, "Tekercs %d", i + 1);
  SymbolPaletteHoverCaption(GetDlgItem(dialog_, kFirstButton + 3), dialog_);
  EXPECT_EQ(Caption(), "Tekercs 4");
  SymbolPaletteHoverCaption(GetDlgItem(dialog_, kSlotCombo), dialog_);
  EXPECT_EQ(Caption(), "") << "away from the buttons the caption is cleared";
  ListScrollByCommand(SB_LINEDOWN, dialog_);
  ListScrollByCommand(SB_LINEDOWN, dialog_);
  SymbolPaletteHoverCaption(GetDlgItem(dialog_, kFirstButton + 3), dialog_);
  EXPECT_EQ(Caption(), "Tekercs 12") << "the slot the button shows after scrolling";
  SymbolPaletteHoverCaption(GetDlgItem(dialog_, kFirstButton + 15), dialog_);
  EXPECT_EQ(Caption(), "") << "a button past the last slot shows none";
}

// The dialog's owner-draw of a palette button: the pressed button takes its slot, its
// picture sinks into the pressed frame (dark red top and left), the slot's name is
// chosen in the combo, and the button that showed the former slot is raised again.
TEST_F(DeviceDataPaletteTest, APressedButtonSinksIntoItsFrameAndTakesItsSlot) {
  for (int i = 0; i < kSlots; ++i) {
    std::snprintf(DeviceSymbolGrid().rows[i].name, sizeof DeviceSymbolGrid().rows[i].name, "Tekercs %02d", i + 1);
  }
  RefreshSymbolGridCells(dialog_);
  auto press = [&](int cell) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(kFirstButton + cell);
    item.itemAction = ODA_SELECT;
    item.itemState = ODS_SELECTED;
    item.hwndItem = GetDlgItem(dialog_, kFirstButton + cell);
    item.hDC = GetDC(item.hwndItem);
    GetClientRect(item.hwndItem, &item.rcItem);
    NewDeviceDataDlgProc(dialog_, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    ReleaseDC(item.hwndItem, item.hDC);
  };
  auto edge = [&](int cell, int x, int y) {
    HWND button = GetDlgItem(dialog_, kFirstButton + cell);
    HDC dc = GetDC(button);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(button, dc);
    return colour;
  };
  press(5);
  EXPECT_EQ(DeviceSymbolGrid().selectedId, DeviceSymbolGrid().rows[5].number);
  EXPECT_EQ(DeviceSymbolGrid().selectedCell, 5);
  EXPECT_EQ(DeviceEdit().symbolRow, 5);
  EXPECT_EQ(SendDlgItemMessageA(dialog_, kSlotCombo, CB_GETCURSEL, 0, 0), 5) << "the slot's name chosen";
  EXPECT_EQ(edge(5, 0, 29), RGB(140, 16, 16)) << "left edge of the pressed frame";
  EXPECT_EQ(edge(5, 57, 29), RGB(168, 0, 0)) << "right edge of the pressed frame";
  press(6);
  EXPECT_EQ(DeviceSymbolGrid().selectedCell, 6);
  EXPECT_EQ(edge(6, 0, 29), RGB(140, 16, 16));
  EXPECT_EQ(edge(5, 2, 29), RGB(255, 255, 255)) << "the former button raised again";
}

// OK of the device data dialog puts connection names given twice to the user first:
// "back" keeps the dialog and its name unread, "cancel" leaves without a part, and going
// on takes the name of the name combo.
int AnswerWith(HWND dialog, const char*, void* answer) {
  EndDialog(dialog, *static_cast<int*>(answer));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceDataPaletteTest, OkAsksAboutConnectionNamesGivenTwiceBeforeTheDeviceIsTaken) {
  Child("ComboBox", 10409, CBS_DROPDOWN | CBS_HASSTRINGS, 10, 320, 240, 100);
  SetDlgItemTextA(dialog_, 10409, "Motorvedo");
  ApparatusStore& s = Apparatus();
  for (int i : {0, 2}) {
    s.symbols.symbol[i].placed = 1;
    s.symbols.symbol[i].terminalTextCount = 1;
    std::memcpy(s.symbols.symbol[i].terminalText[0].text, "A1", 2);
  }
  struct Case {
    int answer;
    int32_t symbolRow;
    const char* naming;
  };
  for (const Case& c : {Case{2, 0, ""}, Case{7, -1, ""}, Case{6, 0, "Motorvedo"}}) {
    SCOPED_TRACE(c.answer);
    DeviceEdit().symbolRow = 0;
    std::memset(DeviceEdit().naming, 0, sizeof DeviceEdit().naming);
    int answer = c.answer;
    AutomationAnswerDialog("QuestionForDeviceErrorBox", AnswerWith, &answer);
    const int asked = Count(AUTOMATION_DIALOG, "QuestionForDeviceErrorBox");
    NewDeviceDataDlgProc(dialog_, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Count(AUTOMATION_DIALOG, "QuestionForDeviceErrorBox"), asked + 1);
    EXPECT_EQ(DeviceEdit().symbolRow, c.symbolRow);
    EXPECT_STREQ(DeviceEdit().naming, c.naming);
  }
  AutomationAnswerDialog("QuestionForDeviceErrorBox", nullptr, nullptr);
}

}  // namespace
