// The command ids of the general technical module's own menu entries and command rows;
// those every page module shares are in moduleframe/page_module_command_ids.h. The
// module's resource script (resources/Vuderav/Vuderav.rc) includes both. The resource
// compiler reads this file too: it holds #define lines only, guarded by #ifndef, with
// no #pragma.
#ifndef VUDERAV_COMMAND_IDS_H
#define VUDERAV_COMMAND_IDS_H 1

#define IDM_VUDERAV_PLAN_LIST 13012

#endif
