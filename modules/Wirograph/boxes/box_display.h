// What a box shows besides its outline: the flag bytes of its box record, the defaults
// of new boxes and new symbols kept in the user settings, and the dialog
// "BoxPeacePictureSet" that sets the choices of the current box with a preview.
// The defaults are kept in "BoxPictureMod", "SymbolFunctionMod", "SymbolDeviceMode" and
// "BoxDeviceMode".
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

constexpr size_t kBoxOutlineLine = 1218;
constexpr size_t kBoxNameBlockSize = 88;

// The display switches of one box, unpacked.
struct BoxDisplaySwitches {
  uint8_t designationShown = 0, designationOwn = 0, designationTurned = 0, designationPosition = 0;
  uint8_t tableShown = 0, tableOwn = 0, tableTurned = 0, tablePosition = 0;
  uint8_t explanationShown = 0, explanationInOut = 0, explanationIn = 0, explanationOut = 0, explanationDouble = 0;
  uint8_t functionShown = 0, functionInOut = 0, functionIn = 0, functionOut = 0, functionDouble = 0;
};

// The four flag bytes of a box record (designation, table, explanation, function).
struct BoxFlagBytes {
  uint8_t designation = 0, table = 0, explanation = 0, function = 0;
};
BoxFlagBytes BoxLayoutFlagsPack(const BoxDisplaySwitches& s);
BoxDisplaySwitches BoxLayoutFlagsUnpack(const BoxFlagBytes& b);

// The options of the box being placed or edited: its switches and name block.
struct BoxDisplayOptions {
  BoxDisplaySwitches switches;
  uint8_t name[kBoxNameBlockSize] = {};
  uint8_t designation = 0, table = 0;  // packed, for the rubber band's preview
};
BoxDisplayOptions& BoxWorkOptions();
void BoxWorkOptionsPack();

// The name block's fields.
uint8_t BoxNameFlags(const uint8_t* name);
void BoxNameFlagsSet(uint8_t* name, uint8_t flags);
float BoxNameDirection(const uint8_t* name);
void BoxNameDirectionSet(uint8_t* name, float degrees);
uint8_t BoxNamePosition(const uint8_t* name);
void BoxNamePositionSet(uint8_t* name, uint8_t position);

// The user's defaults, one byte each, as read and as changed since.
struct BoxDisplayDefaults {
  int32_t pictureMode = 0;
  BoxDisplaySwitches box;
  int32_t symbolPictureMode = 0;
  uint8_t symbolView = 0, symbolUp = 0, symbolCorner = 0, symbolDouble = 0;
  uint8_t boxName[kBoxNameBlockSize] = {};
  uint8_t symbolName[kBoxNameBlockSize] = {};
};
struct BoxDisplaySettingsState {
  BoxDisplayDefaults current, saved;
  // The name switches of the two sections, unpacked.
  int32_t nameKeys[2][5] = {};
  int32_t savedNameKeys[2][5] = {};
  // The working symbol function switches of the symbol dialogs.
  uint8_t symbolView = 0, symbolUp = 0, symbolCorner = 0, symbolDouble = 0;
  uint8_t symbolName[kBoxNameBlockSize] = {};
};
BoxDisplaySettingsState& BoxDisplaySettings();

void LoadBoxDisplaySettings();
void SaveBoxDisplaySettings();
void BoxPictureSettingsToWork();
void BoxPictureSettingsFromWork();
void SymbolPictureSettingsToWork();
void SymbolPictureSettingsFromWork();
void BoxPictureSettingsDefaults();
void SymbolPictureSettingsDefaults();

// Where a designation or table text of a box stands by its position code.
struct BoxTextPlace {
  double x = 0, y = 0;
  int32_t alignment = 4;
  double angle = 0;
};
BoxTextPlace BoxTextPosition(int32_t code, bool turned, double w, double h, double t);
// The main settings' switch of the box tables.
bool BoxTableSwitchOn();

void BoxPictureSettingsButton(HWND dialog);
INT_PTR BoxPictureSettingsDialog(HWND owner);
// The same for box part `boxIndex` (0-based) of the current apparatus, from a device
// dialog: the box work's part is that one while the dialog is open.
INT_PTR BoxPartPictureSettingsDialog(HWND owner, int32_t boxIndex);
INT_PTR CALLBACK BoxPictureSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The example window's drawing of the current box with the working options, and its
// view: the box with 10 units around it.
void BoxPicturePreviewDraw();
void BoxPictureExampleView();
void PositionGridButtonsDraw(HWND dialog, const DRAWITEMSTRUCT* item, int32_t frameId, int32_t firstId,
                             int32_t lastId, int32_t selected, bool enabled);
void BoxDesignationOptionsShow(HWND dialog);
void BoxTableOptionsShow(HWND dialog);
void BoxExplanationOptionsShow(HWND dialog);
void BoxNameOptionsShow(HWND dialog);
