// The command ids that every page module's menu and toolbar share: the module's end and
// help, the pages and the page jumps of the project tree, the catalogue's symbol tools
// and, from the plans library's header, the page steps, the texts of all pages, the page
// titles, the contents table and the markers (the about box is the system's,
// IDM_VOLMARK_ABOUT of volmarkmain_command_ids.h). The module library's
// page commands answer most of them (PageModuleCommandOf); the modules' resource scripts
// and code include this one beside their own command id header. Six are the graphic
// base's numbers for commands of the page modules' own: each line says which base
// command it is not. 13801 is the page's DXF export: the page print library's mode 0.
// The resource compiler reads this file too: it holds #define lines and those includes
// only, guarded by #ifndef, with no #pragma.
#ifndef MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H
#define MODULEFRAME_PAGE_MODULE_COMMAND_IDS_H 1

// The page commands the plans library carries out; named relative to this file, which
// the resource compiler reads as the C++ compiler does.
#include "../../../plans/include/plans/page_command_ids.h"
// The module end commands are the kit's, which the shell takes too.
#include "../../../frame/include/frame/module_end_command_ids.h"

#define IDM_MODULE_END 101  // not IDM_BASE_EXIT: the module ends, the shell goes on
#define IDM_MODULE_HELP 103  // not IDM_BASE_HELP: the module's own help
#define IDM_PAGE_NEW 1001  // not IDM_BASE_NEW_DRAWING: a page appended to the field
#define IDM_PAGE_STORE 1003  // not IDM_BASE_SAVE: the page stored in the field
#define IDM_PAGE_DRAWING_SETTINGS 1007  // not IDM_BASE_DRAWING_SETTINGS: the module's page settings
#define IDM_PAGE_PRINT 1010  // not IDM_BASE_PRINT: the page printed through the page print library
#define IDM_PAGE_GO_TO 8801
#define IDM_PAGE_JUMP 8805
#define IDM_PLAN_DATA_LIST 13007
#define IDM_CATALOGUE_CIRCUIT_SYMBOL_PLACE 13013
#define IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE 13014
#define IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE 13015
#define IDM_CATALOGUE_CABINET_SYMBOL_PLACE 13016
#define IDM_PAGE_DXF_EXPORT 13801

#endif
