// The right-click menus of the field group editor: which entries each list offers and
// when they are enabled, and that the chosen entry reaches the editor as its command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldgroups/field_group_menus.h"
#include "stores/project_state.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::vector<UINT> Commands(const std::vector<FieldGroupMenuEntry>& menu, bool enabledOnly) {
  std::vector<UINT> commands;
  for (const auto& e : menu)
    if (e.command && (!enabledOnly || e.enabled)) commands.push_back(e.command);
  return commands;
}

TEST(FieldGroupMenus, TheEntriesAndTheirEnablesFollowTheGroupsAndTheProject) {
  FieldGroupMenuState s;
  s.writable = true;
  s.groups = 0;
  // No group yet: only making one.
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), false), (std::vector<UINT>{1303, 32106}));
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), true), (std::vector<UINT>{1303}));
  EXPECT_EQ(Commands(FieldGroupFieldsMenuEntries(s), true), (std::vector<UINT>{}));

  s.groups = 1;
  s.currentGroup = 1;
  s.identifier = "=G1";
  s.description = "Betapok";
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), false), (std::vector<UINT>{1303, 32106, 1304, 1305, 1306, 1309, 32108}));
  // One group cannot be sorted; nothing to link while every field has a group.
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), true), (std::vector<UINT>{1303, 32106, 1304, 1306}));
  s.someFieldWithoutGroup = true;
  s.groupFields = 1;
  EXPECT_EQ(Commands(FieldGroupFieldsMenuEntries(s), true), (std::vector<UINT>{1309, 32108, 32109}));
  s.groupFields = 2;
  EXPECT_EQ(Commands(FieldGroupFieldsMenuEntries(s), true), (std::vector<UINT>{1309, 32108, 1311, 32109}));
  EXPECT_NE(FieldGroupListMenuEntries(s)[3].text.find("'=G1' - 'Betapok'"), std::string::npos);

  // A read-only project offers the entries greyed.
  s.writable = false;
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), true), (std::vector<UINT>{}));
  EXPECT_EQ(Commands(FieldGroupFieldsMenuEntries(s), true), (std::vector<UINT>{}));

  // 64 groups leave no room for another.
  s.writable = true;
  s.groups = 64;
  EXPECT_EQ(Commands(FieldGroupListMenuEntries(s), true), (std::vector<UINT>{1304, 1305, 1306, 1309, 32108}));
}

UINT g_command = 0;
LRESULT CALLBACK Receiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) g_command = LOWORD(wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(FieldGroupMenus, TheChosenEntryIsTheEditorsCommand) {
  AutomationReset();
  WNDCLASSA type{};
  type.lpfnWndProc = Receiver;
  type.lpszClassName = "FieldGroupMenuReceiver";
  RegisterClassA(&type);
  HWND window = CreateWindowExA(0, "FieldGroupMenuReceiver", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(window, nullptr);
  ProjectState().projectWritable = 1;   // a project that may be changed, with no group yet
  AutomationAnswerPopupMenu(1303);
  FieldGroupListMenu(window);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(g_command, 1303u);
  DestroyWindow(window);
  ProjectState() = ProjectStateFlags{};
  AutomationReset();
}

TEST(FieldGroupDrag, DroppedFieldRowsMoveInTheOrderThatKeepsThemTogether) {
  using Moves = std::vector<std::pair<int, int>>;
  EXPECT_EQ(FieldRowsDropMoves({2, 3}, 2), Moves{}) << "dropped on the first selected row";
  EXPECT_EQ(FieldRowsDropMoves({}, 4), Moves{});
  // Downwards in ascending order, each from its row less those already moved.
  EXPECT_EQ(FieldRowsDropMoves({3, 1}, 5), (Moves{{1, 5}, {2, 5}}));
  // Upwards in descending order, each from its row plus those already moved.
  EXPECT_EQ(FieldRowsDropMoves({4, 6}, 1), (Moves{{6, 1}, {5, 1}}));
}

}  // namespace
