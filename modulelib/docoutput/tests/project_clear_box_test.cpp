// The clean-up dialog on a copy of the sample project: the inventory is collected on
// its worker while the dialog shows, the delete view lists what the run would delete,
// and a project that is not open for writing never offers the deletion.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "docoutput/project_clear_dialog.h"
#include "frame/user_settings.h"
#include "docoutput/project_inventory.h"
#include "selection_fixture.h"
#include "stores/project_records.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

struct BoxSeen {
  bool collected = false, deleteEnabled = false;
  std::set<std::string> deleteView;
  int allRows = 0;
  bool deleteViewChecked = false;  // when the collection ended
};
BoxSeen g_seen;

// The messages run until the collection has ended (at most ten seconds): the foreign
// document then enables the mark-all button.
bool CollectionWait(HWND dialog) {
  for (int i = 0; i < 10000; ++i) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (IsWindowEnabled(GetDlgItem(dialog, 32120))) return true;
    Sleep(1);
  }
  return false;
}

std::string Cell(HWND list, int row, int column) {
  char text[260] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return item.pszText ? item.pszText : "";
}

class ProjectClearBoxTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    std::ofstream(Linux(std::string(kAll) + "/Regi.Txt"), std::ios::binary) << "lista\r\n";
    std::ofstream(Linux(std::string(kAll) + "/Jegyzet.doc"), std::ios::binary) << "jegyzet\r\n";
    g_seen = BoxSeen{};
    AutomationAnswerDialog(
        "ProjectClearBox",
        [](HWND dialog, const char*, void*) {
          g_seen.collected = CollectionWait(dialog);
          g_seen.deleteEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
          HWND list = GetDlgItem(dialog, 1651);
          g_seen.allRows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
          g_seen.deleteViewChecked = IsDlgButtonChecked(dialog, 32105) == BST_CHECKED;
          AutomationClick(dialog, 32105);
          for (int row = 0; row < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++row) {
            g_seen.deleteView.insert(Cell(list, row, 2));
          }
          AutomationClick(dialog, IDCANCEL);
          return AUTOMATION_DIALOG_DONE;
        },
        nullptr);
  }
};

TEST_F(ProjectClearBoxTest, TheDeleteViewListsWhatTheRunWouldDeleteAndCancelKeepsIt) {
  ModuleEll()->ProjectWritable = 1;
  EXPECT_EQ(docoutput::ProjectClearBoxOpen(nullptr), 0);
  ASSERT_TRUE(g_seen.collected);
  EXPECT_TRUE(g_seen.deleteEnabled);
  EXPECT_GT(g_seen.allRows, 10);
  EXPECT_EQ(g_seen.deleteView, std::set<std::string>{"Regi.Txt"});
  EXPECT_TRUE(fs::exists(Linux(std::string(kAll) + "/Regi.Txt")));
  EXPECT_EQ(docoutput::InventoryCount(), 0);
}

// The view stored in the user's settings comes back once the collection has ended.
TEST_F(ProjectClearBoxTest, TheStoredViewIsShownAfterTheCollectionAndKept) {
  ModuleEll()->ProjectWritable = 1;
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  docoutput::ProjectClearSettingsRead();
  docoutput::ProjectInventory().settings = (docoutput::ProjectInventory().settings & ~docoutput::kClearViewAll) | docoutput::kClearViewDelete;
  docoutput::ProjectClearSettingsWrite();
  docoutput::ProjectInventory().settings = 0;
  docoutput::ProjectClearSettingsRead();
  ASSERT_EQ(docoutput::ProjectInventory().settings & (docoutput::kClearViewAll | docoutput::kClearViewDelete), docoutput::kClearViewDelete);
  docoutput::ProjectClearBoxOpen(nullptr);
  ASSERT_TRUE(g_seen.collected);
  EXPECT_TRUE(g_seen.deleteViewChecked);
  EXPECT_EQ(g_seen.allRows, 1);  // the delete view's one file
}

TEST_F(ProjectClearBoxTest, AProjectNotOpenForWritingNeverOffersTheDeletion) {
  ModuleEll()->ProjectWritable = 0;
  docoutput::ProjectClearBoxOpen(nullptr);
  ASSERT_TRUE(g_seen.collected);
  EXPECT_FALSE(g_seen.deleteEnabled);
  EXPECT_EQ(g_seen.deleteView, std::set<std::string>{"Regi.Txt"});
}


// While the files are collected the list shows them as they come, the view and kind
// controls wait, and the state line on the mark-all button names the field being
// collected until the button gets its text back. A collection stopped by a field that
// cannot be opened keeps the rows it made and leaves those controls as they were.
struct CollectionSeen {
  bool controlsWaited = false, controlsAfter = false, ended = false;
  std::vector<std::string> states;
  int rows = 0, entries = 0;
  std::string countText;
};
CollectionSeen g_collection;
WNDPROC g_buttonProc = nullptr;

LRESULT CALLBACK StateLineRecorder(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && lParam) g_collection.states.push_back(reinterpret_cast<const char*>(lParam));
  return CallWindowProcA(g_buttonProc, button, message, wParam, lParam);
}

// The messages run until the collection's worker has ended (at most ten seconds).
bool CollectionEnded(HWND dialog) {
  for (int i = 0; i < 10000; ++i) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (!IsWindowVisible(GetDlgItem(dialog, 201)) && !g_collection.states.empty() &&
        g_collection.states.back() == "Mindet t\xF6rl\xE9sre")
      return true;
    Sleep(1);
  }
  return false;
}

void CollectionWatch() {
  g_collection = CollectionSeen{};
  AutomationAnswerDialog(
      "ProjectClearBox",
      [](HWND dialog, const char*, void*) {
        HWND markAll = GetDlgItem(dialog, 32120);
        g_buttonProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(markAll, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StateLineRecorder)));
        g_collection.controlsWaited = !IsWindowEnabled(GetDlgItem(dialog, 32105)) &&
                                      !IsWindowEnabled(GetDlgItem(dialog, 32111));
        g_collection.ended = CollectionEnded(dialog);
        g_collection.controlsAfter = IsWindowEnabled(GetDlgItem(dialog, 32105)) &&
                                     IsWindowEnabled(GetDlgItem(dialog, 32118));
        g_collection.rows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1651), LVM_GETITEMCOUNT, 0, 0));
        g_collection.entries = docoutput::InventoryCount();
        char text[64] = "";
        GetDlgItemTextA(dialog, 32207, text, sizeof text);
        g_collection.countText = text;
        SetWindowLongPtrA(markAll, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_buttonProc));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::ProjectClearBoxOpen(nullptr);
}

TEST_F(ProjectClearBoxTest, TheCollectionShowsItsFieldsOnTheMarkAllButtonAndItsRowsAsTheyCome) {
  CollectionWatch();
  ASSERT_TRUE(g_collection.ended);
  EXPECT_TRUE(g_collection.controlsWaited);
  EXPECT_TRUE(g_collection.controlsAfter);
  const std::string field1 = "Mez\xF5: '[1.] =" + std::string(ProjectFieldNames().designation[0]) + "'";
  const std::string field2 = "Mez\xF5: '[2.] =" + std::string(ProjectFieldNames().designation[1]) + "'";
  const auto at = [&](const std::string& state) {
    return std::find(g_collection.states.begin(), g_collection.states.end(), state) - g_collection.states.begin();
  };
  const auto count = static_cast<ptrdiff_t>(g_collection.states.size());
  EXPECT_LT(at(field1), at(field2));
  EXPECT_LT(at(field2), count - 1);
  EXPECT_EQ(g_collection.rows, g_collection.entries);
  // A count is followed by the count word.
  EXPECT_EQ(g_collection.countText.substr(g_collection.countText.size() - 7), " darab ") << g_collection.countText;
}

TEST_F(ProjectClearBoxTest, ACollectionStoppedByAFieldKeepsTheRowsItMade) {
  std::ofstream(Linux(std::string(kAll) + "/MEZO__2/Mezo.Dat"), std::ios::binary | std::ios::trunc)
      << std::string(600, 'x');
  CollectionWatch();
  ASSERT_TRUE(g_collection.ended);
  EXPECT_FALSE(g_collection.controlsAfter);
  EXPECT_GT(g_collection.entries, 10);
  EXPECT_EQ(g_collection.rows, g_collection.entries);
}

// The dialog opens where the user left it, its list taking what the window grew by; the
// system menu offers the way back to the template's size, the collection turns a clip,
// and the place is kept for the next opening.
struct PlaceSeen {
  RECT window{}, list{};
  bool restoreEntry = false, animation = false;
};
PlaceSeen g_place;

TEST_F(ProjectClearBoxTest, TheDialogOpensWhereItWasLeftAndKeepsItsPlace) {
  fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  SettingsFileSet("");  // the user's file of this drive
  SettingsForceWriteOn();
  const struct {
    const char* key;
    int32_t value;
  } keys[] = {{"Point.X", 30}, {"Point.Y", 20}, {"Size.X", 1100}, {"Size.Y", 700}};
  for (const auto& k : keys) SettingIntWrite("ProjectClear", k.key, 0, k.value);
  SettingsForceWriteOff();
  g_place = PlaceSeen{};
  AutomationAnswerDialog(
      "ProjectClearBox",
      [](HWND dialog, const char*, void*) {
        CollectionWait(dialog);
        GetWindowRect(dialog, &g_place.window);
        GetWindowRect(GetDlgItem(dialog, 1651), &g_place.list);
        HMENU menu = GetSystemMenu(dialog, FALSE);
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
          if (GetMenuItemID(menu, i) == 397) g_place.restoreEntry = true;
        g_place.animation = GetDlgItem(dialog, 201) != nullptr;
        MoveWindow(dialog, 60, 40, 1000, 650, TRUE);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::ProjectClearBoxOpen(nullptr);
  EXPECT_EQ(g_place.window.left, 30);
  EXPECT_EQ(g_place.window.top, 20);
  EXPECT_EQ(g_place.window.right - g_place.window.left, 1100);
  EXPECT_EQ(g_place.window.bottom - g_place.window.top, 700);
  // The list reaches to within the template's margin of the right edge.
  EXPECT_GT(g_place.list.right, g_place.window.right - 40);
  EXPECT_TRUE(g_place.restoreEntry);
  EXPECT_TRUE(g_place.animation);
  EXPECT_GE(AutomationLogFind(AUTOMATION_ANIMATION, nullptr, 0), 0) << "the collection's clip";
  int32_t values[4] = {}, saved[4] = {};
  const char* const names[4] = {"Point.X", "Point.Y", "Size.X", "Size.Y"};
  for (int i = 0; i < 4; ++i) SettingIntRead("ProjectClear", names[i], &values[i], &saved[i], -20000, 20000);
  EXPECT_EQ(values[0], 60);
  EXPECT_EQ(values[1], 40);
  EXPECT_EQ(values[2], 1000);
  EXPECT_EQ(values[3], 650);
}


// A row newly selected with the mouse over its icon cell has its mark toggled; one
// selected with the mouse elsewhere keeps it. The system menu's restore puts the window
// back where the first dialog of the process came up, with that size.
struct ClickSeen {
  bool collected = false, found = false, markedByIcon = false, keptElsewhere = false;
  RECT first{}, restored{};
  std::string dateCell, date;
};
ClickSeen g_click;

bool Marked(const char* name) {
  docoutput::ProjectFileEntry entry{};
  for (int32_t i = 0; docoutput::InventoryGet(i, &entry) == 1; ++i)
    if (std::string(entry.name) == name) return (entry.flags & docoutput::PfMarked) != 0;
  return false;
}

TEST_F(ProjectClearBoxTest, AClickOnTheIconCellTogglesTheMarkAndTheRestoreEntryPutsTheWindowBack) {
  g_click = ClickSeen{};
  AutomationAnswerDialog(
      "ProjectClearBox",
      [](HWND dialog, const char*, void*) {
        g_click.collected = CollectionWait(dialog);
        HWND list = GetDlgItem(dialog, 1651);
        const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        int row = -1;
        for (int r = 0; r < rows && row < 0; ++r)
          if (Cell(list, r, 2).find("Jegyzet.doc") != std::string::npos) row = r;
        g_click.found = row >= 0;
        // The date column as the system writes dates with hours and minutes.
        docoutput::ProjectFileEntry entry{};
        for (int32_t i = 0; row >= 0 && docoutput::InventoryGet(i, &entry) == 1; ++i)
          if (std::string(entry.name) == "Jegyzet.doc") {
            char date[64] = "";
            DateString(date, entry.time, 9);
            g_click.dateCell = Cell(list, row, 4);
            g_click.date = date;
          }
        const auto select = [&](int at, int x) {
          POINT p{x, 5};
          ClientToScreen(list, &p);
          SetCursorPos(p.x, p.y);
          LVITEMA state{};
          state.stateMask = LVIS_SELECTED;
          SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
          state.state = LVIS_SELECTED;
          SendMessageA(list, LVM_SETITEMSTATE, at, reinterpret_cast<LPARAM>(&state));
        };
        if (row >= 0) {
          const bool before = Marked("Jegyzet.doc");
          select(row, 20);
          g_click.markedByIcon = Marked("Jegyzet.doc") != before;
          const bool now = Marked("Jegyzet.doc");
          select(row == 0 ? 1 : 0, 200);
          select(row, 200);
          g_click.keptElsewhere = Marked("Jegyzet.doc") == now;
        }
        GetWindowRect(dialog, &g_click.first);
        MoveWindow(dialog, 5, 5, 1200, 800, TRUE);
        SendMessageA(dialog, WM_SYSCOMMAND, 397, 0);
        GetWindowRect(dialog, &g_click.restored);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::ProjectClearBoxOpen(nullptr);
  ASSERT_TRUE(g_click.collected);
  ASSERT_TRUE(g_click.found);
  EXPECT_TRUE(g_click.markedByIcon);
  EXPECT_TRUE(g_click.keptElsewhere);
  EXPECT_FALSE(g_click.date.empty());
  EXPECT_EQ(g_click.dateCell, g_click.date);
  EXPECT_EQ(g_click.restored.left, g_click.first.left);
  EXPECT_EQ(g_click.restored.top, g_click.first.top);
  EXPECT_EQ(g_click.restored.right - g_click.restored.left, g_click.first.right - g_click.first.left);
  EXPECT_EQ(g_click.restored.bottom - g_click.restored.top, g_click.first.bottom - g_click.first.top);
}


// Marking in the all-files view redraws the rows where they stand: the list is not
// filled again, so the selection and the scroll position stay.
struct MarkSeen {
  bool collected = false, found = false, marked = false;
  int topBefore = -1, topAfter = -1, selectedAfter = -1, rowSelected = 0;
};
MarkSeen g_mark;

TEST_F(ProjectClearBoxTest, MarkingInTheAllFilesViewKeepsTheSelectionAndTheScroll) {
  g_mark = MarkSeen{};
  AutomationAnswerDialog(
      "ProjectClearBox",
      [](HWND dialog, const char*, void*) {
        g_mark.collected = CollectionWait(dialog);
        AutomationClick(dialog, 32103);
        HWND list = GetDlgItem(dialog, 1651);
        const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        int row = -1;
        for (int r = 0; r < rows && row < 0; ++r)
          if (Cell(list, r, 2).find("Jegyzet.doc") != std::string::npos) row = r;
        g_mark.found = row >= 0;
        if (row >= 0) {
          SendMessageA(list, LVM_ENSUREVISIBLE, rows - 1, FALSE);
          SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
          LVITEMA state{};
          state.stateMask = LVIS_SELECTED;
          state.state = LVIS_SELECTED;
          SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
          g_mark.topBefore = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
          SendMessageA(dialog, WM_COMMAND, 32220, 0);
          g_mark.marked = Marked("Jegyzet.doc");
          g_mark.topAfter = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
          g_mark.selectedAfter = static_cast<int>(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0));
          g_mark.rowSelected = static_cast<int>(SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_SELECTED));
        }
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::ProjectClearBoxOpen(nullptr);
  ASSERT_TRUE(g_mark.collected);
  ASSERT_TRUE(g_mark.found);
  EXPECT_TRUE(g_mark.marked);
  EXPECT_EQ(g_mark.topAfter, g_mark.topBefore);
  EXPECT_EQ(g_mark.selectedAfter, 1);
  EXPECT_EQ(g_mark.rowSelected, LVIS_SELECTED);
}


// The confirmation is painted: its area takes the height of its rows and the buttons
// stand under it; its icons are the library's. No returns to the dialog.
struct QuestionSeen {
  int areaHeight = 0, buttonTop = 0, areaBottom = 0;
  bool icons = false, painted = false;
};
QuestionSeen g_question;

TEST_F(ProjectClearBoxTest, TheConfirmationIsPaintedAndFitsItsRows) {
  ModuleEll()->ProjectWritable = 1;
  g_question = QuestionSeen{};
  AutomationAnswerDialog(
      "QuestionForBarBox",
      [](HWND box, const char*, void*) {
        HWND area = GetDlgItem(box, 32102);
        RECT a{}, b{};
        GetWindowRect(area, &a);
        GetWindowRect(GetDlgItem(box, IDOK), &b);
        g_question.areaHeight = a.bottom - a.top;
        g_question.areaBottom = a.bottom;
        g_question.buttonTop = b.top;
        g_question.icons = LoadIconA(ModuleResourceInstance(), "IsRecycle") && LoadIconA(ModuleResourceInstance(), "NoRecycle") &&
                           LoadIconA(ModuleResourceInstance(), "IconQuest");
        InvalidateRect(area, nullptr, TRUE);
        UpdateWindow(area);
        HDC dc = GetDC(area);
        // Something other than the face colour was drawn: the texts and the icons.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int y = 0; y < g_question.areaHeight && !g_question.painted; y += 2)
          for (int x = 0; x < a.right - a.left && !g_question.painted; x += 2)
            g_question.painted = GetPixel(dc, x, y) != face && GetPixel(dc, x, y) != CLR_INVALID;
        ReleaseDC(area, dc);
        AutomationClick(box, 7);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  AutomationAnswerDialog(
      "ProjectClearBox",
      [](HWND dialog, const char*, void*) {
        CollectionWait(dialog);
        AutomationClick(dialog, IDOK);
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  docoutput::ProjectClearBoxOpen(nullptr);
  AutomationAnswerDialog("QuestionForBarBox", nullptr, nullptr);
  EXPECT_GT(g_question.areaHeight, 100);
  EXPECT_GT(g_question.buttonTop, g_question.areaBottom);
  EXPECT_TRUE(g_question.icons);
  EXPECT_TRUE(g_question.painted);
}

}  // namespace
