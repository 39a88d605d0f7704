// The general technical module's frame: its resource library, its start and end with the
// project and the field's technical plans, its menu and the menu and toolbar states, the
// element edit hook, the about box and the page hooks. The window procedure that maps
// the module's commands to the module library is in commands.cpp.
#pragma once

#include <cstdint>

#include "win32.h"

// The graphic type of the groups of the communication plans (the cover page module's
// elements), which the element commands may not delete on a technical plan page.
constexpr int32_t kCommunicationGroupGraphicType = 642000;
// The graphic base's delete commands of an element and of a group, which ask the module
// before they change a picked element.
constexpr int32_t kElementDeleteCommand = 367;
constexpr int32_t kGroupDeleteCommand = 643;
// The shell's message that the element cannot be changed here.
constexpr int32_t kGroupNotEditableMessage = 1525;

struct TechnicalModuleState {
  int32_t started = 0;        // the resource library is loaded and the start ran
  int32_t projectOpen = 0;    // the module's data are open
  int32_t graphicFunction = 0;  // the host's graphic function word, taken at the start
  char helpFile[260] = "";
  char menuTitle[257] = "";
  char pageSizeText[14] = "";
  char installFolder[260] = "";
  char catalogueFolder[260] = "TarvoWin32\\Data\\";
  char noneText[11] = "";
  char unnamedText[19] = "";
  char pageText[6] = "";
};
TechnicalModuleState& TechnicalModule();

// The toolbar buttons disabled, and menu entries greyed, while the field is read-only:
// the four catalogue symbols.
extern const int32_t kTechnicalEditingCommands[4];
// The module toolbar's buttons as the start puts them on the host's toolbar (0 a gap).
extern const int32_t kTechnicalToolbarCommands[13];

// The module loader's step: the resource library, the help file named "Technical" and
// the start; a failure posts the module's end.
void LoadTechnicalModule();
// 0 started, 1 refused (the failing service has told).
int TechnicalModuleStart();
// Every step accepts what the start never set up: a start that failed half way ends here.
void TechnicalModuleClose();
void TechnicalModuleMenuInsert();
void TechnicalToolbarStateUpdate();
void TechnicalMenuStateUpdate(HWND window);
// The element edit hook of the element commands: 1 refuses the pick of a communication
// plan group to commands 367 and 643 (the user told), 0 lets the command go on.
int32_t TechnicalGroupEditHook(int32_t commandId, int32_t recordType);
// The catalogue data folder from the electrical record: the utility's own folder when
// the project is a utility's, else the system paths' data folder; kept otherwise.
void CatalogueDataFolderSet();
// The display texts from the shell's strings 121, 122 and 101.
void TechnicalTextsLoad();
INT_PTR TechnicalModuleAbout(HWND window);
void TechnicalHelpShow();
// The drawing settings (command 1007) with the page size text.
void TechnicalDrawingSettings(HWND window);

