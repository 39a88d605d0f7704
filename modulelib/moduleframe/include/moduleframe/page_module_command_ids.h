// The command ids that every page module's menu and toolbar share: the module's end,
// help and about box, the pages, the texts of all pages, the page titles, the contents
// table and the catalogue's symbol tools. The module library's page commands answer
// most of them (PageModuleCommandOf); a module's own command id header and resource
// script include this one. The resource compiler reads this file too: it holds #define
// lines only, guarded by #ifndef, with no #pragma.
#ifndef MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H
#define MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H 1

#define IDM_MODULE_END 101
#define IDM_MODULE_HELP 103
#define IDM_ALL_PAGES_TEXT_REPLACE 655
#define IDM_ALL_PAGES_TEXT_SEARCH 656
#define IDM_ALL_PAGES_TEXT_TRANSLATE 657
#define IDM_ALL_PAGES_TEXT_FOUND 658
#define IDM_PAGE_NEW 1001
#define IDM_PAGE_STORE 1003
#define IDM_PAGE_DRAWING_SETTINGS 1007
#define IDM_PAGE_PRINT 1010
#define IDM_PAGE_GO_TO 8801
#define IDM_PAGE_SELECT 13003
#define IDM_PAGE_PREVIOUS 13004
#define IDM_PAGE_NEXT 13005
#define IDM_PLAN_DATA_LIST 13007
#define IDM_PAGE_TITLE_PLACE 13008
#define IDM_PAGE_TITLE_SELECT 13009
#define IDM_CONTENTS_TABLE_PLACE 13010
#define IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE 13013
#define IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE 13014
#define IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE 13015
#define IDM_CATALOGUE_CABINET_SYMBOL_PLACE 13016
#define IDM_PAGE_PRINT_DIALOG 13801
#define IDM_MODULE_START_FAILED 21002
#define IDM_MODULE_WORK_ENDED 21004
#define IDM_MARKER_FIRST 31724
#define IDM_MARKER_REFRESH 31730
#define IDM_MARKER_LAST 31736
#define IDM_MODULE_ABOUT 32121

#endif
