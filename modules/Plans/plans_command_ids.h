// The command ids of the plan register module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Plans/Plans.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef PLANS_COMMAND_IDS_H
#define PLANS_COMMAND_IDS_H 1

#define IDM_PLANS_HELP 103
#define IDM_PLANS_ALL_PAGES_TEXT_REPLACE 655
#define IDM_PLANS_ALL_PAGES_TEXT_SEARCH 656
#define IDM_PLANS_ALL_PAGES_TEXT_TRANSLATE 657
#define IDM_PLANS_NEW_PAGE 1001
#define IDM_PLANS_STORE_PAGE 1003
#define IDM_PLANS_DRAWING_SETTINGS 1007
#define IDM_PLANS_PAGE_PRINT 1010
#define IDM_PLANS_PAGE_SELECT 13003
#define IDM_PLANS_PREVIOUS_PAGE 13004
#define IDM_PLANS_NEXT_PAGE 13005
#define IDM_PLANS_PLAN_DATA_LIST 13007
#define IDM_PLANS_PAGE_TITLE_PLACE 13008
#define IDM_PLANS_PAGE_TITLE_SELECT 13009
#define IDM_PLANS_CONTENTS_TABLE 13010
#define IDM_PLANS_PLAN_LIST 13755
#define IDM_PLANS_PLAN_REGISTER 13756
#define IDM_PLANS_ATTACHED_DOCUMENTS 13761
#define IDM_PLANS_PAGE_PRINT_DIRECT 13801
#define IDM_PLANS_MARKER_SETTINGS 31724
#define IDM_PLANS_MARKER_REFRESH 31730
#define IDM_PLANS_ABOUT 32121

#endif
