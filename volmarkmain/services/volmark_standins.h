// What the shell needs of the base's words and of the marked plans, the qualified
// databases and the difference display that no record or library offers yet. Each has
// one plain stand-in in volmark_standins.cpp that does what the shell does while the
// service is absent; the work that builds a service replaces its stand-in there.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {


// The base's page and point-input words. The page-open word, the selection, the
// clipboard and the indicator are the base's own; the words its records do not carry
// yet (the pending element, the page number, the record store's change, the
// point-input mode and the draw bits) read as "none".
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


// The marked plans' hooks.
void MarkerHooksClear();


// The once-per-start warning about newer data versions of the qualified databases.
void NewerDataVersionWarningReset();

// The user name field of the base's difference record.
void DifferenceUserNameSet(const char* name);


}  // namespace volmark
