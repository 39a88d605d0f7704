// The command ids of the electrical shell's root menus that are the shell's own: the
// module starts (the id minus 32100 is the module's number in Ell), the system's about
// box (which every module's menu gives too, each module showing its own) and the page
// tool entry. The modules send them back to the main window, the shell's code and its
// resource script (resources/VolmarkMain/VolmarkMain.rc) and the modules' name them
// from here; the graphic base's commands of the same menus are in base_command_ids.h.
// The resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef VOLMARKMAIN_COMMAND_IDS_H
#define VOLMARKMAIN_COMMAND_IDS_H 1

#define IDM_VOLMARK_PAGE_TOOL 1642
#define IDM_VOLMARK_PROJECT_MANAGER 32100
#define IDM_VOLMARK_MODULE_SETTINGS 32101
#define IDM_VOLMARK_DOCUMENTATION 32102
#define IDM_VOLMARK_PLAN_ANALYSIS 32103
#define IDM_VOLMARK_PLAN_REGISTER 32104
#define IDM_VOLMARK_COVER_PAGE 32105
#define IDM_VOLMARK_CIRCUIT_DIAGRAMS 32106
#define IDM_VOLMARK_CIRCUIT_CHARTS 32107
#define IDM_VOLMARK_CABINET_LAYOUT 32108
#define IDM_VOLMARK_FITTING_PLANS 32109
#define IDM_VOLMARK_SINGLE_LINE 32110
#define IDM_VOLMARK_TECHNICAL 32111
#define IDM_VOLMARK_CABLE_LISTS 32112
#define IDM_VOLMARK_MATERIALS 32113
#define IDM_VOLMARK_DBASE_LISTS 32114
#define IDM_VOLMARK_DATABASE_LISTS 32115
#define IDM_VOLMARK_STAMP_EDITOR 32116
#define IDM_VOLMARK_MASTER_DATA 32117
#define IDM_VOLMARK_MODULE_PLACEHOLDER 32118
#define IDM_VOLMARK_CABLE_LAYING 32119
#define IDM_VOLMARK_STATION_BUS 32120
#define IDM_VOLMARK_ABOUT 32121

#endif
