// The plan register module's frame: its resource library, its start and end with the
// project and the field's plan register pages, its menu, the about box, the help and the
// plan list command.
#pragma once

#include <cstdint>

#include "win32.h"

struct PlansModuleState {
  int32_t started = 0;
  int32_t projectOpen = 0;
  int32_t fieldEditable = 0;     // the host's write-access word, taken at the start
  char helpFile[260] = "";
  char menuTitle[256] = "";
  char installFolder[260] = "";
  // The display texts of the shared page code.
  char fieldText[16] = "";
  char commonPlansText[32] = "";
  char noneText[11] = "";
  char unnamedText[19] = "";
  char fieldLabel[8] = "";
  char shownText[16] = "";
  char panelText[16] = "";
  char smallPanelText[16] = "";
  char plannedText[16] = "";
};
PlansModuleState& PlansModule();

// The frame's start: the resource library "Plans" with the help "Register", then
// PlansModuleStart; a refusal ends the module with 21002.
void PlansResourceStart();
// 0 started, 1 refused (the failing service has shown its own message).
int PlansModuleStart();
void PlansModuleClose();
void PlansMenuInsert();
INT_PTR PlansAbout(HWND owner);
void PlansHelpShow();
void PlansHelpTopic(HWND owner, int32_t topic);
void PlansMenuStates(HWND window);
// Command 13755: the plan list dialog of the documentation output on the current field.
void PlanListCommand(HWND owner);

// The commands of the module's toolbar, in their order (0 a separator).
extern const int32_t kPlansToolbarCommands[12];
