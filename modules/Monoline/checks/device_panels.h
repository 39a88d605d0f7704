// The block of the single-line device dialogs that tells what the device is: its kind
// and voltage by the utility's kind tables, the labels and values of its three data,
// the phases it is installed in, the fields of a transformer's further voltage sides
// and, in BELIX, its enclosed-device membership. The panels only display; the dialog
// keeps the values. The caller sets the field lookup's state (`DeviceField()`: phase
// bits, voltage systems, the further sides' fields and places) beforehand.
#pragma once

#include <cstdint>

#include "win32.h"

// The enclosed-device membership of the device being edited, as the BELIX panel shows
// it: state 3 a member of an enclosed device, 2 an enclosed device itself.
struct BelixEnclosureView {
  int32_t state = 0;
  int32_t membership = 0;      // the membership switch
  char text[64] = "";          // the enclosing device's text, name and data values
  char name[40] = "";
  char values[64] = "";
  int32_t code = 0;            // the enclosing device's utility code
};
BelixEnclosureView& BelixEnclosure();

// What a panel puts into the block, worked out without the window.
struct DevicePanelContent {
  char kindName[64] = "";
  char secondLine[64] = "";      // IEC: the equipment type's name
  char voltage[16] = "";
  char deviceText[64] = "";
  char labels[3][24] = {};
  char values[3][21] = {};
  bool identified = false;
  bool phases = false;
  bool transformer = false;
  bool kindButton = false;       // 1237 (BELIX: an enclosed device; PELO: identified)
  bool extendedButton = false;   // 1819 (PELO: identified)
  // BELIX membership rows (32128-32131).
  bool memberRows = false, enclosureRows = false;
  bool memberSwitch = false;
  char enclosureText[48] = "-";
  char enclosingName[40] = "-";
};

DevicePanelContent DevicePanelBelixContent(int32_t code, int32_t dataCount, const char* deviceText,
                                           const char* dataValues);
DevicePanelContent DevicePanelPeloContent(int32_t code, int32_t dataCount, const char* deviceText,
                                          const char* dataValues);
// The IEC variant by the device's catalogue type (0 or less: none): its equipment type
// code and name, the catalogue's data labels, the type's phase and transformer flags.
DevicePanelContent DevicePanelIecContent(int32_t element, int32_t dataCount, const char* deviceText,
                                         const char* dataValues);

// The second and third arguments as the dialogs pass them: the device code, one that is
// not read; `enable` the dialog's own edit state (0: a read-only view).
void DevicePanelBelix(HWND dialog, int32_t code, int32_t, int32_t dataCount, const char* deviceText,
                      const char* dataValues, int32_t enable);
void DevicePanelPelo(HWND dialog, int32_t code, int32_t, int32_t dataCount, const char* deviceText,
                     const char* dataValues, int32_t enable);
// The second argument is the device's type element in the device catalogue.
void DevicePanelIec(HWND dialog, int32_t element, int32_t, int32_t dataCount, const char* deviceText,
                    const char* dataValues, int32_t enable);
