// What the station-bus module's frame hands its communication devices, wires and IEC
// refresh while it runs: the module's help file, whether the current field is open for
// writing, the usage marks of the communication wires, the module's default texts, and
// the hook by which the frame hears that the plan page question changed the current
// page. The frame fills it at its start and clears it at its end.
#pragma once

#include <cstdint>

#include "win32.h"

namespace baydevices {

// The page for which the communication wires' usage marks were made and the marks of
// the wires used on other pages; empty (page 0) while no marks are made.
struct CommunicationSelection {
  int16_t page = 0;
  uint8_t usedElsewhere[128] = {};
};

struct StationBusRunState {
  int32_t fieldEditable = 0;      // the host's word, taken at the start
  char helpFile[260] = "";
  // The 25 default texts, in the order of `kBaylogicDefaultTextIds`.
  char defaultTexts[25][32] = {};
  CommunicationSelection selection;
  // Told after the plan page question went to the recorded communication plan page.
  void (*currentPageChanged)(HWND mainWindow) = nullptr;
};
StationBusRunState& StationBusRun();

// The id of each of the 25 default texts, in the order of `defaultTexts`.
extern const int32_t kBaylogicDefaultTextIds[25];
// The default text of an id ("" for one that is not among them).
const char* BaylogicDefaultText(int32_t id);

// The module's about box with its version, from the menu and the refresh dialog.
INT_PTR ShowIecAboutBox(HWND window);

}  // namespace baydevices
