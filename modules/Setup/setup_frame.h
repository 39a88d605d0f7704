// What the settings module adds to the shared module frame: its start preparation and
// end restoration of the graphic base's drawing state, its main dialog's template name
// and the module state that the boxes share.
#pragma once

#include <cstdint>

struct SetupState {
  double viewRect[4] = {};
  double drawingScale = 1.0;
  int32_t scaleSaved = 0;
  uint8_t buttonGuard = 1;      // the main dialog runs one command at a time
  // The texts of the electrical string table the boxes show.
  char noneText[11] = "Nincs...  ";
  char unnamedText[19] = "Nincs elnevezve...";
  char noTypeText[13] = "Nincs tipusa";
  char emptyText[6] = "";
  char markShownText[20] = "Tervjel megjelenik!";
  char markHiddenText[25] = "Tervjel nem jelenik meg!";
  char noMarkText[15] = "Tervjel nincs.";
};
SetupState& Setup();

constexpr char kSetupVersion[] = "V10.1.220410";

int32_t SetupModuleStart();
void SetupModuleEnd();
void SetupDialogTemplateName(char* buffer);
