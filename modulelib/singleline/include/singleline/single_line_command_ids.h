// The command ids of the single-line and cover page commands this library carries out:
// named once for its own code and for the modules that serve them (the single-line and
// the cover page module), whose code and resource scripts include this beside their own
// command id header. The resource compiler reads this file too: it holds #define lines
// only, guarded by #ifndef, with no #pragma.
#ifndef SINGLELINE_SINGLE_LINE_COMMAND_IDS_H
#define SINGLELINE_SINGLE_LINE_COMMAND_IDS_H 1

#define IDM_SINGLELINE_BUS_WIRE_CHANGE 10108
#define IDM_SINGLELINE_WIRE_TABLE 10554
#define IDM_SINGLELINE_SYMBOL_PLACE 13601
#define IDM_SINGLELINE_ELEMENT_MODIFY 13602
#define IDM_SINGLELINE_ELEMENT_DELETE 13603
#define IDM_SINGLELINE_DEVICE_LIST 13604
#define IDM_SINGLELINE_CONNECTING_LINE 13605
#define IDM_SINGLELINE_BUS_WIRE_LINE 13606
#define IDM_SINGLELINE_FIELD_NAME_TEXT 13607
#define IDM_SINGLELINE_FREE_TEXT 13608
#define IDM_SINGLELINE_MOUNTING_STAMP 13609
#define IDM_SINGLELINE_BUS_WIRE_STAMP 13610
#define IDM_SINGLELINE_MAIN_APPARATUS_TABLE 13611
#define IDM_SINGLELINE_FIELD_FRAME 13612
#define IDM_SINGLELINE_FIELD_LINE 13613
#define IDM_SINGLELINE_JUNCTION_POINT 13614

#endif
