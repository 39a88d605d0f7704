// Services of the shell that later work builds (the marked plans, the owner-drawn and
// floating menus, the qualified databases, the routewise link, the splash's about box)
// and the module library's project services that the shell compiles in. Each has one
// plain stand-in in volmark_standins.cpp that does what the shell does while the
// service is absent; the work that builds a service replaces its stand-in there.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {


// The designation menus of the base.
void MadeDesignationMenus();

// Entries of the base's floating and menu tables added to a popup with the enabled
// flag; ids -1, -2, -3 are the base's pop-ups. 1 added, 0 not.
int32_t AddFloatingMenu(HMENU menu, int32_t id, int32_t enabled);
int32_t AddBaseMenu(HMENU menu, int32_t id, int32_t enabled);

// The base's page and point-input words that its record does not carry yet.
struct BasePageWords {
  int32_t pageOpen;          // non-zero while a page is loaded and editable
  int32_t pendingElement;    // -1: none
  int32_t pageNumber;        // non-zero: the page number changed
  int32_t storeChanged;      // the record store reports a change
  int32_t pointInputMode;    // 0, 1 or 200
  uint8_t stateDrawBits;     // 0x2 line, 0x4 fill drawing
  uint8_t settingsDrawBits;  // 0x1 line, 0x2 fill drawing
  int32_t elementsSelected;  // non-zero while elements of the page are selected
  int32_t clipboardBaseData; // non-zero while the clipboard holds the base's data
  int32_t indicator;         // the indicator word of the menu states
};
BasePageWords BasePageWordsRead();

// The base's menu of the selected elements (code 2, or 66 with the differences in front).
int32_t BaseSelectionMenu(HMENU menu, int32_t code);


// The marked plans' hooks.
void MarkerHooksClear();


// The once-per-start warning about newer data versions of the qualified databases.
void NewerDataVersionWarningReset();

// The user name field of the base's difference record.
void DifferenceUserNameSet(const char* name);


}  // namespace volmark
