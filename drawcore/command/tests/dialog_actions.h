// Dialogs answered by a test's own actions, and a one-point command step that keeps
// the point and the status it was given.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "command_sequencer.h"
#include "record_api.h"
#include "win32_automation.h"
#include "work_area.h"

using DialogAction = std::function<void(HWND)>;

inline int RunDialogAction(HWND dialog, const char*, void* context) {
  (*static_cast<DialogAction*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}
// The action lives as long as the dialog may open.
inline void AnswerWith(const char* templateName, DialogAction& action) {
  AutomationAnswerDialog(templateName, RunDialogAction, &action);
}

inline std::string ControlText(HWND dialog, int id) {
  char text[128] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

inline double g_Kept[8] = {};
inline int32_t g_Status = -1;
inline int32_t KeepPoint() {
  g_Status = GetPoint(g_Kept);
  return ProcessClear();
}
inline void KeptReset() {
  g_Status = -1;
  std::memset(g_Kept, 0, sizeof g_Kept);
}

// A double click on a cell of a dialog's list, with the mouse over the cell as a user's
// would be; the editor that opens in place is answered with the text and Enter once it
// has the focus.
inline std::string g_CellTyped;
inline void CALLBACK CellEditorAnswer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND edit = GetFocus();
  SetWindowTextA(edit, g_CellTyped.c_str());
  PostMessageA(edit, WM_KEYDOWN, g_CellTyped.empty() ? VK_ESCAPE : VK_RETURN, 0);
}
// An empty text answers with Escape.
inline bool CellEditedInPlace(HWND dialog, int listId, int row, int column, const std::string& typed) {
  HWND list = GetDlgItem(dialog, listId);
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return false;
  POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  g_CellTyped = typed;
  SetTimer(nullptr, 0, 10, CellEditorAnswer);
  NMHDR click{list, static_cast<UINT_PTR>(listId), static_cast<UINT>(NM_DBLCLK)};
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&click));
  return true;
}
