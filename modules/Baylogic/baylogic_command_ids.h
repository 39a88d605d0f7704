// The command ids of the station-bus module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Baylogic/Baylogic.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, the shared list
// dialogs' in plans/plan_list_command_ids.h, which the scripts and the code include
// beside this one; a number here that is also one of theirs says on its line which of
// their commands it is not.
#ifndef BAYLOGIC_COMMAND_IDS_H
#define BAYLOGIC_COMMAND_IDS_H 1

#define IDM_BAYLOGIC_TECHNICAL_PLAN_LIST 13012
#define IDM_BAYLOGIC_COMMUNICATION_REFRESH 14610
#define IDM_BAYLOGIC_COMMUNICATION_WIRE_LIST 14611
#define IDM_BAYLOGIC_COMMUNICATION_DEVICE_BUTTON 14615
#define IDM_BAYLOGIC_SSD_EXPORT 14620
#define IDM_BAYLOGIC_CONNECTION_TABLE 14649

#endif
