// The single-line module's window procedure: help, close, the menu states and the table
// that maps each command id of the module to its start and its feature; every other
// message and command goes on to the procedure before it.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"
#include "base/monoline_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "volmarkmain_command_ids.h"
#include "base_command_ids.h"
#include "singleline/single_line_command_ids.h"
#include "plans/plan_list_command_ids.h"

LRESULT SingleLineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module's command ids, as its menus and the shell's toolbar buttons give them.
enum SingleLineCommandId : int32_t {
  kSingleLineEnd = IDM_MODULE_END,
  kSingleLineStartFailed = IDM_MODULE_START_FAILED,
  kSingleLineWorkEnded = IDM_MODULE_WORK_ENDED,
  kSingleLineBlockMove = IDM_BASE_BLOCK_MOVE,
  kAllPagesTextReplace = IDM_ALL_PAGES_TEXT_REPLACE,
  kAllPagesTextTranslate = IDM_ALL_PAGES_TEXT_TRANSLATE,
  kAllPagesTextFound = IDM_ALL_PAGES_TEXT_FOUND,
  kSingleLineNewPage = IDM_PAGE_NEW,
  kSingleLineStorePage = IDM_PAGE_STORE,
  kSingleLineDrawingSettings = IDM_PAGE_DRAWING_SETTINGS,
  kSingleLinePagePrint = IDM_PAGE_PRINT,
  kSingleLineGoToPage = IDM_PAGE_GO_TO,
  kSingleLineTreePage = IDM_PAGE_JUMP,
  kSingleLineMountingPlace = IDM_CURRENT_MOUNTING_PLACE,
  kSingleLineBusWireList = IDM_BUS_WIRE_LIST,
  kSingleLineBusWireReassign = IDM_SINGLELINE_BUS_WIRE_CHANGE,
  kSingleLineWireTable = IDM_SINGLELINE_WIRE_TABLE,
  kSingleLinePageSelect = IDM_PAGE_SELECT,
  kSingleLinePreviousPage = IDM_PAGE_PREVIOUS,
  kSingleLineNextPage = IDM_PAGE_NEXT,
  kSingleLinePlanDataList = IDM_PLAN_DATA_LIST,
  kSingleLinePageTitlePlace = IDM_PAGE_TITLE_PLACE,
  kSingleLinePageTitleSelect = IDM_PAGE_TITLE_SELECT,
  kSingleLineContentsTable = IDM_CONTENTS_TABLE_PLACE,
  kSingleLineSymbolTool = IDM_CATALOGUE_SINGLE_LINE_SYMBOL_PLACE,
  kUtilityPeloDialog = IDM_SINGLELINE_UTILITY_PELO_DIALOG,
  kUtilityPeloButton = 14608,
  kUtilityBelixDialog = IDM_SINGLELINE_UTILITY_BELIX_DIALOG,
  kUtilityBelixButton = 14606,
  kSingleLineSymbolPlace = IDM_SINGLELINE_SYMBOL_PLACE,
  kSingleLineElementModify = IDM_SINGLELINE_ELEMENT_MODIFY,
  kSingleLineElementDelete = IDM_SINGLELINE_ELEMENT_DELETE,
  kSingleLineDeviceList = IDM_SINGLELINE_DEVICE_LIST,
  kSingleLineConnectingLine = IDM_SINGLELINE_CONNECTING_LINE,
  kSingleLineBusBar = IDM_SINGLELINE_BUS_WIRE_LINE,
  kSingleLineInscriptionFirst = IDM_SINGLELINE_FIELD_NAME_TEXT,  // main and side texts, place and ring stamps,
  kSingleLineInscriptionLast = IDM_SINGLELINE_MAIN_APPARATUS_TABLE,  // the main devices' table
  kSingleLineFieldBoundary = IDM_SINGLELINE_FIELD_FRAME,
  kSingleLineFieldName = IDM_SINGLELINE_FIELD_LINE,
  kSingleLineJunctionPoint = IDM_SINGLELINE_JUNCTION_POINT,
  kSingleLinePrintDirect = IDM_PAGE_DXF_EXPORT,
  kIecSingleLineCheck = IDM_SINGLELINE_IEC_SINGLE_LINE_CHECK,
  kIecSingleLineCheckButton = 14660,
  kUtilityEnclosedDevices = IDM_SINGLELINE_UTILITY_ENCLOSED_DEVICES,
  kSingleLinePlanSignList = IDM_PLAN_SIGN_LIST,
  kMarkerFirst = IDM_MARKER_SETTINGS,
  kMarkerRefresh = IDM_MARKER_REFRESH,
  kMarkerLast = IDM_MARKER_LAST,
  kSingleLineAbout = IDM_VOLMARK_ABOUT,
};

// How the module starts its commands before their features run.
namespace SingleLinePreparation {
using S = modulelib::ModuleCommandStart;
using A = modulelib::ModuleCommandAfter;
constexpr modulelib::ModuleCommandPattern kNone{};
// The selection cleared, the command recorded, the running one ended, the command state
// noted.
constexpr modulelib::ModuleCommandPattern kCommandStart{S::kFull, false, false, A::kNothing, true};
// The same without the command state.
constexpr modulelib::ModuleCommandPattern kListStart{S::kFull, false, false, A::kNothing, false};
// The command start with its toolbar button pressed, and the toolbar enabled after.
constexpr modulelib::ModuleCommandPattern kDialogStart{S::kFull, false, true, A::kEnableAll, false};
// The page tools: point input ended around the feature, their button pressed meanwhile.
constexpr modulelib::ModuleCommandPattern kPageTool{S::kPageTool, true, true, A::kEnableExact, false};
// The page tools that have no button.
constexpr modulelib::ModuleCommandPattern kPageStep{S::kPageTool, true, false, A::kNothing, false};
// The drawing settings keep the selection window.
constexpr modulelib::ModuleCommandPattern kPageSettings{S::kPageTool, false, false, A::kNothing, false};
// The selection cleared with the command's id, the command recorded, the running one
// ended.
constexpr modulelib::ModuleCommandPattern kCommandWithId{S::kFull, true, false, A::kNothing, false};
}  // namespace SingleLinePreparation

// The table entry of a command id, or null for an id the module passes on.
const modulelib::ModuleCommand* SingleLineCommandOf(int32_t id);
