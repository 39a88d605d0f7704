// The command ids of the single-line module's menus and of the shell's toolbar buttons
// it serves, named once for the code's command table and for its resource scripts
// (resources/Monoline/). The resource compiler reads this file too: it holds #define
// lines only, guarded by #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, which the scripts and
// the code include beside this one; a number here that is also one of theirs says
// on its line which of their commands it is not.
#ifndef MONOLINE_COMMAND_IDS_H
#define MONOLINE_COMMAND_IDS_H 1

#define IDM_SINGLELINE_MOUNTING_PLACE 10014
#define IDM_SINGLELINE_BUS_WIRE_LIST 10034
#define IDM_SINGLELINE_BUS_WIRE_REASSIGN 10108
#define IDM_SINGLELINE_WIRE_TABLE 10554
#define IDM_SINGLELINE_UTILITY_PELO_DIALOG 13401
#define IDM_SINGLELINE_UTILITY_BELIX_DIALOG 13501
#define IDM_SINGLELINE_SYMBOL_PLACE 13601
#define IDM_SINGLELINE_ELEMENT_MODIFY 13602
#define IDM_SINGLELINE_ELEMENT_DELETE 13603
#define IDM_SINGLELINE_DEVICE_LIST 13604
#define IDM_SINGLELINE_CONNECTING_LINE 13605
#define IDM_SINGLELINE_BUS_BAR 13606
#define IDM_SINGLELINE_MAIN_TEXT 13607
#define IDM_SINGLELINE_SIDE_TEXT 13608
#define IDM_SINGLELINE_PLACE_STAMP 13609
#define IDM_SINGLELINE_RING_STAMP 13610
#define IDM_SINGLELINE_MAIN_DEVICE_TABLE 13611
#define IDM_SINGLELINE_FIELD_BOUNDARY 13612
#define IDM_SINGLELINE_FIELD_NAME 13613
#define IDM_SINGLELINE_JUNCTION_POINT 13614
#define IDM_SINGLELINE_IEC_SINGLE_LINE_CHECK 14620
#define IDM_SINGLELINE_UTILITY_ENCLOSED_DEVICES 14659
#define IDM_SINGLELINE_PLAN_SIGN_LIST 22029

#endif
