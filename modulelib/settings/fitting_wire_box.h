// The wire distances of the fitting plan: for device, terminal and bus wire elements
// three distances along the element (designation, connection text, wire stubs), each
// set by an edit, spins and a trackbar in half millimetres over a to-scale preview; the
// device wire box also sets an optional symbol at the wire end.
#pragma once

#include <cstdint>

#include "stores/project_settings.h"
#include "win32.h"

namespace settings {

enum FittingWireKind { kFittingDeviceWires = 0, kFittingTerminalWires = 1, kFittingBusWires = 2 };

// A box of one kind: where its distances sit in "Project.Sta", their range, defaults.
struct FittingWireBoxKind {
  const char* templateName;
  int button;             // of the fitting plan graphics box
  int32_t offsets[3];
  double maximum;         // mm
  int32_t trackbarRange;  // half millimetres
  double defaults[3];
  int32_t helpTopic;
};
extern const FittingWireBoxKind kFittingWireKinds[3];

constexpr int32_t kWireSymbolFlagOffset = 13877;
constexpr int32_t kWireSymbolPositionOffset = 13881;
constexpr int32_t kWireSymbolAttribOffsets[2] = {13889, 13925};

// The three boxes' distances and the device wire end symbol at their defaults.
void FittingWireDefaults(modulekit::ProjectSettingsRecord& record);

// The trackbar position of a distance, and the distance of a position: half millimetres,
// the device and terminal trackbars running opposite to the value.
int32_t FittingWireSliderPosition(int kind, double value, int32_t range);
double FittingWireSliderValue(int kind, int32_t position, int32_t range);

// The pictures of the wire distance boxes and of the graphics box's buttons that open
// them, loaded while the graphics box is open; the eight pictures of the boxes take the
// face colour of the system for their background.
void FittingWirePicturesLoad(HWND window);
void FittingWirePicturesFree();
bool FittingWirePicturesLoaded();
// The loaded picture of that name, null when it is not loaded.
HBITMAP FittingWirePicture(const char* name);

INT_PTR DeviceWireSettings(HWND owner);
INT_PTR TerminalWireSettings(HWND owner);
INT_PTR BusWireFittingSettings(HWND owner);
INT_PTR CALLBACK FittingWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
