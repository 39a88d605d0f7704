// The command ids of the fitting plan module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Vizazave/Vizazave.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, which the scripts and
// the code include beside this one; a number here that is also one of theirs says
// on its line which of their commands it is not.
#ifndef VIZAZAVE_COMMAND_IDS_H
#define VIZAZAVE_COMMAND_IDS_H 1

#define IDM_VIZAZAVE_WIRE_STAMP_TABLE 10554  // not IDM_SINGLELINE_WIRE_TABLE: the fitting plan's own wire stamp table
#define IDM_VIZAZAVE_GENERATION 13401
#define IDM_VIZAZAVE_SETTINGS 13402
#define IDM_VIZAZAVE_PLACE_SELECT 13403
#define IDM_VIZAZAVE_JUNCTION_POINTS 13404
#define IDM_VIZAZAVE_TERMINAL_STAMP 13405  // not IDM_CABLEENTRY_TERMINAL_STAMP: the terminal stamp's settings
#define IDM_VIZAZAVE_SEPARATOR 13406
#define IDM_VIZAZAVE_TERMINAL_TEXT 13407
#define IDM_VIZAZAVE_TEXT_ZONE 13408
#define IDM_VIZAZAVE_GROUP_BRIDGE_TRACK 13409
#define IDM_VIZAZAVE_CODE_BRIDGE_TRACK 13410
#define IDM_VIZAZAVE_PLUG_BRIDGE_TRACK 13411
#define IDM_VIZAZAVE_JUMPER_PLUG 13412
#define IDM_VIZAZAVE_GROUP_BRIDGE_KIND 13413
#define IDM_VIZAZAVE_NEIGHBOUR_WIRE 13414

#endif
