// The main dialog of the documentation module, the documentation panel: its enabling
// rules, the scope of the page features, the print state switches and the start of
// every feature; the module's default texts and its frame table.
#pragma once

#include <cstdint>

#include "docoutput/doc_output_state.h"
#include "logical/document_texts.h"
#include "zozazevaro_module_frame.h"
#include "win32.h"

constexpr char kZozazevaroVersion[] = "V10.1.240212";

// The start check of the module: the default texts and the locked project pages; 0.
int32_t DocumentModuleTexts();
void ZozazevaroTemplateName(char* buffer);
extern "C" TARVO_EXPORT INT_PTR CALLBACK ApplDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
const modulelib::ModuleFrameTable& ZozazevaroFrameTable();
