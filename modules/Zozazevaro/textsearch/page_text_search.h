// Search, replace and translation of the texts of many plan pages at once: the graphic
// base's translation dialog runs with this module's callbacks, which collect the texts of
// the selected pages of the chosen scope into its list, write the changed ones back into
// their pages, and open the page of a text the user picked in the module that edits it.
#pragma once

#include <cstdint>

#include "selection_lists.h"
#include "text_services.h"
#include "win32.h"

// Kind index of the name table and of the collected texts (0 plan register, 1-4 circuit
// kinds, 5 layout, 6 fitting, 7 single-line, 8 general, 9 cable, 10 material list) for a
// plan kind; -1 for a kind that has no texts to search.
int32_t TextSearchKindIndex(int32_t planKind);
// The plan kind of a kind index; 0 outside 0-10.
int32_t TextSearchPlanKind(int32_t kindIndex);
// The start command of the module that edits the pages of a kind index; 0 outside 0-10.
int32_t TextSearchModuleCommand(int32_t kindIndex);
// Flags of a collected text: translated (5) or not (2), plus 0x10 in the translation font.
uint8_t TextSearchCollectFlags(bool translated, bool translationFont);
// Whether the user's changes ask for the element's text record to be written again.
bool TextSearchElemToWrite(const TranslateElem& element);
// The plan kind names (module strings 1111-1121, 1119 first) and the field names.
void TextSearchTableFill(TextPointer& table);

// Button 32106 of the main dialog.
void TextSearchStart(HWND mainDialog);
// The start callback of the translation dialog: mode 3 collects, any other mode writes
// the changes back. 1 when the job ran to its end.
int32_t TextSearchJobStart(HWND dialog, int32_t mode);
void TextSearchSelect(int32_t index, int32_t listKind);
DWORD WINAPI TextCollectWorker(LPVOID parameter);
DWORD WINAPI TextWriteBackWorker(LPVOID parameter);
// The texts of one page of the current store; false once the list is full or the user
// stopped the job.
bool PageTextCollect(int32_t page, const char* kindName, const char* extraText);
void GoToFoundText(HWND mainDialog);

// The number of texts collected since the last job started, and the most one takes.
constexpr int32_t kTextSearchMostTexts = 256000;
struct TextSearchState {
  int32_t jobRunning = 0;
  int32_t selected = -1;
  int32_t result = 0;
  int32_t collected = 0;
  int32_t mostTexts = kTextSearchMostTexts;  // a test lowers it to reach the limit
};
TextSearchState& TextSearch();
