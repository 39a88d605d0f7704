// The field list of the field pairing (27105): the project's fields in the field list
// control beside the field group window, a row click proposing its field, shown under
// the list, and a row without a field refused; the own field refused as partner with
// the dialog kept open; the page selection inside the partner field with its title,
// its designation options and its help; the pairing from the list and from a connector
// (27104, the connector dialog): the designation options of both lists, the chosen page
// drawn on the browsing display and the view point put back after the pick.
#include "elementopen/field_connect_pairing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elementopen/page_connect_pairing.h"
#include "parts_dialog_fixture.h"
#include "raster/connections/page_wire.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "command_sequencer.h"
#include "raster/connections/page_connector.h"
#include "raster/wires/marks.h"
#include "stores/project_services.h"
#include "raster/wires/jump_target.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "system_paths_fixture.h"
#include "title_blocks.h"
#include "cp1250.h"
#include "win32_automation.h"
#include "win32_gdi_shell.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

class FieldPairingList : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(titles.flag, 0, sizeof titles.flag);
    for (int f : {0, 1, 4}) titles.flag[f] = 2;  // fields 1, 2 and 5 are in use
    std::snprintf(ProjectFieldNames().designation[4], sizeof ProjectFieldNames().designation[4], "%s", "=E05");
  }
};

struct Seen {
  int rows = 0;
  int columns = 0;
  std::string number, name;
};

int LookAtFields(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  HWND list = GetDlgItem(dialog, 2025);
  seen->rows = ListView_GetItemCount(list);
  while (seen->columns < 10 && SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(seen->columns), 0) > 0)
    ++seen->columns;
  // The row of field 5.
  for (int r = 0; r < seen->rows; ++r) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = r;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (item.lParam == 4) FieldListRowSelect(dialog, r);
  }
  char text[64] = "";
  GetDlgItemTextA(dialog, 22024, text, sizeof text);
  seen->number = text;
  GetDlgItemTextA(dialog, 22025, text, sizeof text);
  seen->name = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldPairingList, TheFieldsAreListedAndARowProposesItsField) {
  // The field pairing command with its list dialog left at once.
  ConnectAssignStart(27105);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "Mezőkapcsolat összerendelése: Mező:", 0), 0)
      << "the field pairing's own title";
  raster::SelectedConnection& selected = raster::CurrentSelectedConnection();
  selected = raster::SelectedConnection{};
  selected.page = 1, selected.column = 10, selected.row = 20, selected.partnerField = 2;
  Seen seen;
  AutomationAnswerDialog("LapMezoListaRendelBox", LookAtFields, &seen);
  EXPECT_EQ(FieldConnectChooseField(owner_), 0);
  EXPECT_EQ(seen.columns, 6);
  EXPECT_GE(seen.rows, 3) << "the fields in use";
  EXPECT_EQ(seen.number, "5.");
  EXPECT_EQ(seen.name, "=E05");
}


int MessageBoxesShown() {
  int count = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1))
    ++count;
  return count;
}

struct OwnFieldTry {
  int boxesBefore = -1, boxesAfter = -1;
  bool stillOpen = false;
};

int TryTheOwnField(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<OwnFieldTry*>(context);
  seen->boxesBefore = MessageBoxesShown();
  AutomationClick(dialog, 22023);
  seen->boxesAfter = MessageBoxesShown();
  seen->stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldPairingList, TheOwnFieldIsNoPartnerAndTheListStaysOpen) {
  ConnectAssignStart(27105);
  FieldUnit().currentField = 1;
  CurrentFieldState().pageNumber = 1;
  raster::SelectedConnection& selected = raster::CurrentSelectedConnection();
  selected = raster::SelectedConnection{};
  selected.page = 1, selected.column = 10, selected.row = 20, selected.partnerField = 1;
  OwnFieldTry seen;
  AutomationAnswerDialog("LapMezoListaRendelBox", TryTheOwnField, &seen);
  EXPECT_EQ(FieldConnectChooseField(owner_), 0);
  EXPECT_EQ(seen.boxesAfter, seen.boxesBefore + 1);
  EXPECT_EQ(Boxes("nem lehet ugyanebben a mezőben"), 1) << "message 130 names the field";
  EXPECT_TRUE(seen.stillOpen) << "the field list waits for another field";
  EXPECT_EQ(FieldUnit().currentField, 1);
  FieldUnit().currentField = 0;
}

struct PageSelectSeen {
  std::string title;
  bool shown[3] = {};
  bool checked[3] = {};
  bool secondEnabled = true, secondEnabledAfter = false;
  bool pagesChecked = false;
  bool help143 = false;
};

int LookAtPageSelect(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PageSelectSeen*>(context);
  char text[256] = "";
  GetWindowTextA(dialog, text, sizeof text);
  seen->title = text;
  const int boxes[3] = {10610, 10611, 10616};
  for (int i = 0; i < 3; ++i) {
    seen->shown[i] = IsWindowVisible(GetDlgItem(dialog, boxes[i])) != 0;
    seen->checked[i] = IsDlgButtonChecked(dialog, boxes[i]) == BST_CHECKED;
  }
  seen->secondEnabled = IsWindowEnabled(GetDlgItem(dialog, 10616)) != 0;
  AutomationClick(dialog, 10611);
  seen->secondEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, 10616)) != 0;
  AutomationClick(dialog, 10616);
  AutomationClick(dialog, 10613);
  seen->pagesChecked = IsDlgButtonChecked(dialog, 10613) == BST_CHECKED;
  ShellLogClear();
  HELPINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = {};
    ShellLogGet(i, line, sizeof line);
    const std::string text(line);
    if (text.size() >= 7 && text.substr(text.size() - 7) == " 15 143") seen->help143 = true;
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldPairingList, ThePartnerFieldsPageSelectionShowsTheFieldAndItsDesignationOptions) {
  FieldUnit().currentField = 5;
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t always = 1, none = 0;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&settings);
  std::memcpy(bytes + 3822, &always, 4);
  std::memcpy(bytes + 3826, &none, 4);
  std::memcpy(bytes + 3901, &none, 4);
  raster::CurrentConnectListOptions().showPageConnections = 0;
  // The page selection opened inside the partner field shows the options the pairing
  // took from the project settings.
  FieldConnectOptionsTake();
  PageSelectSeen seen;
  AutomationAnswerDialog("MezoLapKijelolBox", LookAtPageSelect, &seen);
  FieldPageSelectBox(owner_);
  EXPECT_EQ(seen.title.rfind("Csatlakozó mezőkapcsolat kijelölése: Mező: =E05 - "_cp, 0), 0u) << seen.title;
  EXPECT_NE(seen.title.find("; "), std::string::npos) << "both descriptions of the field";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(seen.shown[i]) << i;
  EXPECT_FALSE(seen.secondEnabled) << "the second text waits for the designations";
  EXPECT_TRUE(seen.secondEnabledAfter);
  EXPECT_TRUE(seen.pagesChecked) << "10613 toggles the page connections";
  EXPECT_EQ(raster::CurrentConnectListOptions().showPageConnections, 1);
  EXPECT_TRUE(seen.help143) << "help topic 143";
  FieldUnit().currentField = 0;
  raster::CurrentConnectListOptions().showPageConnections = 0;
}

}  // namespace

namespace {

// The selection from a connector keeps one list option box, 10613, for the field
// connections: it shows the option and a click toggles it.
struct SelectSeen {
  bool checkedAtStart = false, checkedAfter = true;
  int optionAfter = -1;
  bool help142 = false;
};

// Whether the shell log holds the help call of `topic`.
bool HelpShown(int topic) {
  const std::string tail = " 15 " + std::to_string(topic);
  for (int i = 0; i < ShellLogCount(); ++i) {
    char line[512] = {};
    ShellLogGet(i, line, sizeof line);
    const std::string text(line);
    if (text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail) return true;
  }
  return false;
}

TEST_F(FieldPairingList, TheConnectorSelectionsBoxTogglesTheFieldConnections) {
  raster::CurrentConnectListOptions().showFieldConnections = 1;
  ConnectListMode() = 0;
  SelectSeen seen;
  AutomationAnswerDialog("MezoLapKijelolBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<SelectSeen*>(context);
    s->checkedAtStart = IsDlgButtonChecked(dialog, 10613) == BST_CHECKED;
    AutomationClick(dialog, 10613);
    s->checkedAfter = IsDlgButtonChecked(dialog, 10613) == BST_CHECKED;
    s->optionAfter = raster::CurrentConnectListOptions().showFieldConnections;
    ShellLogClear();
    HELPINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    s->help142 = HelpShown(142);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  DialogBoxParamA(ModuleResourceInstance(), "MezoLapKijelolBox", owner_, PageConnectSelectDlgProc, 0);
  EXPECT_TRUE(seen.checkedAtStart);
  EXPECT_FALSE(seen.checkedAfter);
  EXPECT_EQ(seen.optionAfter, 0);
  EXPECT_TRUE(seen.help142) << "help topic 142";
  raster::CurrentConnectListOptions().showFieldConnections = 1;
}

// Browsing pages in the selection from a connector shows them on a display of its own,
// which every way out closes; the page chosen in an earlier run is not taken again.
struct BrowseSeen {
  int mode = 0;
  uint32_t captureWhileBrowsing = 99;
};

int Browse(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<BrowseSeen*>(context);
  AutomationClick(dialog, 10600 + seen->mode);
  if (seen->mode == 0) {
    AutomationClick(dialog, 13005);
    seen->captureWhileBrowsing = static_cast<uint32_t>(TitleBlockHost()->CaptureListBits);
    // Left in the connection list, which the next run opens with.
    AutomationClick(dialog, 10601);
    AutomationClick(dialog, IDCANCEL);
  } else {
    AutomationClick(dialog, IDOK);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldPairingList, BrowsingThePagesUsesADisplayOfItsOwnAndNoChoiceOutlivesItsRun) {
  SystemPathsFixture paths;  // where the list's mode is kept from one run to the next
  ConnectListMode() = 0;
  TitleBlockHost()->CaptureListBits = 5;
  CurrentFieldState().pageNumber = 3;
  raster::CurrentPickedConnector() = raster::PickedConnector{};
  raster::CurrentPickedConnector().column = 10, raster::CurrentPickedConnector().row = 10, raster::CurrentPickedConnector().page = 3;
  BrowseSeen seen;
  AutomationAnswerDialog("MezoLapKijelolBox", Browse, &seen);
  EXPECT_EQ(PageConnectPairStart(0), 0) << "cancelled";
  EXPECT_EQ(seen.captureWhileBrowsing, 0u) << "the pages are browsed on a display of their own";
  EXPECT_EQ(TitleBlockHost()->CaptureListBits, 5) << "the display was closed";
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);

  // The next run starts on another page in the connection list and chooses nothing: its
  // pick is on that page.
  CurrentFieldState().pageNumber = 5;
  raster::CurrentPickedConnector().page = 5;
  seen.mode = 1;
  PageConnectPairStart(0);
  EXPECT_EQ(PageConnectChosenPage(), 5);
  EXPECT_EQ(CurrentFieldState().pageNumber, 5);
  ProcessClear();
  CurrentFieldState().pageNumber = 0;
  ConnectListMode() = 0;
}

// The pick of the partner starts with the first end marked where it stands.
TEST_F(FieldPairingList, ThePickOfThePartnerStartsWithTheFirstEndMarked) {
  raster::ClearMarkList();
  CurrentFieldState().pageNumber = 2;
  raster::CurrentPickedConnector() = raster::PickedConnector{};
  raster::CurrentPickedConnector().column = 12, raster::CurrentPickedConnector().row = 7, raster::CurrentPickedConnector().page = 2;
  EXPECT_EQ(PageConnectPairStart(1), 1);
  bool marked = false;
  raster::MarkListRewind();
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle rectangle{};
  while (raster::NextMark(&kind, &page, &column, &row, &rectangle))
    marked |= kind == 10 && page == 2 && column == 12 && row == 7;
  EXPECT_TRUE(marked);
  ProcessClear();
  raster::ClearMarkList();
  CurrentFieldState().pageNumber = 0;
}

// The partner list of the pairing from the list edits the three designation options,
// the second text only while the designations are shown.
struct PartnerSeen {
  bool checked[3] = {};
  bool secondEnabled = true, secondEnabledAfter = false, secondChecked = false;
};

TEST_F(FieldPairingList, ThePartnerListTogglesTheDesignationOptions) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&settings);
  const int32_t on = 1, off = 0;
  std::memcpy(bytes + 3822, &on, 4);
  std::memcpy(bytes + 3826, &off, 4);
  std::memcpy(bytes + 3901, &on, 4);
  PartnerSeen seen;
  // The page pairing (27104) is started: its list offers the options as the project
  // settings hold them; the field designation is switched off there and the list left.
  struct OuterSeen {
    bool shown[3] = {}, checked[3] = {};
    int32_t alwaysAfter = -1;
  } outer;
  AutomationAnswerDialog("LapKapcsolatMegadBox", [](HWND dialog, const char*, void* context) {
    auto* o = static_cast<OuterSeen*>(context);
    const int boxes[3] = {10610, 10611, 10616};
    for (int i = 0; i < 3; ++i) {
      o->shown[i] = IsWindowVisible(GetDlgItem(dialog, boxes[i])) != 0;
      o->checked[i] = IsDlgButtonChecked(dialog, boxes[i]) == BST_CHECKED;
    }
    AutomationClick(dialog, 10610);
    o->alwaysAfter = DesignationOptions()[0];
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &outer);
  ConnectAssignStart(27104);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(outer.shown[i]) << "the pairing list offers designation box " << i;
  EXPECT_TRUE(outer.checked[0]);
  EXPECT_FALSE(outer.checked[1]);
  EXPECT_EQ(outer.alwaysAfter, 0);
  std::memcpy(bytes + 3822, &off, 4);   // as the partner list below finds the options
  AutomationAnswerDialog("LapKapcsolatMegadBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<PartnerSeen*>(context);
    const int boxes[3] = {10610, 10611, 10616};
    for (int i = 0; i < 3; ++i) s->checked[i] = IsDlgButtonChecked(dialog, boxes[i]) == BST_CHECKED;
    s->secondEnabled = IsWindowEnabled(GetDlgItem(dialog, 10616)) != 0;
    AutomationClick(dialog, 10610);
    AutomationClick(dialog, 10611);
    s->secondEnabledAfter = IsWindowEnabled(GetDlgItem(dialog, 10616)) != 0;
    AutomationClick(dialog, 10616);
    s->secondChecked = IsDlgButtonChecked(dialog, 10616) == BST_CHECKED;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  DialogBoxParamA(ModuleResourceInstance(), "LapKapcsolatMegadBox", owner_, ConnectPartnerDlgProc, 0);
  EXPECT_FALSE(seen.checked[0]) << "the partner list goes on with the choice of the pairing list";
  EXPECT_FALSE(seen.checked[1]);
  EXPECT_FALSE(seen.checked[2]) << "without the designations the second text shows clear";
  EXPECT_FALSE(seen.secondEnabled);
  EXPECT_TRUE(seen.secondEnabledAfter);
  EXPECT_FALSE(seen.secondChecked) << "the second text was on and is now off";
  const int32_t* options = DesignationOptions();
  EXPECT_EQ(options[0], 1);
  EXPECT_EQ(options[1], 1);
  EXPECT_EQ(options[2], 0);
}

// A page chosen in the selection from a connector is drawn on the browsing display, so
// that the way back finds the first end's page on the drawing window's own.
struct ChoiceSeen {
  static inline int pageAtRedraw = 0;
  static inline uint32_t captureAtRedraw = 99;
  static void Redraw() {
    if (CurrentFieldState().pageNumber != 4) return;
    pageAtRedraw = 4;
    captureAtRedraw = static_cast<uint32_t>(TitleBlockHost()->CaptureListBits);
  }
};

int ChoosePageFour(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10600);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1652);
  click.hdr.idFrom = 1652;
  click.hdr.code = NM_CLICK;
  click.iItem = 3;
  SendMessageA(dialog, WM_NOTIFY, 1652, reinterpret_cast<LPARAM>(&click));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int CancelEveryBox(const char*, const char*, UINT, void*) { return IDCANCEL; }

TEST_F(FieldPairingList, APageChosenFromTheListIsDrawnOnTheBrowsingDisplay) {
  SystemPathsFixture paths;
  ConnectListMode() = 0;
  TitleBlockHost()->CaptureListBits = 5;
  CurrentFieldState().pageNumber = 3;
  raster::CurrentPickedConnector() = raster::PickedConnector{};
  raster::CurrentPickedConnector().column = 10, raster::CurrentPickedConnector().row = 10, raster::CurrentPickedConnector().page = 3;
  const int pages = PageList().currentCount;
  PageList().currentCount = 5;
  const auto redraw = ProjectServices().windowRedraw;
  ProjectServices().windowRedraw = ChoiceSeen::Redraw;
  AutomationAnswerDialog("MezoLapKijelolBox", ChoosePageFour, nullptr);
  ASSERT_EQ(PageConnectPairStart(0), 1) << "the partner is picked on the chosen page";
  ProjectServices().windowRedraw = redraw;
  EXPECT_EQ(ChoiceSeen::pageAtRedraw, 4);
  EXPECT_EQ(ChoiceSeen::captureAtRedraw, 0u) << "page 4 drawn on the display of its own";
  // The pick given up: back on the first end's page with the drawing window's display.
  ApplDllVezMu* const kept = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = TitleBlockHost();
  TitleBlockHost()->BaseStateRecord->PointStatus = 0;
  PageConnectPairPick();
  ModuleGlobalsRecord().host = kept;
  EXPECT_EQ(CurrentFieldState().pageNumber, 3);
  EXPECT_EQ(TitleBlockHost()->CaptureListBits, 5);
  PageList().currentCount = pages;
  CurrentFieldState().pageNumber = 0;
  ConnectListMode() = 0;
}

// The pick of the partner puts back the view point the connector dialog kept for the
// first end; the jump target's saved point is the jumps' own and stays.
TEST_F(FieldPairingList, ThePickOfThePartnerPutsBackTheConnectorsViewPoint) {
  ApplDllVezMu* const kept = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = TitleBlockHost();
  BaseState* base = TitleBlockHost()->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  CurrentFieldState().pageNumber = 2;
  raster::CurrentPickedConnector() = raster::PickedConnector{};
  raster::CurrentPickedConnector().column = 12, raster::CurrentPickedConnector().row = 7, raster::CurrentPickedConnector().page = 2;
  raster::CurrentPickedConnector().viewX = 60, raster::CurrentPickedConnector().viewY = 210;
  raster::CurrentJumpTarget().viewX = 1, raster::CurrentJumpTarget().viewY = 2;
  ASSERT_EQ(PageConnectPairStart(1), 1);
  // A pick beside any connector; the question is cancelled.
  base->PointStatus = 1;
  base->PointHistory[0] = 200, base->PointHistory[1] = 100;
  AutomationSetMessageBoxPolicy(CancelEveryBox, nullptr);
  PageConnectPairPick();
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(base->PointHistory[0], 60);
  EXPECT_EQ(base->PointHistory[1], 210);
  EXPECT_EQ(raster::CurrentJumpTarget().viewX, 1);
  ModuleGlobalsRecord().host = kept;
  raster::ClearMarkList();
  CurrentFieldState().pageNumber = 0;
}

}  // namespace
