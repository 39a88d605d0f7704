// The command ids of the plan register module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Plans/Plans.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, which the scripts and
// the code include beside this one; a number here that is also one of theirs says
// on its line which of their commands it is not.
#ifndef PLANS_COMMAND_IDS_H
#define PLANS_COMMAND_IDS_H 1

#define IDM_PLANS_PLAN_LIST 13755
#define IDM_PLANS_PLAN_REGISTER 13756
#define IDM_PLANS_ATTACHED_DOCUMENTS 13761

#endif
