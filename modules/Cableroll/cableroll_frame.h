// The cable lists module's frame: its resource library, its start and end with the
// project and the module's plan pages, its menu, the about box and the help.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

constexpr size_t kCablerollFieldTitleBytes = 27036;

struct CablerollModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t fieldEditable = 0;     // the host's write-access word, taken at the start
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  char noTypeText[13] = "";
  char noneText[11] = "";
  char unnamedText[19] = "";
  char pageText[6] = "";
  std::vector<uint8_t> fieldTitles;
};
CablerollModuleState& CablerollModule();

void LoadCableListModuleResources();
// 0 ready, 1 refused (the failing service has shown its own message).
int InitCableListModule();
void ReleaseCableListModule();
void InsertCableListModuleMenu();
INT_PTR CableListAboutBox(HWND owner);
void CableListHelpShow();
void CableListMenuStates(HWND window);

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kCablerollToolbarCommands[7];
