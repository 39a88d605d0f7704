// The nominal data of a device: the field labels and values in the dialogs, and the
// catalogue choice of the nominal data.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

// Labels for the three field definitions (three names of 21 bytes): name + " =" for a
// defined field, "-" for an undefined one after a defined one; "Adat n:" for all three
// when the first is undefined.
void SetNominalDataLabels(HWND dialog, const char (*names)[21], const int labelIds[3]);
// The three values of the nominal-data text ("?" shown empty) in 10501..10503.
void ShowNominalDataValues(HWND dialog, int32_t typeNumber, const char* nominal);
// The catalogue's nominal data of `type` of the manufacturer (33 bytes): 1 when the user
// chose a construct, which is in `construct` with its text (63 bytes) in `nominal`.
int ChooseNominalDataFromCatalogue(HWND owner, int32_t type, const uint8_t* manufacturer, int32_t* construct,
                                   char* nominal);
// 1 when nominal data were chosen from the catalogue.
int SelectDeviceNominalData(HWND owner);
// The catalogue selection library loaded from the installation and started for one
// selection; the caller frees it. Null, with message 11 naming what is missing, when it
// cannot be loaded or has no start entry, or when it refused to start.
HMODULE StartedCatpicker(HWND owner);
// Clears the values of a nominal-data text (63 bytes) whose field the attribute work
// record does not define; the number of leading defined fields, 0, 1 or 2 (2 also for
// three).
int NormalizeNominalDataText(char* text);
// "WithoutTypeDeviceSetBox": the type text, field names and values of a device without
// catalogue type, stored in the device record on OK.
int EditTypelessDeviceBox(HWND dialog);
// How the device data dialog shows a changed description of a device without type: a
// module with a form of its own installs it (null: the bare description into the
// description line).
using TypelessDescriptionShow = void (*)(HWND dialog);
TypelessDescriptionShow& TypelessDescriptionLine();
void EnableAttributeControls(HWND dialog);
void EnableTypelessDeviceOk(HWND dialog);

}  // namespace modulelib
