// The station-bus module's frame: its resource library, its start and end with the
// project, the field's technical plans and the work buffers, its menu and the menu and
// toolbar states (also after the plan page question's jump, through the library's hook),
// the page jump and the run state it hands the communication devices' library. The
// window procedure that maps the module's commands to its features is in commands.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

// Sizes of the work buffers the start takes: the field titles, the sign codes and sign
// numbers of the current field, the current device with its symbol and terminal
// records, and the device-function record.
constexpr size_t kBaylogicFieldTitleBytes = 27036;
constexpr size_t kBaylogicWorkBytes[5] = {1542, 7453, 14609, 631414, 149850};
constexpr size_t kDeviceFunctionRecordBytes = 18202;

struct BaylogicModuleState {
  int32_t started = 0;            // the resource library is loaded and the start ran
  int32_t projectOpen = 0;
  char pageSizeText[14] = "";
  char text[256] = "";
  char fieldListTexts[3][16] = {};
  std::vector<uint8_t> fieldTitles;
  std::vector<uint8_t> work[5];
  std::vector<uint8_t> deviceFunctions;
};
BaylogicModuleState& BaylogicModule();

// The module toolbar's buttons as its start puts them on the host's toolbar (0 a gap).
extern const int32_t kBaylogicToolbarCommands[23];

// The commands whose toolbar buttons are disabled, and menu entries greyed, while the
// current field is not open for writing.
extern const int32_t kBaylogicEditingCommands[15];

void LoadIecModuleResources();
// 0 started, 1 failed (the failing service has shown its own message).
int IecModuleInit();
void IecModuleRelease();
void InsertIecModuleMenu(HWND window);
void EnableIecToolbarButtons(HWND window);
void EnableIecMenuItems(HWND window);
void BaylogicHelpShow();

// The drawing settings (command 1007).
void BaylogicDrawingSettings(HWND window);
