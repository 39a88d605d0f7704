// The cable-sign lists of a channel standard: the box "KabelJelMegadBox" that edits one
// of the edit standard's three lists, and the list operations behind it.
#pragma once

#include <cstdint>

#include "base/channel_standard.h"
#include "list_control.h"
#include "win32.h"

#pragma pack(push, 1)
// The box's working copy: the list and a spare entry used while entries are moved.
struct [[gnu::packed]] CableSignWork {
  CableSignEntry entry[kCableSignEntries + 1];
};
static_assert(sizeof(CableSignWork) == 306);
#pragma pack(pop)

struct SignListBoxState {
  int32_t list = 0;       // k, 0..2
  int32_t selected = 0;   // the selected entry
  int32_t rows = 0;       // listed entries
  CableSignWork work{};
  ListControlDesc record{};
};
SignListBoxState& SignListBox();

// A control character (0..31) as first byte makes an entry empty; the box lists an entry
// that is not empty or carries a number.
bool SignEntryEmpty(const CableSignEntry& entry);
bool SignEntryListed(const CableSignEntry& entry);

// Opens the box for list k of the edit standard beside the page's button; on OK with a
// changed list stores the compacted list and shows its first letter in the static.
void SignListEdit(HWND page, int32_t buttonId, int32_t staticId, int32_t k);
INT_PTR CALLBACK SignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SignListRows(HWND list, ListControlDesc* record, int32_t selected);
void SignListRowPaint(const DRAWITEMSTRUCT* item);
// Without empty entries and without repeats of an entry already taken; the rest zero.
void SignListCompact();
// 1 when the working copy's list differs from list k of the edit standard.
int32_t SignListChanged();

// The entry operations of the box on its working copy; 0 when refused (the box beeps).
int32_t SignListEntryDelete();
int32_t SignListEntryInsert();
int32_t SignListEntryMove(int32_t target);
// The two row texts of entry (or new-entry row) `index`.
void SignListRowTexts(int32_t index, char* sign, int32_t signSize, char* number, int32_t numberSize);
