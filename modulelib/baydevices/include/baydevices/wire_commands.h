// The interactive commands of the communication wires on the command sequencer: draw
// a wire of the chosen kind (14612), give a drawn wire another kind and layer (14613)
// and delete drawn wires (14614).
#pragma once

#include <cstdint>

#include "baydevices/baydevices_command_ids.h"
#include "win32.h"

namespace baydevices {

constexpr int32_t kWireDrawCommand = IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW, kWireChangeCommand = IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE, kWireDeleteCommand = IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE;

void DrawCommunicationWireCommand();
void ChangeCommunicationWireCommand();
void DeleteCommunicationWireCommand();
// The wire polyline at the address written again as a wire of the slot on the wire
// layer (a new undo step), drawn; the new record's address.
int32_t CommunicationWireRewrite(int32_t address, int32_t slot);

// The steps after a point input, for the command sequencer.
int32_t CommunicationWireDrawStep();
int32_t CommunicationWireChangeStep();
int32_t CommunicationWireDeleteStep();

}  // namespace baydevices
