// The mounting-place tables of a plan: command 13856 and its dialog "HelyTablaBox" with
// one entry per table on the plan's pages (and one unplaced entry for each page without
// one), the list page of those entries, the placing, moving, rewriting and deleting of a
// table element "KabelTable", and its layout pages (place_table_pages.cpp).
#pragma once

#include <cstdint>

#include "base/state_files.h"
#include "base/place_tables.h"
#include "win32.h"

// What the dialog works on while it is open.
struct TableDialogState {
  HWND dialog = nullptr;
  HWND page = nullptr;
  int32_t tab = 0;               // the page shown last, kept while the module is loaded
  int32_t keptPosition[2] = {0, 0};
  bool positionKept = false;
  TableGrafikRecord current{};   // the layout the pages edit
  TableTemplateTable standards{};  // the dialog's copy of the standards
  int32_t editingId = 0;         // the highlighted table that a placement moves, 0 none
  bool collected = false;
  double built[2] = {100, -50};  // width and -height of the table built last
};
TableDialogState& TableDialog();

// Command 13856.
void PlaceTableCommand(HWND window);
INT_PTR CALLBACK PlaceTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND PlaceTablePageCreate(HWND tabControl, int32_t page);

// The table of that id on the current drawing: 1 found (the walk stays on its group
// start), 0 not.
int32_t TableElementFind(int32_t id);
// The group under the walk deleted: erased from the screen (1), or only taken out of
// the drawing (0).
void DeleteElementGroup(int32_t erase);
// A placed table built again at its point from `layout` on the current page.
void TableElementWrite(int32_t entry, const TableGrafikRecord& layout, int32_t shownPage);
void TableRefreshAll();
void TableRefreshSelected();
void TableDeleteFromDrawing();
void TableHighlight(int32_t flag);
void TablePreviewUpdate(HWND window, int32_t controlId, int32_t fit);
void TableSelectCurrentPage();
void TableAttribSpread();
void TableSelectionChange(HWND list, int32_t row);
void TableListPopupMenu(HWND owner);
void TablePlaceButtonText(HWND dialog);
int32_t TablePlaceStep();

// The smallest table id from 1 to 32766 no entry uses, 32767 when all are used.
int32_t FreeTableId();
// The needed size of an entry: its table measured with its own layout.
void TableEntryMeasure(int32_t entry);
// The list page's rows drawn again (after the entries changed).
void TableListRefresh();

// The layout pages (place_table_pages.cpp).
void TableStandardMatch();
void ApplyLinkedTableStandard(TableEntry& entry, const TableTemplateTable& list);
int32_t TableStandardBox(HWND page, int32_t mode);
INT_PTR CALLBACK TableGroupPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableColumnPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableStylePageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableStandardPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TableStandardBoxDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
