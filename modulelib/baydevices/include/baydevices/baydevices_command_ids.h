// The command ids of the communication wire and device commands that this library
// carries out, named once for its own code and for the module that serves them (the
// station-bus module), whose code and resource script include this beside their own
// command id header. The resource compiler reads this file too: it holds #define lines
// only, guarded by #ifndef, with no #pragma.
#ifndef BAYDEVICES_BAYDEVICES_COMMAND_IDS_H
#define BAYDEVICES_BAYDEVICES_COMMAND_IDS_H 1

#define IDM_BAYDEVICES_COMMUNICATION_WIRE_DRAW 14612
#define IDM_BAYDEVICES_COMMUNICATION_WIRE_CHANGE 14613
#define IDM_BAYDEVICES_COMMUNICATION_WIRE_DELETE 14614
#define IDM_BAYDEVICES_COMMUNICATION_DEVICE_NEW 14616
#define IDM_BAYDEVICES_COMMUNICATION_DEVICE_ATTRIBUTES 14617
#define IDM_BAYDEVICES_COMMUNICATION_DEVICE_DELETE 14618

#endif
