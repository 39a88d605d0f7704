// The main dialog of the documentation module, the documentation panel: its enabling
// rules, the scope of the page features, the print state switches and the start of
// every feature; the module's default texts and its frame table.
#pragma once

#include <cstdint>

#include "module_frame.h"
#include "win32.h"

constexpr char kZozazevaroVersion[] = "V10.1.240212";

// Each text in a buffer of fixed size: a translated text is cut to it.
struct DocumentModuleTextTable {
  char fieldWord[7];
  char commonPlans[28];
  char shown[14];
  char panel[10];
  char smallPanel[15];
  char none[11];
  char unnamed[19];
  char page[6];
  char planned[13];
};
DocumentModuleTextTable& DocumentModuleTextsGet();
// The start check of the module: the default texts and the locked project pages; 0.
int32_t DocumentModuleTexts();
void ZozazevaroTemplateName(char* buffer);
extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
const ModuleFrameTable& ZozazevaroFrameTable();

// The scope word of the settings record: 0 current page, 1 current field, 2 project.
constexpr size_t kScopeWordOffset = 3770;
