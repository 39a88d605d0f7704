// The deviation register window: its tree filter, the field state a taken page writes,
// and a run of the window over the sample project.
#include "deviations/deviation_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstring>

#include "deviations/deviation_collect.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "stores/project_data.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

deviationlists::DeviationPageRecord Page(int group, int fieldIndex, int kind, int sub, int position, int deviation = 0) {
  deviationlists::DeviationPageRecord r{};
  r.fieldGroup = static_cast<uint8_t>(group);
  r.fieldIndex = static_cast<uint16_t>(fieldIndex);
  r.kind = static_cast<uint8_t>(kind);
  r.sub = static_cast<uint8_t>(sub);
  r.position = static_cast<uint16_t>(position);
  r.pageTotal = 3;
  r.deviation = static_cast<uint8_t>(deviation);
  return r;
}

uint32_t Code(int field, int treeCode, int sub, int group) {
  return static_cast<uint32_t>(field) | static_cast<uint32_t>(sub) << 8 | static_cast<uint32_t>(treeCode) << 16 |
         static_cast<uint32_t>(group) << 21;
}

TEST(DeviationWindow, ATreeNodeListsThePagesOfItsFieldKindPlaceOrGroup) {
  deviationlists::DeviationTablesClear();
  const deviationlists::DeviationPageRecord pages[] = {
      Page(1, 0, 0, 0, 1),     Page(1, 0, 2, 0, 1, 1), Page(1, 0, 3, 0, 1),  Page(1, 0, 5, 2, 1),
      Page(1, 0, 6, 2, 1, 1),  Page(1, 0, 5, 4, 1),    Page(2, 1, 8, 7, 1),  Page(2, 1, 2, 0, 1),
      Page(2, 254, 9, 0, 1)};
  for (const deviationlists::DeviationPageRecord& p : pages) deviationlists::DeviationPageAppend(p);
  struct Case {
    uint32_t code;
    bool groups;
    std::vector<int> rows;
    int deviations;
  } cases[] = {
      {Code(0, 0, 0, 0), true, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2},   // the root
      {Code(0, 0, 0, 2), true, {6, 7, 8}, 0},                     // a field group
      {Code(0, 0, 0, 2), false, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2},  // no groups: as the root
      {Code(1, 0, 0, 1), true, {0, 1, 2, 3, 4, 5}, 2},            // a field
      {Code(1, 12, 0, 1), true, {1, 2}, 1},                       // its circuit documentation
      {Code(1, 3, 0, 1), true, {1}, 1},                           // one circuit kind
      {Code(1, 13, 0, 1), true, {3, 4, 5}, 1},                    // its mounting places
      {Code(1, 14, 3, 1), true, {3, 4}, 1},                       // one place
      {Code(1, 6, 3, 1), true, {3}, 0},                           // one place's layout pages
      {Code(2, 15, 0, 2), true, {6}, 0},                          // the technical drawings
      {Code(2, 9, 8, 2), true, {6}, 0},                           // one plan number
      {Code(255, 10, 0, 2), true, {8}, 0},                        // the common field's cable plans
      {Code(3, 0, 0, 0), true, {}, 0},                            // a field without pages
  };
  for (const Case& c : cases) {
    const DeviationNodeRows node = DeviationRowsOfNode(c.code, c.groups);
    EXPECT_EQ(node.rows, c.rows) << std::hex << c.code;
    EXPECT_EQ(node.deviations, c.deviations) << std::hex << c.code;
  }
  deviationlists::DeviationTablesClear();
}

TEST(DeviationWindow, ATakenPageWritesItsPositionWhereItsKindKeepsIt) {
  struct Case {
    int kind, sub, offset, command;
  } cases[] = {{0, 0, 32, 32104}, {1, 0, 13, 32105}, {2, 0, 15, 32106}, {3, 0, 23, 32107},
               {4, 0, 25, 32107}, {5, 6, 19, 32108}, {6, 6, 17, 32109}, {7, 0, 21, 32110},
               {8, 9, 30, 32111}, {9, 0, 34, 32112}, {10, 0, 36, 32113}};
  for (const Case& c : cases) {
    FieldStateRecord state;
    std::memset(&state, 0x55, sizeof state);
    EXPECT_EQ(DeviationPageOpenState(Page(0, 4, c.kind, c.sub, 7), state), c.command) << c.kind;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&state);
    int16_t position = 0;
    std::memcpy(&position, bytes + c.offset, 2);
    EXPECT_EQ(position, 7) << c.kind;
    int16_t extra = 0;
    if (c.kind == 3 || c.kind == 4) {
      EXPECT_EQ(bytes[27], c.kind);
    }
    if (c.kind == 5 || c.kind == 6) {
      std::memcpy(&extra, bytes + 8, 2);
      EXPECT_EQ(extra, c.sub + 1);
      EXPECT_EQ(bytes[10], 0);
    }
    if (c.kind == 8) {
      std::memcpy(&extra, bytes + 28, 2);
      EXPECT_EQ(extra, c.sub);
      EXPECT_EQ(bytes[10], 0);
    }
  }
  // Records that name no page are refused and write nothing.
  const deviationlists::DeviationPageRecord refused[] = {Page(0, 255, 2, 0, 1), Page(0, 0, 11, 0, 1), Page(0, 0, 2, 0, 0),
                                         Page(0, 0, 2, 0, 513), Page(0, 0, 5, 255, 1)};
  for (const deviationlists::DeviationPageRecord& r : refused) {
    FieldStateRecord state;
    std::memset(&state, 0x55, sizeof state);
    const FieldStateRecord before = state;
    EXPECT_EQ(DeviationPageOpenState(r, state), 0) << int(r.kind);
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);
  }
}


// The communication page is the common part's general plan page that the technical plan
// database's tag names by plan number and page; without a tag there is none.
TEST(DeviationWindow, TheCommunicationPageIsTheCommonPlansPageTheTagNames) {
  DeviationCommunication() = DeviationCommunicationPage{3, 2};
  EXPECT_TRUE(DeviationIsCommunicationPage(Page(0, 254, 8, 3, 2)));
  EXPECT_FALSE(DeviationIsCommunicationPage(Page(0, 254, 8, 3, 1)));
  EXPECT_FALSE(DeviationIsCommunicationPage(Page(0, 254, 8, 4, 2)));
  EXPECT_FALSE(DeviationIsCommunicationPage(Page(0, 3, 8, 3, 2)));
  EXPECT_FALSE(DeviationIsCommunicationPage(Page(0, 254, 7, 3, 2)));
  DeviationCommunication() = DeviationCommunicationPage{};
  EXPECT_FALSE(DeviationIsCommunicationPage(Page(0, 254, 8, 0, 0)));
}

struct WindowSeen {
  int rows = 0;
  int fieldRows = 0;
  char status[256] = "";
  bool outputEnabled = true;
  int treePictures = 0;
};
WindowSeen g_seen;

// Pumps the window until its walk has ended: its status line is then written.
void WaitForTheWalk(HWND dialog) {
  char status[8] = "";
  for (int i = 0; i < 20000 && AutomationGetText(dialog, 1670, status, sizeof status) <= 0; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(1);
  }
}

using DeviationWindowRun = SelectionTest;

TEST_F(DeviationWindowRun, TheWalkFillsTheListAndTheTakenPageIsOpenedByItsModule) {
  g_seen = WindowSeen{};
  AutomationAnswerDialog(
      "ExternalListingBox",
      [](HWND dialog, const char*, void*) {
        WaitForTheWalk(dialog);
        HWND list = GetDlgItem(dialog, 1651);
        g_seen.rows = ListView_GetItemCount(list);
        AutomationGetText(dialog, 1670, g_seen.status, sizeof g_seen.status);
        g_seen.outputEnabled = IsWindowEnabled(GetDlgItem(dialog, 1681)) != 0;
        // The first field's node narrows the list to its pages. The walk left the current
        // field's node chosen with every page listed: the root is chosen first, so that
        // the field's node is a new choice.
        HWND tree = GetDlgItem(dialog, 8001);
        TreeView_SelectItem(tree, TreeView_GetRoot(tree));
        if (HIMAGELIST pictures = TreeView_GetImageList(tree, TVSIL_NORMAL))
          g_seen.treePictures = ImageList_GetImageCount(pictures);
        HTREEITEM node = TreeView_GetChild(tree, TreeView_GetRoot(tree));
        while (node) {
          TVITEMA item{};
          item.mask = TVIF_PARAM;
          item.hItem = node;
          TreeView_GetItem(tree, &item);
          if ((item.lParam & 0xFF) == 1 && ((item.lParam >> 16) & 0x1F) == 0) break;
          node = TreeView_GetNextSibling(tree, node);
        }
        if (node) {
          TreeView_SelectItem(tree, node);
          g_seen.fieldRows = ListView_GetItemCount(list);
        }
        AutomationSelect(dialog, 1651, 0);
        AutomationClick(dialog, 7);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WorkerKeepRunningSet(1);
  EXPECT_EQ(OpenDeviationRegisterWindow(nullptr), 1);
  AutomationAnswerDialog("ExternalListingBox", nullptr, nullptr);
  EXPECT_GT(g_seen.rows, 0);
  EXPECT_EQ(g_seen.treePictures, 25) << "the module's tree pictures";
  EXPECT_GT(g_seen.fieldRows, 0);
  EXPECT_LT(g_seen.fieldRows, g_seen.rows) << "the common part's and the other fields' pages are left out";
  EXPECT_NE(std::string(g_seen.status).find(std::to_string(g_seen.rows)), std::string::npos) << g_seen.status;
  // The sample project has no difference drawings: nothing to list.
  EXPECT_FALSE(g_seen.outputEnabled);
  // The first page of field 1 became its field's current page.
  EXPECT_EQ(FieldUnit().currentField, 1);
}

// The page list keeps the column widths the designer left it with, in "ExternalList" of
// the user's list file, for the next opening.
TEST_F(DeviationWindowRun, ThePageListKeepsItsColumnWidths) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  static int seen = 0;
  for (int round : {0, 1}) {
    AutomationAnswerDialog(
        "ExternalListingBox",
        [](HWND dialog, const char*, void* context) {
          WaitForTheWalk(dialog);
          HWND list = GetDlgItem(dialog, 1651);
          seen = ListView_GetColumnWidth(list, 1);
          if (*static_cast<int*>(context) == 0) ListView_SetColumnWidth(list, 1, 143);
          AutomationClick(dialog, IDCANCEL);
          return AUTOMATION_DIALOG_DONE;
        },
        &round);
    WorkerKeepRunningSet(1);
    EXPECT_EQ(OpenDeviationRegisterWindow(nullptr), 0);
    EXPECT_EQ(seen, round == 0 ? 90 : 143) << round;
  }
  AutomationAnswerDialog("ExternalListingBox", nullptr, nullptr);
}


TEST(DeviationWindow, TheSplitterSnapsToItsEndsBeyondNineAndNinetyOnePercent) {
  struct Case {
    int32_t ratio, share;
    bool ends;
  };
  const Case cases[] = {{8999, 10000, true}, {9000, 10000, false}, {9500, 10000, false}, {45000, 45000, false},
                        {90500, 90000, false}, {91000, 90000, false}, {91001, 90000, true}, {-5, 10000, true}};
  for (const Case& c : cases) {
    int32_t share = 0;
    EXPECT_EQ(DeviationSplitterShare(c.ratio, &share), c.ends) << c.ratio;
    EXPECT_EQ(share, c.share) << c.ratio;
  }
}

// The window opens where the user left it, the tree taking its stored share of the
// frame; the splitter dragged beyond 91 % of the frame gives the tree 90 % and ends the
// drag; the place and the share are stored when the window closes. A right click on the
// list offers the take command.
struct LayoutSeen {
  RECT window{};
  int treeWidth = 0, listWidth = 0, treeAfterDrag = 0, listAfterDrag = 0;
  bool dragEnded = false, bar = false, animation = false;
};
LayoutSeen g_layout;

TEST_F(DeviationWindowRun, TheWindowTakesItsStoredPlaceAndTheSplitterKeepsItsShare) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  DeviationWindowPlace place, saved;
  place.x = 40, place.y = 30, place.width = 900, place.height = 600, place.share = 30000;
  saved.share = -1;  // every key written
  DeviationWindowSettingsWrite(place, saved);
  g_layout = LayoutSeen{};
  AutomationAnswerPopupMenu(7);
  AutomationAnswerDialog(
      "ExternalListingBox",
      [](HWND dialog, const char*, void*) {
        WaitForTheWalk(dialog);
        GetWindowRect(dialog, &g_layout.window);
        RECT tree{}, list{};
        GetWindowRect(GetDlgItem(dialog, 8001), &tree);
        GetWindowRect(GetDlgItem(dialog, 1651), &list);
        g_layout.treeWidth = tree.right - tree.left;
        g_layout.listWidth = list.right - list.left;
        g_layout.animation = GetDlgItem(dialog, 201) != nullptr;
        HWND bar = GetWindow(dialog, GW_CHILD);
        for (char name[32] = ""; bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
          GetClassNameA(bar, name, sizeof name);
          if (std::strcmp(name, "TarvoSizeingWnd") == 0) break;
        }
        g_layout.bar = bar != nullptr;
        if (bar) {
          SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, 0);
          SetCursorPos(list.right - (list.right - tree.left) / 20, (list.top + list.bottom) / 2);
          SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, 0);
          g_layout.dragEnded = GetCapture() != bar;
          GetWindowRect(GetDlgItem(dialog, 8001), &tree);
          GetWindowRect(GetDlgItem(dialog, 1651), &list);
          g_layout.treeAfterDrag = tree.right - tree.left;
          g_layout.listAfterDrag = list.right - list.left;
        }
        NMHDR click{GetDlgItem(dialog, 1651), 1651, static_cast<UINT>(NM_RCLICK)};
        SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
        AutomationClick(dialog, IDCANCEL);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  WorkerKeepRunningSet(1);
  OpenDeviationRegisterWindow(nullptr);
  AutomationAnswerDialog("ExternalListingBox", nullptr, nullptr);
  EXPECT_EQ(g_layout.window.left, 40);
  EXPECT_EQ(g_layout.window.top, 30);
  EXPECT_EQ(g_layout.window.right - g_layout.window.left, 900);
  EXPECT_EQ(g_layout.window.bottom - g_layout.window.top, 600);
  EXPECT_TRUE(g_layout.bar);
  EXPECT_TRUE(g_layout.animation);
  // 30 % of the frame to the tree, 70 % to the list.
  EXPECT_NEAR(g_layout.treeWidth * 7.0 / 3.0, g_layout.listWidth, 3.0);
  EXPECT_TRUE(g_layout.dragEnded);
  EXPECT_NEAR(g_layout.treeAfterDrag, 9.0 * g_layout.listAfterDrag, 10.0);
  const int menu = AutomationLogFind(AUTOMATION_MENU, nullptr, 0);
  EXPECT_GE(menu, 0) << "the row's popup menu";
  DeviationWindowPlace stored, storedSaved;
  DeviationWindowSettingsRead(stored, storedSaved);
  EXPECT_EQ(stored.share, 90000);
  EXPECT_EQ(stored.width, 900);
}

using PageInItsField = SelectionTest;

// The field of a page opened from the module is current also for the module's end, which
// writes the module's field into the project settings, and the page stands in the state
// file of its field; a page of a field the project lacks changes nothing.
TEST_F(PageInItsField, APageOfAnotherFieldMakesItsFieldCurrentForTheModulesEndAndStoresItsPosition) {
  struct Case {
    int field;
    bool closedBefore;
  } cases[] = {{3, false}, {2, true}, {2, false}};
  for (const Case& c : cases) {
    if (c.closedBefore) docoutput::FieldUnitClose();
    EXPECT_EQ(PageMadeCurrentInItsField(nullptr, Page(0, c.field - 1, 2, 0, 7)), 32106) << c.field;
    EXPECT_EQ(FieldUnit().currentField, c.field);
    EXPECT_EQ(docoutput::DocumentProject().currentField, c.field);
    EXPECT_EQ(CurrentProjectSettings().currentField, c.field);
    // Read back from the field's state file.
    docoutput::FieldUnitClose();
    ASSERT_EQ(CurrentFieldOpen(nullptr, c.field), 0);
    EXPECT_EQ(CurrentFieldState().kept[1], 7) << c.field;
    CurrentFieldState().kept[1] = 0;
  }
  // Field 9 is not in the sample project.
  EXPECT_EQ(PageMadeCurrentInItsField(nullptr, Page(0, 8, 2, 0, 7)), 0);
  EXPECT_EQ(FieldUnit().currentField, 2);
  EXPECT_EQ(docoutput::DocumentProject().currentField, 2);
}

}  // namespace
