// The page list of the list pages: its titles are the module library's collection
// (CollectPageTitles) over the group's store, which keeps the marker context list in the
// group's element with a title start for every list page. Pages inserted before the
// current page, the current page exchanged with another through the parked page 2,049
// or deleted are the module library's page moves over the list pages' range and store
// (rowlister::ListPageMovesInstall); the page list and exchange dialogs are its too.
#pragma once

#include <cstdint>

#include "win32.h"

struct ListPageMoveState {
  int listChanged = 0;   // set after an insert or an exchange
};
ListPageMoveState& ListPageMoves();

namespace rowlister {
// 1 when pages were inserted / the page was exchanged, else 0: the module library's
// moves over the list pages.
int ShowPageInsertDialog(HWND owner);
int ShowPageSelectDialog(HWND owner);
// The module library's page moves made to work on the list pages: their range to 2,048
// with the parked page 2,049, their store, files and counts, and the module's texts of
// what became of a move.
void ListPageMovesInstall();
// What became of a job whose page `page` could not be stored or read: the module's text
// `id` with the page's number (the base has named the file already).
void PageNotStoredTell(HWND owner, int id, int page);
}  // namespace rowlister
