// The field selection of a voltage level: fields of a fixed level stay as they are,
// the others are assigned and released, OK is offered only for a real change, the
// popup menu says what each command would do, and the dialog runs from the library's
// script answered by the automation layer.
#include "../dialogs/field_voltage_select.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <unistd.h>

#include "../../../host/tests/golden_png.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/hover_info.h"
#include "frame/module_shell.h"
#include "iec/voltage_levels.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32_commctrl.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kE01 = 0, kT1 = 1, kQ03 = 2, kQ04 = 3, kUnused = 4, kCommon = 254;
constexpr int kLevelK = 8, kLevelM = 10;

class FieldVoltageSelectTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(ModuleResourceInstance(), nullptr);
    ProjectState() = ProjectStateFlags{};
    ProjectState().projectOpen = 1;
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(titles.flag, 0, sizeof titles.flag);
    std::memset(&IecBayTableWorking(), 0, sizeof(IecBayTable));
    IecVoltageLevelsDefault();
    Field(kE01, "E01", "Bejövő mező", 1);
    Field(kT1, "T1", "Transzformátor 110/20", 1);
    Field(kQ03, "Q03", "Leágazás", 2);
    Field(kQ04, "Q04", "Tartalék", 1);
    Field(kUnused, "Q05", "", 0);
    IecBayTableWorking().bay[kQ04].levelNumber = kLevelK + 1;   // individually K
    IecBayTableWorking().bay[kUnused].levelNumber = 7;
    FieldVoltageSelect() = FieldVoltageSelectState{};
  }
  void TearDown() override {
    ProjectState() = ProjectStateFlags{};
    ModuleResourceInstance() = nullptr;
    SegbaseTest::TearDown();
  }
  void Field(int index, const char* designation, const char* title, int state) {
    std::snprintf(ProjectFieldNames().designation[index], 17, "%s", designation);
    std::snprintf(ProjectFieldTitles().title[index], 37, "%s", cp1250::FromUtf8(title).c_str());
    ProjectFieldTitles().flag[index] = static_cast<uint8_t>(state);
  }
  // The dialog's working state for level `level`, as its start makes it.
  void Working(int level) {
    FieldVoltageSelect().level = level;
    for (int k = 0; k < kIecVoltageLevelCount; ++k)
      VoltageValueText(FieldVoltageSelect().voltageTexts[k], 8, +IecVoltageLevelsWorking().level[k].voltage);
    FieldVoltageWorkingFill();
  }
};

TEST_F(FieldVoltageSelectTest, OnlyFieldsWithoutAFixedLevelChangeAndOkFollowsTheStoredNumbers) {
  Working(kLevelM);
  const FieldVoltageSelectState& s = FieldVoltageSelect();
  EXPECT_EQ(s.mode[kE01], kVoltageByIdentifier);
  EXPECT_EQ(s.mode[kT1], kVoltageByName);
  EXPECT_EQ(s.working[kQ03], kFieldVoltageNone);
  EXPECT_EQ(s.mode[kQ04], kVoltageIndividual);
  EXPECT_EQ(s.working[kQ04], kLevelK);
  EXPECT_EQ(FieldVoltageListedFields(), (std::vector<int>{kE01, kT1, kQ03, kQ04}));

  // The levels by identifier and by name stay whatever is asked.
  EXPECT_FALSE(FieldVoltageAssign(kE01));
  EXPECT_FALSE(FieldVoltageRelease(kT1));
  EXPECT_FALSE(FieldVoltageToggle(kE01));
  EXPECT_FALSE(FieldVoltageSelectionChanged());

  EXPECT_TRUE(FieldVoltageToggle(kQ03));
  EXPECT_EQ(s.working[kQ03], kLevelM);
  EXPECT_TRUE(FieldVoltageSelectionChanged());
  EXPECT_TRUE(FieldVoltageToggle(kQ03));
  EXPECT_FALSE(FieldVoltageSelectionChanged()) << "toggled twice is no change";
  EXPECT_FALSE(FieldVoltageRelease(kQ03)) << "nothing to release";

  EXPECT_TRUE(FieldVoltageAssign(kQ04));
  EXPECT_FALSE(FieldVoltageAssign(kQ04)) << "already at the level";
  EXPECT_TRUE(FieldVoltageAssign(kQ03));
  FieldVoltageSelectionStore();
  const IecBayTable& bays = IecBayTableWorking();
  EXPECT_EQ(bays.bay[kQ03].levelNumber, kLevelM + 1);
  EXPECT_EQ(bays.bay[kQ04].levelNumber, kLevelM + 1);
  EXPECT_EQ(bays.bay[kE01].levelNumber, 0) << "a fixed level is not stored by the dialog";
  EXPECT_EQ(bays.bay[kUnused].levelNumber, 7) << "a field not in use keeps its number";

  EXPECT_TRUE(FieldVoltageRelease(kQ04));
  FieldVoltageSelectionStore();
  EXPECT_EQ(bays.bay[kQ04].levelNumber, 0) << "none wraps to 0";
}

TEST_F(FieldVoltageSelectTest, TheCommonPlansFieldIsListedFirstAndItsDefaultIdentifierGivesM) {
  Field(kCommon, "ME000", "Közös tervek", 1);
  Working(kLevelK);
  EXPECT_EQ(FieldVoltageListedFields().front(), kCommon);
  EXPECT_EQ(FieldVoltageSelect().working[kCommon], kLevelM);
  EXPECT_EQ(FieldVoltageSelect().mode[kCommon], kVoltageByIdentifier);
}

TEST_F(FieldVoltageSelectTest, ThePopupMenuSaysWhatEachCommandWouldDo) {
  Working(kLevelM);
  const std::string assign = cp1250::FromUtf8("Feszültséghez rendelés");
  const std::string release = cp1250::FromUtf8("Feszültséghez rendelés visszavonása");
  const std::string m = "3kV  [M]", k = "10kV  [K]", e = "120kV  [E]";
  struct Case {
    std::vector<int> selected;
    int focused;
    std::vector<FieldVoltageMenuItem> items;
  };
  const std::string byIdentifier = cp1250::FromUtf8("Mező azonosító alapján");
  const Case cases[] = {
      {{kE01},
       kE01,
       {{kFieldVoltageToggle, assign + "  " + e + " (" + byIdentifier + " ) \t Dupla...", false},
        {0, "", false},
        {kFieldVoltageAssign, assign + "\t  /Insert", false},
        {kFieldVoltageRelease, release + "  " + e + "\t  /Delete", false}}},
      {{kQ03},
       kQ03,
       {{kFieldVoltageToggle, assign + " ---> " + m + "\t Dupla...", true},
        {0, "", false},
        {kFieldVoltageAssign, assign + " ---> " + m + "\t  /Insert", true},
        {kFieldVoltageRelease, release + "\t  /Delete", false}}},
      {{kQ04},
       kQ04,
       {{kFieldVoltageToggle, release + " <--- " + k + "\t Dupla...", true},
        {0, "", false},
        {kFieldVoltageAssign, assign + " ---> " + m + "\t  /Insert", true},
        {kFieldVoltageRelease, release + " <--- " + k + "\t  /Delete", true}}},
      {{kE01, kQ03},
       kQ03,
       {{kFieldVoltageAssign, assign + " ---> " + m + "\t  /Insert", true},
        {kFieldVoltageRelease, release + "\t  /Delete", false}}},
      {{kE01, kT1},
       kE01,
       {{kFieldVoltageAssign, assign + " ---> " + m + "\t  /Insert", false},
        {kFieldVoltageRelease, release + "\t  /Delete", false}}},
  };
  for (const Case& c : cases) {
    const std::vector<FieldVoltageMenuItem> items = FieldVoltageMenuItems(c.selected, c.focused);
    ASSERT_EQ(items.size(), c.items.size()) << c.focused;
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].command, c.items[i].command) << c.focused << " " << i;
      EXPECT_EQ(items[i].text, c.items[i].text) << c.focused << " " << i;
      EXPECT_EQ(items[i].enabled, c.items[i].enabled) << c.focused << " " << i;
    }
  }
}

int RowOf(HWND list, int field) {
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (ListView_GetItem(list, &item) && item.lParam == field) return row;
  }
  return -1;
}

void Select(HWND list, std::initializer_list<int> fields) {
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int field : fields) {
    const int row = RowOf(list, field);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

int Beeps() {
  int n = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
    ++n;
  return n;
}

int AssignKeysAndOk(HWND dialog, const char*, void*) {
  HWND list = GetDlgItem(dialog, 2025);
  EXPECT_EQ(ListView_GetItemCount(list), 4);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  Select(list, {kE01});
  SendMessageA(dialog, WM_COMMAND, kFieldVoltageAssign, 0);
  EXPECT_EQ(Beeps(), 1) << "a level by identifier is not changed";
  Select(list, {kQ03, kQ04});
  SendMessageA(dialog, WM_COMMAND, kFieldVoltageAssign, 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  // The double click on the focused row undoes the assignment of Q04.
  Select(list, {kQ04});
  SendMessageA(dialog, WM_COMMAND, kFieldVoltageToggle, 0);
  EXPECT_EQ(FieldVoltageSelect().working[kQ04], kFieldVoltageNone);
  // The rows as the designer sees them: the mode pictures, the levels and their colours.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("selected_field_box_" + std::to_string(getpid()) + ".png");
  EXPECT_TRUE(GdiSaveWindowPng(dialog, picture.string().c_str()));
  ExpectGoldenPng(picture, "selected_field_box.png");
  std::filesystem::remove(picture);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The assignment chosen from the row's popup menu, then Cancel.
int AssignAndCancel(HWND dialog, const char*, void*) {
  HWND list = GetDlgItem(dialog, 2025);
  Select(list, {kQ03});
  AutomationAnswerPopupMenu(kFieldVoltageAssign);
  NMHDR click{list, 2025, static_cast<UINT>(NM_RCLICK)};
  SendMessageA(dialog, WM_NOTIFY, 2025, reinterpret_cast<LPARAM>(&click));
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(FieldVoltageSelect().working[kQ03], kLevelM);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The cursor resting over Q04's row opens the hover window with its level; Escape
// closes it and the row's mark goes.
int HoverAndCancel(HWND dialog, const char*, void*) {
  HWND list = GetDlgItem(dialog, 2025);
  RECT row{};
  ListView_GetItemRect(list, RowOf(list, kQ04), &row, LVIR_BOUNDS);
  POINT at{row.left + 40, (row.top + row.bottom) / 2};
  ClientToScreen(list, &at);
  // Only a cursor that moved starts the timer: the cursor comes from elsewhere, whatever
  // an earlier run left remembered.
  HoverInfoCursor() = POINT{-1, -1};
  SetCursorPos(at.x, at.y);
  SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(list), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(AutomationTimerInterval(dialog, kHoverInfoTimer), 400u);
  SendMessageA(dialog, WM_TIMER, kHoverInfoTimer, 0);
  HWND hover = HoverInfoWindow();
  EXPECT_NE(hover, nullptr);
  EXPECT_TRUE(FieldVoltageSelect().mode[kQ04] & kVoltageInfoOpen);
  if (hover) {
    RECT client{};
    GetClientRect(hover, &client);
    EXPECT_GT(client.right, 60) << "sized to its texts";
    SendMessageA(hover, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  EXPECT_FALSE(hover && IsWindow(hover));
  EXPECT_FALSE(FieldVoltageSelect().mode[kQ04] & kVoltageInfoOpen);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldVoltageSelectTest, TheHoverWindowShowsTheRestingRowsLevel) {
  auto host = std::make_unique<ApplDllVezMu>();
  host->MouseModeBits = 0x40;
  host->ToolWindowDelay = 400;
  host->ToolWindowBrush = RGB(255, 255, 225);
  ModuleGlobalsRecord().host = host.get();
  AutomationAnswerDialog("SelectedFieldBox", HoverAndCancel, nullptr);
  EXPECT_EQ(SelectFieldsForVoltage(nullptr, kLevelM), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "EmptyDlg", 0), 0);
  ModuleGlobalsRecord().host = nullptr;
}

TEST_F(FieldVoltageSelectTest, TheDialogStoresOnOkAndNothingOnCancel) {
  AutomationAnswerDialog("SelectedFieldBox", AssignAndCancel, nullptr);
  EXPECT_EQ(SelectFieldsForVoltage(nullptr, kLevelM), 0);
  EXPECT_EQ(IecBayTableWorking().bay[kQ03].levelNumber, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, nullptr, 0), 0);

  AutomationAnswerDialog("SelectedFieldBox", AssignKeysAndOk, nullptr);
  EXPECT_EQ(SelectFieldsForVoltage(nullptr, kLevelM), 1);
  EXPECT_EQ(IecBayTableWorking().bay[kQ03].levelNumber, kLevelM + 1);
  EXPECT_EQ(IecBayTableWorking().bay[kQ04].levelNumber, 0);
  EXPECT_EQ(FieldVoltageSelect().working[kQ03], 0) << "the working state lives only while the dialog runs";
}

}  // namespace
