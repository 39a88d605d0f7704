// The sub-dialogs of the translation set-up: the dictionary box (new dictionary, save
// under a name, languages, the dictionary's entries), the language list of the
// dictionary, the language and the font slot of each translation direction, and the
// drawing's fonts edited from the set-up box.
#pragma once

#include <cstdint>
#include <vector>

#include "dictionary_entry.h"
#include "dictionary_state.h"
#include "win32.h"

// The dictionary box beside the pressed button.
void DictionarySetDlg(HWND dialog, int32_t buttonId);
// The language list of the dictionary, under the pressed button: written into the host's
// language record and the dictionary file after OK, every change undone after Cancel.
void LanguageSetDlg(HWND dialog, int32_t buttonId);
// The dictionary language of direction 4 (first) or 16 (second): 0 when taken.
int32_t LanguagePickDlg(HWND dialog, int32_t buttonId, int32_t direction);
// The drawing font slot of direction 4 or 16: 0 when taken.
int32_t FontSlotPickDlg(HWND dialog, int32_t direction);
// The drawing's font slots in the font slot box, from the set-up box.
void TranslationFontsEdit(HWND dialog);

// The working language record the language dialogs edit.
DictionaryState& LanguagesWorking();
// The marks of the languages dictionary entries use (language 0 always), and the highest.
void LanguageUsedMarks(bool* marks, int32_t* highest);
// Takes the language of row out of the working record: false (a beep) for the first
// language, a used one or a row past the languages.
bool LanguageDelete(int32_t row);
// Moves the language of row to target, the rows between shifting by one: false (a
// beep) unless both lie after the last used language and within the languages.
bool LanguageMove(int32_t row, int32_t target);
// The dictionary's entries as the base holds them, and the base's list made of them
// again: what a write that fails gives back.
std::vector<DictionaryElem> DictionaryEntriesTake();
void DictionaryEntriesGiveBack(const std::vector<DictionaryElem>& entries);
