// The cover page's answers to the graphic base about its own elements: the application
// hook (modify, selection commands, tool window, tooltips, command start), the delete
// tool hook and the floating menu of the selection, over the objects the palette draws
// (bus-wire and function wire lines, single-line symbols, Planwise elements, page
// connections, GOOSE elements, logic gates). What the module does not claim is left to
// the base.
#pragma once

#include <cstdint>

#include "win32.h"

// What an element of the page is to the cover page.
enum class CoverObject {
  kNone,
  kBusWireLine,       // polyline, 14001-14255
  kFunctionWireLine,  // polyline, 16000-16127
  kPlainSymbol,       // group 200000 of the single-line kind
  kDeviceSymbol,      // group 640000
  kCompound,          // group 641000 named "PlanwiseElem"
  kDeviceFunction,    // group 641010 named "PlanwiseElem"
  kPageConnection,    // group 641020, or 641030 when copied
  kGoose,             // group or polyline 643000
  kLogicGate,         // group 900000, or 899990 that the menu does not delete
};

struct CoverElement {
  CoverObject object = CoverObject::kNone;
  uint8_t kind = 0;      // record kind
  int32_t address = 0;
  int32_t type = 0;      // graphic type
  char name[51] = {};    // a group's name
  int32_t code[2] = {};  // a group's second code field as two int32 (header 187 and 191)
};

// The element at the address, its header (a group's) read.
CoverElement CoverElementOf(uint8_t kind, int32_t address);

constexpr int32_t kModifyOperation = 6, kSelectionCommandOperation = 7, kHoverToolOperation = 9,
                  kSelectionToolOperation = 10, kToolTipOperation = 11, kFloatingRequestOperation = 12,
                  kCursorMovedOperation = 101, kCommandStartOperation = 32001;

// The application hook: 1 when the module handled the event.
int32_t CoverApplicationHook(int32_t operation, intptr_t kind, intptr_t value, intptr_t count);
// The cursor resting on the drawing: the tip of the links whose marks lie under it on
// the current page; 1 when one was shown.
int32_t ElemToolCursorHook();
// The delete tools 367 and 643 over an element: 0 the base acts, 1 handled and the tool
// goes on, 2 handled and the tool ends.
int32_t CoverDeleteToolHook(int32_t tool, int32_t kind);
// 0 the module's standard menu, 1 the base builds its own, 2 the module's entries added.
int32_t BuildCoverFloatingMenu(HMENU menu);
// 0 not handled, 1 handled, -1 handled and the base finishes as after its own modify.
int32_t ModifySelectedCoverElement(uint8_t kind, int32_t address);
// 1 handled; -1 handled, the base does nothing more; other values let the base go on.
int32_t CoverSelectionCommand(int32_t command, int32_t count);

// Fills and clears the host record's three slots.
void CoverElementHooksInstall();
