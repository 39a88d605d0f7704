// The command ids of the cable gland and terminal stamp commands that this library
// carries out, named once for its own code and for the module that serves them (the
// cabinet layout module), whose code and resource script include this beside their own
// command id header. The resource compiler reads this file too: it holds #define lines
// only, guarded by #ifndef, with no #pragma.
#ifndef CABLEENTRY_CABLEENTRY_COMMAND_IDS_H
#define CABLEENTRY_CABLEENTRY_COMMAND_IDS_H 1

#define IDM_CABLEENTRY_TERMINAL_STAMP 13405
#define IDM_CABLEENTRY_CABLE_GLANDS 14661

#endif
