// The page commands of the page modules that this library carries out: the page
// selection and steps, the page titles, the contents table, the texts of all pages and
// the markers. The page modules' shared header (moduleframe/page_module_command_ids.h)
// includes this one, so the modules' code and resource scripts have the names with the
// rest of the page commands. The resource compiler reads this file too: it holds
// #define lines only, guarded by #ifndef, with no #pragma.
#ifndef PLANS_PAGE_COMMAND_IDS_H
#define PLANS_PAGE_COMMAND_IDS_H 1

#define IDM_ALL_PAGES_TEXT_REPLACE 655
#define IDM_ALL_PAGES_TEXT_SEARCH 656
#define IDM_ALL_PAGES_TEXT_TRANSLATE 657
#define IDM_ALL_PAGES_TEXT_FOUND 658
#define IDM_PAGE_SELECT 13003
#define IDM_PAGE_PREVIOUS 13004
#define IDM_PAGE_NEXT 13005
#define IDM_PAGE_TITLE_PLACE 13008
#define IDM_PAGE_TITLE_SELECT 13009
#define IDM_CONTENTS_TABLE_PLACE 13010
#define IDM_MARKER_SETTINGS 31724
#define IDM_MARKER_REFRESH 31730
#define IDM_MARKER_LAST 31736

#endif
