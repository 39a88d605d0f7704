// The frame that five electrical modules share: the window procedure that owns the
// main window while the module runs, the module start that loads the resource library
// and opens the main dialog, the module end, the locked host commands, and three small
// utilities (the version text, the screen suffix of templates, fitting a dialog frame).
// What differs between the modules is one table.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct ModuleFrameTable {
  int32_t startCommand;
  const char* resourcePath;   // for SetSystemRcName
  const char* helpName;
  void (*templateName)(char* buffer);
  int32_t (*startCheck)();    // 0 lets the module start; none: always
  void (*endRoutine)();
  DLGPROC dialogProc;
  const char* versionText;
};
void ModuleFrameTableSet(const ModuleFrameTable* table);
const ModuleFrameTable* ModuleFrameTableGet();

struct ModuleFrameState {
  int32_t started = 0;
  int32_t passThrough = 0;
  char helpFile[260] = "";
  HWND mainDialog = nullptr;
  HWND toolWindow = nullptr;   // the docking modules' tool window
};
ModuleFrameState& ModuleFrame();

// The document modules' window procedure, which each of them exports as its `ApplWndProc`.
LRESULT DocumentModuleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void StartDocumentModule();
// The document module's end before the entry's close: every worker thread still kept
// waited for, the end routine run once it started, the resource library freed.
void StopDocumentModule();
void SetModuleToolbarDisabled(int32_t disable);
void MainDialogTemplateName(char* buffer);
void DialogTemplateScreenSuffix(char* name, int32_t flag);
void GetModuleVersionText(char* buffer, int32_t length);
// The build version text of a module that has no frame table of its own (its list
// writers put it into their file headers); a frame table's text comes first.
void ModuleVersionTextSet(const char* text);
void FitDialogFrameToClient(HWND dialog);
void ModuleHelpShow();
// A topic of the module's own help file.
void ModuleHelpTopicShow(HWND owner, int32_t topic);

}  // namespace modulelib
