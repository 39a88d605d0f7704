// The cable laying module's state that its features share: the texts and folders its
// start takes, the field's write access and title block, the open mounting-place list;
// the toolbar state that follows the write access, the help and the about box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

// The version the module entry and the about box show.
constexpr const char* kCablerunVersion = "V10.1.230127";
constexpr size_t kCablerunFieldTitleBytes = 27036;

struct CablerunModuleState {
  int32_t started = 0;            // the resource library is loaded and the start ran
  int32_t projectOpen = 0;
  int32_t fieldEditable = 0;      // the host's write-access word, taken at the start
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char pageSizeText[14] = "";
  char installFolder[260] = "";
  char catalogueFolder[260] = "TarvoWin32\\Data\\";
  char noneText[11] = "";
  char unnamedText[19] = "";
  char pageText[6] = "";
  char noTypeText[13] = "";
  std::vector<uint8_t> fieldTitles;
  HWND placeListWindow = nullptr;   // the modeless mounting-place list, while it is open
};
CablerunModuleState& CablerunModule();

// The commands whose toolbar buttons are disabled, and menu entries greyed, while the
// current field is not open for writing.
extern const int32_t kCableEditingCommands[8];

void UpdateCableToolbarState();
INT_PTR ShowCableModuleAbout(HWND window);
void CableHelpShow();
