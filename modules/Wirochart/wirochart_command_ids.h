// The command ids of the chart module's own menu entries, tool buttons and command rows;
// those every page module shares are in moduleframe/page_module_command_ids.h. The
// module's resource script (resources/Wirochart/Wirochart.rc) includes both. The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef WIROCHART_COMMAND_IDS_H
#define WIROCHART_COMMAND_IDS_H 1

#define IDM_WIROCHART_SETTINGS_AND_GENERATION 13501
#define IDM_WIROCHART_PAGE_KIND_TOGGLE 13502
#define IDM_WIROCHART_PAGE_KIND_SELECT 13503

#endif
