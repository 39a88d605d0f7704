// The command ids that every page module's menu and toolbar share: the module's end and
// help, the pages and the page jumps of the project tree, the texts of all pages, the
// page titles, the contents table and the catalogue's symbol tools (the about box is
// the system's, IDM_VOLMARK_ABOUT of volmarkmain_command_ids.h). The module library's
// page commands answer most of them (PageModuleCommandOf); the modules' resource scripts
// and code include this one beside their own command id header. Six are the graphic
// base's numbers for commands of the page modules' own: each line says which base
// command it is not. 13801 is the page's DXF export: the page print library's mode 0.
// The resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H
#define MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H 1

#define IDM_MODULE_END 101  // not IDM_BASE_EXIT: the module ends, the shell goes on
#define IDM_MODULE_HELP 103  // not IDM_BASE_HELP: the module's own help
#define IDM_ALL_PAGES_TEXT_REPLACE 655
#define IDM_ALL_PAGES_TEXT_SEARCH 656
#define IDM_ALL_PAGES_TEXT_TRANSLATE 657
#define IDM_ALL_PAGES_TEXT_FOUND 658
#define IDM_PAGE_NEW 1001  // not IDM_BASE_NEW_DRAWING: a page appended to the field
#define IDM_PAGE_STORE 1003  // not IDM_BASE_SAVE: the page stored in the field
#define IDM_PAGE_DRAWING_SETTINGS 1007  // not IDM_BASE_DRAWING_SETTINGS: the module's page settings
#define IDM_PAGE_PRINT 1010  // not IDM_BASE_PRINT: the page printed through the page print library
#define IDM_PAGE_GO_TO 8801
#define IDM_PAGE_JUMP 8805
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
#define IDM_PAGE_DXF_EXPORT 13801
#define IDM_MODULE_START_FAILED 21002
#define IDM_MODULE_WORK_ENDED 21004
#define IDM_MARKER_SETTINGS 31724
#define IDM_MARKER_REFRESH 31730
#define IDM_MARKER_LAST 31736

#endif
