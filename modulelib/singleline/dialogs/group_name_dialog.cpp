// The head line box "GroupNameBox" of the main apparatus tables' current group, opened
// from the table dialog's group page and from the apparatus list dialog: the head line
// with its name history, anchored beside the button that opened it.
#include <algorithm>
#include <cstring>
#include <string>

#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "singleline/element_edit_state.h"
#include "singleline/main_apparatus_table.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kHelp = 2082;
constexpr int kGroupNameHelpTopic = 221;
constexpr int kHeadCombo = 1617, kHistoryAdd = 32101, kHistoryWrite = 32102;
constexpr char kHistoryFile[] = "MainAparat.ini";
constexpr char kHistorySection[] = "MainAparatTableName";

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

INT_PTR CALLBACK GroupNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* start = reinterpret_cast<const RECT*>(lParam);
      RECT own{};
      GetWindowRect(dialog, &own);
      const int width = own.right - own.left, height = own.bottom - own.top;
      int x = start ? std::max<int>(0, start->left) : own.left;
      int y = start ? (start->top + start->bottom) / 2 - height / 2 : own.top;
      x = std::min(x, GetSystemMetrics(SM_CXMAXTRACK) - width);
      y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYMAXTRACK) - height));
      SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      ComboHistoryLoad(dialog, kHeadCombo, kHistorySection, kHistoryFile);
      SendDlgItemMessageA(dialog, kHeadCombo, CB_LIMITTEXT, kMainAparatHeadLineBytes - 1, 0);
      const MainAparatData& d = MainAparat();
      const int group = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
      std::string head = Bounded(d.headLines[group], kMainAparatHeadLineBytes);
      if (head.empty()) head = Bounded(d.work.headLine, kMainAparatHeadLineBytes);
      SetDlgItemTextA(dialog, kHeadCombo, head.c_str());
      return TRUE;
    }
    case WM_HELP:
      SingleLineElementHelp(dialog, kGroupNameHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kHistoryAdd: {
          int added = 0;
          ComboHistoryAddText(dialog, kHeadCombo, kHistorySection, kHistoryFile, kMainAparatHeadLineBytes, &added);
          return TRUE;
        }
        case kHistoryWrite: {
          int written = 0;
          ComboHistoryWrite(dialog, kHeadCombo, kHistorySection, kHistoryFile, kMainAparatHeadLineBytes, &written);
          return TRUE;
        }
        case kHelp:
          SingleLineElementHelp(dialog, kGroupNameHelpTopic);
          return TRUE;
        case IDOK: {
          MainAparatData& d = MainAparat();
          char text[kMainAparatHeadLineBytes + 1] = {};
          GetDlgItemTextA(dialog, kHeadCombo, text, sizeof text);
          const int group = std::clamp(d.currentGroup, 0, kMainAparatGroups - 1);
          std::memset(d.work.headLine, 0, sizeof d.work.headLine);
          std::memcpy(d.work.headLine, text, strnlen(text, kMainAparatHeadLineBytes));
          std::memset(d.headLines[group], 0, kMainAparatHeadLineBytes);
          std::memcpy(d.headLines[group], text, strnlen(text, kMainAparatHeadLineBytes));
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR GroupNameEdit(HWND parent, HWND button) {
  RECT at{};
  if (button) GetWindowRect(button, &at);
  return DialogBoxParamA(ModuleResourceInstance(), "GroupNameBox", parent, GroupNameDlgProc,
                         reinterpret_cast<LPARAM>(&at));
}

}  // namespace singleline
