// The communication devices that the designer places on the field's communication plan
// page: box groups named "CommunicateElem" over devices of the field database, their
// removal with the device, and the delete command 14618.
#pragma once

#include <cstdint>
#include <vector>

#include "baydevices/tiny_apparat.h"

#include "win32.h"

namespace baydevices {

// What a group of graphic type 642000 at an address is.
enum class CommunicationGroup { kNone, kGenerated, kPlaced };
// Reads the group at the address (a database-element group of graphic type 642000) and
// tells which kind it is; `apparatus` gets the device number of its group data (0 none).
CommunicationGroup CommunicationGroupAt(int32_t address, int32_t* apparatus = nullptr);

// What the group data item of a communication box names: the device and its field (0:
// the current one).
struct CommunicationBoxDevice {
  int32_t apparatus = 0;
  uint8_t field = 0;
};
// The group data item of the group read last (`DbElemReadAt`), in the layout of its kind;
// false when the group has none.
bool CommunicationBoxDeviceRead(CommunicationGroup kind, CommunicationBoxDevice& out);

// A communication box of the drawing in memory: its group, kind, device and reference
// point.
struct CommunicationBox {
  int32_t address;
  CommunicationGroup kind;
  CommunicationBoxDevice data;
  double x, y;
};
std::vector<CommunicationBox> CommunicationBoxesOfPage();

// The placed device's group identified last (`GetIndentJel`) removed, and with `withData`
// its device as well, once nothing of it is placed any more. With the confirmation
// switch on, question 587 with `buttons` (the group highlighted first when asked): "no"
// returns 1 (the group stays, the command goes on), anything but "yes" returns 0.
// Otherwise 1 when `highlight`, else 0.
int32_t DeleteCommunicationDevice(HWND parent, int32_t withData, int32_t buttons, int32_t highlight);

// Command 14618: picks a placed device with prompt 585 and deletes it with its device,
// then asks for the next.
void CommunicationDeviceDeleteCommand();
int32_t CommunicationDeviceDeleteStep();

// The box of the device being edited (`CommunicationDeviceEditing()`) built in the paste
// buffer as a group of graphic type 642000 named "CommunicateElem" with the device's
// number: height 10 (15 with a catalogue type), the type text (or the default type text
// and "???"), the catalogue type name, the mounting place and the device's name.
void CommunicationDeviceBox();
// The box built in the paste buffer placed at the point, drawn on the screen when asked
// and into the virtual display.
void CommunicationBoxPastePlace(double x, double y, bool screen);
// The built box placed at the point with `layer` as the write layer, drawn.
void CommunicationDeviceBoxPlace(double x, double y, int32_t layer);

// Command 14616: on the field's communication plan page a new device is set up, its box
// follows the cursor (prompt 850) and at the point its dialog runs; non-zero from it
// starts the command again.
void NewCommunicationDeviceCommand();
int32_t NewCommunicationDeviceStep();
// A new device set up for the dialog (no logical node, no catalogue type, the current
// mounting place, name "???") and its box built.
void CommunicationDeviceNew();
// The new-device dialog at the stored point and what OK stores: 0 done or cancelled, 1
// go on placing (its button 7, or stored).
int32_t CommunicationDeviceMade(HWND parent);

// Command 14617: a placed device's modify dialog, a generated one's attribute box, else
// question 402 or a beep; then the next element.
void CommunicationDeviceAttributesCommand();
int32_t CommunicationDeviceAttributesStep();
// The placed device's group at `address`: its dialog and, on OK, the device stored and
// its box placed anew at the same point. Non-zero when it was stored (or after button 7).
// `placed` gets the new box's group address, 0 when the old box stays.
int32_t ModifyCommunicationDevice(HWND parent, int32_t address, int32_t* placed = nullptr);

// The page hooks of the current field's pages: the recorded communication plan page
// follows inserted (at or after `first`), exchanged and deleted pages (the record of a
// deleted one cleared, and with it the devices of the page in memory taken out of the
// project: a placed one as its delete does, a generated one from the field and its
// letter); the "KOM" position rows of the boxes of the page in memory stored with `page`.
void CommunicationPagesInserted(int32_t first, int32_t count);
void CommunicationPagesExchanged(int32_t a, int32_t b);
void CommunicationPageDeleted(int32_t page);
void CommunicationPositionsRenumber(int32_t page);

}  // namespace baydevices
