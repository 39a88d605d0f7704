// The command ids of the cover page module's menus and tool bars, named once for its
// code (the command table, the tool bars, the features' commands) and for its resource
// script (resources/Frontleaf/). The resource compiler reads this file too: it holds
// #define lines only, guarded by #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, the shared list
// dialogs' in plans/plan_list_command_ids.h and the commands the single-line elements
// carry out in singleline/single_line_command_ids.h, which the scripts and the code
// include beside this one; a number here that is also one of theirs says on its line
// which of their commands it is not.
#ifndef FRONTLEAF_COMMAND_IDS_H
#define FRONTLEAF_COMMAND_IDS_H 1

#define IDM_FRONTLEAF_AREA_COPY 14625
#define IDM_FRONTLEAF_AREA_REFRESH 14626
#define IDM_FRONTLEAF_FUNCTION_WIRE_LIST 14627
#define IDM_FRONTLEAF_FUNCTION_WIRE_DRAW 14628
#define IDM_FRONTLEAF_FUNCTION_WIRE_REASSIGN 14629
#define IDM_FRONTLEAF_FUNCTION_WIRE_DELETE 14630
#define IDM_FRONTLEAF_FUNCTION_WIRE_SELECT 14631
#define IDM_FRONTLEAF_PLANWISE_NEW 14632
#define IDM_FRONTLEAF_PLANWISE_MODIFY 14633
#define IDM_FRONTLEAF_PLANWISE_DELETE 14634
#define IDM_FRONTLEAF_PAGE_CONNECT 14639
#define IDM_FRONTLEAF_CONNECTION_FOLLOW 14640
#define IDM_FRONTLEAF_OPERATE_TABLE 14642
#define IDM_FRONTLEAF_GOOSE_PLACE 14645
#define IDM_FRONTLEAF_GOOSE_MODIFY 14646
#define IDM_FRONTLEAF_GOOSE_DELETE 14647
#define IDM_FRONTLEAF_BOOLEAN_EDITOR 14652
#define IDM_FRONTLEAF_BOOLEAN_MODIFY 14653
#define IDM_FRONTLEAF_BOOLEAN_DELETE 14654
#define IDM_FRONTLEAF_DEVICE_TREE 14662

#endif
