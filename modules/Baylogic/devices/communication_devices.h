// The communication devices that the designer places on the field's communication plan
// page: box groups named "CommunicateElem" over devices of the field database, their
// removal with the device, and the delete command 14618.
#pragma once

#include <cstdint>

#include "win32.h"

// What a group of graphic type 642000 at an address is.
enum class CommunicationGroup { kNone, kGenerated, kPlaced };
// Reads the group at the address (a database-element group of graphic type 642000) and
// tells which kind it is; `apparatus` gets the device number of its group data (0 none).
CommunicationGroup CommunicationGroupAt(int32_t address, int32_t* apparatus = nullptr);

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
