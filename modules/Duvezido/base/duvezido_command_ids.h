// The command ids of the cabinet layout module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Duvezido/Duvezido.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, which the scripts and
// the code include beside this one; a number here that is also one of theirs says
// on its line which of their commands it is not.
#ifndef DUVEZIDO_COMMAND_IDS_H
#define DUVEZIDO_COMMAND_IDS_H 1

#define IDM_DUVEZIDO_PLACE_SELECT 13403
#define IDM_DUVEZIDO_DEVICES_PLACE 13702
#define IDM_DUVEZIDO_OTHER_DEVICES_PLACE 13703
#define IDM_DUVEZIDO_DEVICE_STAMP 13704
#define IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE 13705
#define IDM_DUVEZIDO_INSCRIPTION_TABLE 14651
// The tool bar button the inscription table's placing step shows pressed once its point
// is given.
#define IDM_DUVEZIDO_INSCRIPTION_TABLE_PLACED 14631

#endif
