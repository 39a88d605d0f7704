// The printing of the list pages: per list group the pages chosen for printing, kept in
// the group's element of the list unit; the dialog "ListaNyomtatSet" that chooses them,
// the print run on a worker under "NyomtatasBox", and the print settings dialog of the
// list pages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

constexpr int kPrintGroups = 6;
constexpr int kPrintSelectionBytes = 260;
constexpr int kPrintSelectionPages = kPrintSelectionBytes * 8;

// The selection state of a group's record and of all groups.
constexpr int kSelectionNoPagesAtAll = 0;
constexpr int kSelectionNoPage = 1;
constexpr int kSelectionSomePages = 2;
constexpr int kSelectionAllPages = 3;

#pragma pack(push, 1)
struct [[gnu::packed]] ListPageSelection {
  uint8_t changed;      // 1: to be written back
  uint8_t state;        // 0 no pages, 1 none chosen, 2 some, 3 all
  int32_t pageCount;
  int32_t selectedCount;
  uint8_t bits[kPrintSelectionBytes];  // page n: bit (n-1) mod 32 of the word (n-1) div 32
};
#pragma pack(pop)
static_assert(sizeof(ListPageSelection) == 270);
static_assert(offsetof(ListPageSelection, state) == 1);
static_assert(offsetof(ListPageSelection, pageCount) == 2);
static_assert(offsetof(ListPageSelection, selectedCount) == 6);
static_assert(offsetof(ListPageSelection, bits) == 10);

struct ListPrintState {
  ListPageSelection groups[kPrintGroups] = {};
  HWND dialog = nullptr;     // the owner of the print run
  int32_t printed = 0;       // pages printed in the run
};
ListPrintState& ListPrint();

// The selection operations on one group's record. The module library's page selections
// hold 544 pages: these are the list groups' 2,080-page records.
namespace rowlister {
bool PageSelected(const ListPageSelection& s, int page);
void PageSelectionToggle(ListPageSelection& s, int page);
void PageSelectionInvert(ListPageSelection& s);
// state 3 all pages, 1 none; the state 0 for a group without pages.
void PageSelectionSetAll(int state, ListPageSelection& s);
void PageSelectionRecount(ListPageSelection& s);
// A record chosen whole stays whole for the new count.
void PageSelectionResize(ListPageSelection& s, int32_t count);
}  // namespace rowlister

// The six records read from (written to) segment 5 of the groups' elements; each
// record takes its group's page count.
void PageSelectionsLoad();
void PageSelectionsSave();
// The totals of all groups into the list settings record (stored when they differ).
void PageSelectionTotals();

// Command 13753.
void ListPagePrintCommand(HWND owner);
INT_PTR CALLBACK ListPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The page choice of group `group` in "LapListKijelolBox", kept on OK.
void PageGroupSelectDlg(int buttonId, HWND window, int group);
void ListPrintRun();
DWORD WINAPI ListPrintThread(LPVOID);
void ListPagesPrint();
void ListPagePrintCopies();
// The print settings dialog "PrintDialogBox" over the title block of page 1.
void ListPrintDialogOpen(HWND owner);
