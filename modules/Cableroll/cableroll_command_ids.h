// The command ids of the cable lists module's own menu entries, tool buttons and command
// rows; those every page module shares are in moduleframe/page_module_command_ids.h.
// The module's resource script (resources/Cableroll/Cableroll.rc) includes both. The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef CABLEROLL_COMMAND_IDS_H
#define CABLEROLL_COMMAND_IDS_H 1

#define IDM_CABLEROLL_CABLE_LIST_EDIT 13757
#define IDM_CABLEROLL_CABLE_LISTS_GENERATE 13758

#endif
