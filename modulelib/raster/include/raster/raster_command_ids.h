// The command ids of the raster and bus wire commands that this library carries out,
// named once for its own code and for the module that serves them (the circuit diagram
// module), whose code and resource script include this beside their own command id
// header. The resource compiler reads this file too: it holds #define lines only,
// guarded by #ifndef, with no #pragma.
#ifndef RASTER_RASTER_COMMAND_IDS_H
#define RASTER_RASTER_COMMAND_IDS_H 1

#define IDM_RASTER_BUS_WIRE_NAME 10104
#define IDM_RASTER_BUS_WIRE_CHANGE 10108  // not IDM_SINGLELINE_BUS_WIRE_CHANGE: the circuit diagram's, of the raster
#define IDM_RASTER_CONTACT_MIRROR 10124
#define IDM_RASTER_BUS_WIRE_DRAW 13023
#define IDM_RASTER_CONNECT_NAME 16006

#endif
