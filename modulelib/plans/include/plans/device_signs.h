// Device designations of a field: the sign code list and the sign number list of each
// code kept in step with the device records. Looking codes and devices up, the next free
// number, the entry of the designation being edited, moving a device between codes with
// the code groups made and removed as needed, and removing a device.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct DeviceEditState {
  int32_t device = -1;          // > 0 a stored device, -1000 a new one, -1 none
  char signCode[4] = "";
  char numberText[17] = "";
  char deviceName[17] = "";
  int32_t group = -1;           // of the current code, -1 without a group yet
  int32_t entryIndex = -1;      // in the loaded sign number list
  int32_t codeIndex = -1;       // in the sign code list
  // Where the device stood when its designation edit began.
  int32_t startGroup = -1;
  int32_t startCodeIndex = -1;
  int32_t startEntryIndex = -1;
  char startCode[4] = "";
  int32_t positionNotRemembered = 1;
  int32_t place = 0;            // the mounting place and sub-place the module works in
  int32_t rail = 0;
  char devicePrefix = '-';      // of the project's designation characters

  // The edit buffers of the device dialogs, copied to and from the device record.
  char naming[31] = "";
  char typeText[37] = "";
  char nominal[63] = "";
  int32_t typeNumber = 0;
  int32_t construct = 0;
  uint8_t optionA = 0;
  uint8_t optionB = 0;
  uint8_t state = 0;            // 0 new .. 4 to be replaced
  uint8_t manufacturer[33] = {};
  uint8_t appendedOption = 0;
  int32_t chosenType = 0;       // picked for a device that does not exist yet
  int32_t chosenConstruct = 0;
  uint8_t representation = 0;   // remembered choice: bit 1 symbols, bit 2 box
  int32_t symbolRow = -1;       // the symbol or terminal-entry row being placed
  int32_t orientation = 0;      // 0..3
  int32_t symbolCount = 0;
  int32_t terminalCount = 0;
  // Text display options 8..33 and the five bytes they pack into; the attribute names
  // and the value that placing copies.
  uint8_t displayOptions[34] = {};
  uint8_t displayFlags[5] = {};
  char attributeNames[5][16] = {};
  uint8_t attributeValue[8] = {};
  // Per symbol record and terminal entry: 0 not marked, 1 placed, 2 on the current page.
  uint8_t symbolMarks[248] = {};
  uint8_t terminalMarks[248] = {};
  int32_t recordChanged = 0;
  int32_t symbolsChanged = 0;
  int32_t terminalsChanged = 0;
  int32_t marksToRefresh = 0;
  int32_t designationStored = 0;
  uint8_t inscription[249] = {};
  uint8_t materials[1212] = {};
};
DeviceEditState& DeviceEdit();

// The messages of this unit (100 no more codes, 101 no more devices of a code, 123 the
// name is taken), shown by the module; the argument is the sign code or the name.
typedef void (*DeviceSignMessageHook)(HWND owner, int32_t id, const char* argument);
void DeviceSignMessageSet(DeviceSignMessageHook hook);

// The group of a code in the loaded sign code list (0 when it has none or is not
// listed); `index` receives its list index, -1 when not listed.
int32_t FindSignLetterGroup(const char* code, int32_t* index);
// The index of a device's entry in the loaded sign number list, -1 when it is not there.
int32_t FindDeviceListIndex(int32_t device);
// The lowest number no entry of the loaded list carries after `code` (257 when 1..256
// are all taken).
int32_t SignNumberNext(const char* code);
void SelectSignLetterInList(HWND dialog);
void FindOrAddDeviceListEntry(HWND dialog, int keepName);
void FindOrAddSignNumberEntry(HWND dialog, int formatNumber);
void SelectCurrentDeviceEntry();
int DeviceNameInUse(const char* name, HWND owner);
void StoreDeviceDesignation();
int RemoveDeviceFromSignList(const char* code, int32_t device);
// The placement step of a new device: its code group made when missing and, for a device
// numbered -1000, the device element made and its entry completed. 0 done, 1 not.
int DeviceSignRegister();
void ShowDeviceSignPrefix(HWND dialog);
void ShowDeviceNameButton(HWND dialog);

}  // namespace modulelib
