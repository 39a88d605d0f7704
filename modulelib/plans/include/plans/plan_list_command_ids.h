// The command ids of the shared list dialogs that this library opens for the modules
// that put them in their menus and tool bars: the current mounting place, the bus-wire
// list and the plan designation list. Their code and resource scripts include this beside
// their own command id header. The resource compiler reads this file too: it holds
// #define lines only, guarded by #ifndef, with no #pragma.
#ifndef PLANS_PLAN_LIST_COMMAND_IDS_H
#define PLANS_PLAN_LIST_COMMAND_IDS_H 1

#define IDM_CURRENT_MOUNTING_PLACE 10014
#define IDM_BUS_WIRE_LIST 10034
#define IDM_PLAN_SIGN_LIST 22029

#endif
