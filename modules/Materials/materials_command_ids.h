// The command ids of the materials module's own menu entries, tool buttons and command
// rows; those every page module shares are in moduleframe/page_module_command_ids.h.
// The module's resource script (resources/Materials/Materials.rc) includes both. The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef MATERIALS_COMMAND_IDS_H
#define MATERIALS_COMMAND_IDS_H 1

#define IDM_MATERIALS_LISTS_EDIT 13759
#define IDM_MATERIALS_LISTS_GENERATE 13760

#endif
