// The dialogs of a communication device placed on the communication plan page: the
// new-device dialog "IEC_61850_Kommunik_Made_Box" and the modify dialog
// "IEC_61850_Kommunik_Modify_Box", one procedure over the device's working copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "win32.h"

namespace baydevices {

constexpr int32_t kNewCommunicationDevice = -1000;

// What the device held when its dialog opened: OK of the modify dialog waits for a change.
struct CommunicationDeviceStored {
  int16_t place = 0, rail = 0;
  uint8_t state = 0;
  std::string typeText, name;
  std::vector<logicalnodes::FunctionTypeEntry> nodes;
  double x = 0, y = 0;
  int32_t page = 0;
  int32_t catalogueType = 0;
};

// The working copy of a dialog run: the device (-1000 new), its logical nodes, type text,
// catalogue type, mounting place and rail, state, and where its box stands; the
// designation is the device edit state's (`DeviceEdit()`).
struct CommunicationDeviceEdit {
  int32_t apparatus = kNewCommunicationDevice;
  bool newDialog = true;
  std::vector<logicalnodes::FunctionTypeEntry> nodes;
  char typeText[31] = "";
  int32_t catalogueType = 0;
  char catalogueName[37] = "";
  int16_t place = 0, rail = 0;
  uint8_t state = 0;
  double x = 0, y = 0;
  int32_t page = 0;
  double boxWidth = 0, boxHeight = 0;   // of the box last built
  CommunicationDeviceStored stored;
};
CommunicationDeviceEdit& CommunicationDeviceEditing();

// The dialog over the working copy: IDOK, IDCANCEL, or 7 (cancel and go on placing).
INT_PTR CommunicationDeviceDialogRun(HWND parent, bool newDevice);
INT_PTR CALLBACK CommunicationNodeTypesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace baydevices
