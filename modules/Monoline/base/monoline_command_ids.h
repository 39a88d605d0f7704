// The command ids of the single-line module's menus and of the shell's toolbar buttons
// it serves, named once for the code's command table and for its resource scripts
// (resources/Monoline/). The resource compiler reads this file too: it holds #define
// lines only, guarded by #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, the shared list
// dialogs' in plans/plan_list_command_ids.h and the commands the single-line elements
// carry out in singleline/single_line_command_ids.h, which the scripts and the code
// include beside this one; a number here that is also one of theirs says on its line
// which of their commands it is not.
#ifndef MONOLINE_COMMAND_IDS_H
#define MONOLINE_COMMAND_IDS_H 1

#define IDM_SINGLELINE_UTILITY_PELO_DIALOG 13401
#define IDM_SINGLELINE_UTILITY_BELIX_DIALOG 13501
#define IDM_SINGLELINE_IEC_SINGLE_LINE_CHECK 14620
#define IDM_SINGLELINE_UTILITY_ENCLOSED_DEVICES 14659

#endif
