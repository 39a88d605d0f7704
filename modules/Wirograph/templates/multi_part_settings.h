// The settings of the multi-part placing: which parts the placing dialog lists, whether
// the selected parts are placed one at a time or together as a row with a frame, a
// mechanic line and label presets for the first, inner and last part; kept in the
// "MultiDevicePart" section of the module settings, the layer of the frame and line in
// "LogicalPlan"/"MultiLayer".
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

#pragma pack(push, 1)
struct [[gnu::packed]] PartLabelSet {
  int16_t Set;     // bit 0 designation shown, bit 1 plan-mark number shown
  uint8_t From;    // label flag byte
  int16_t Poz;     // label position index
  uint8_t Rotate;  // 1: label at 90 degrees
  char PartName[73];
};
struct [[gnu::packed]] MultiDevicePartSettings {
  int16_t PartSet;
  int16_t PlaceMode;
  int16_t MultiMode;
  int16_t Raster;
  int16_t Set;  // bit 0 frame, bit 1 mechanic line
  LineAttrib TogetherLine;
  LineAttrib MechanicLine;
  double UpSide, DownSide, LeftSide, RightSide;
  double UpLine, LeftLine, RightLine;
  PartLabelSet LabelSets[3];  // first, inner, last part
};
#pragma pack(pop)
static_assert(sizeof(PartLabelSet) == 79);
static_assert(offsetof(PartLabelSet, Poz) == 3);
static_assert(offsetof(PartLabelSet, PartName) == 6);
static_assert(sizeof(MultiDevicePartSettings) == 327);
static_assert(offsetof(MultiDevicePartSettings, TogetherLine) == 10);
static_assert(offsetof(MultiDevicePartSettings, UpSide) == 34);
static_assert(offsetof(MultiDevicePartSettings, LabelSets) == 90);

// The live settings, the copy last read or written, and the compiled-in defaults.
MultiDevicePartSettings& MultiDeviceParts();
MultiDevicePartSettings& MultiDevicePartsSaved();
const MultiDevicePartSettings& MultiDevicePartsDefaults();

// Reads the settings once per module life (clamped; a missing key keeps the value),
// then the layer name from the user's and the project's settings file.
void MultiDevicePartSettingsRead();
// Writes what changed since the last read or write, and the layer name to both files.
void MultiDevicePartSettingsWrite();
// Test support: the next read reads again, starting from the defaults.
void MultiDevicePartSettingsReset();

int32_t MultiPartRasterGet();
// Whether the selected parts are placed together: MultiMode and PlaceMode on and more
// than one part selected.
int32_t IsMultiModeActive();
// The MultiMode check box 32103 of the placing dialog: enabled with PlaceMode 1 and
// more than one part selected, checked when MultiMode is on as well.
void MultiModeShow(HWND dialog);
// Toggles MultiMode when it may be on; beeps otherwise.
void MultiModeToggle(HWND dialog);
