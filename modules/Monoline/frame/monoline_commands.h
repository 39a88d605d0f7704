// The single-line module's window procedure: help, close, the menu states and the table
// that maps each command id of the module to its start and its feature; every other
// message and command goes on to the procedure before it.
#pragma once

#include <cstdint>

#include "moduleframe/module_commands.h"
#include "win32.h"

LRESULT SingleLineWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module's command ids, as its menus and the shell's toolbar buttons give them.
enum SingleLineCommandId : int32_t {
  kSingleLineEnd = 101,
  kSingleLineStartFailed = 21002,
  kSingleLineWorkEnded = 21004,
  kSingleLineBlockMove = 325,
  kAllPagesTextReplace = 655,
  kAllPagesTextTranslate = 657,
  kAllPagesTextFound = 658,
  kSingleLineNewPage = 1001,
  kSingleLineStorePage = 1003,
  kSingleLineDrawingSettings = 1007,
  kSingleLinePagePrint = 1010,
  kSingleLineGoToPage = 8801,
  kSingleLineTreePage = 8805,
  kSingleLineMountingPlace = 10014,
  kSingleLineBusWireList = 10034,
  kSingleLineBusWireReassign = 10108,
  kSingleLineWireTable = 10554,
  kSingleLinePageSelect = 13003,
  kSingleLinePreviousPage = 13004,
  kSingleLineNextPage = 13005,
  kSingleLinePlanDataList = 13007,
  kSingleLinePageTitlePlace = 13008,
  kSingleLinePageTitleSelect = 13009,
  kSingleLineContentsTable = 13010,
  kSingleLineSymbolTool = 13014,
  kUtilityPeloDialog = 13401,
  kUtilityPeloButton = 14608,
  kUtilityBelixDialog = 13501,
  kUtilityBelixButton = 14606,
  kSingleLineSymbolPlace = 13601,
  kSingleLineElementModify = 13602,
  kSingleLineElementDelete = 13603,
  kSingleLineDeviceList = 13604,
  kSingleLineConnectingLine = 13605,
  kSingleLineBusBar = 13606,
  kSingleLineInscriptionFirst = 13607,  // main and side texts, place and ring stamps,
  kSingleLineInscriptionLast = 13611,   // the main devices' table
  kSingleLineFieldBoundary = 13612,
  kSingleLineFieldName = 13613,
  kSingleLineJunctionPoint = 13614,
  kSingleLinePrintDirect = 13801,
  kIecSingleLineCheck = 14620,
  kIecSingleLineCheckButton = 14660,
  kUtilityEnclosedDevices = 14659,
  kSingleLinePlanSignList = 22029,
  kMarkerFirst = 31724,
  kMarkerRefresh = 31730,
  kMarkerLast = 31736,
  kSingleLineAbout = 32121,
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
