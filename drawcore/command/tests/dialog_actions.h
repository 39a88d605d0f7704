// Dialogs answered by a test's own actions, and a one-point command step that keeps
// the point and the status it was given.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "command_sequencer.h"
#include "record_api.h"
#include "win32_automation.h"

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
