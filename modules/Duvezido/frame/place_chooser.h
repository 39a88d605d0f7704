// The mounting place chooser (command 13403): the field's places in the resizable list
// "SzerhelyKivBox" with their layout plan's number and identification, page counts and
// page markers, and the chosen place made current on its first layout page.
#pragma once

#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)
// What the list shows of a place beside its record, read once at its first drawing.
struct [[gnu::packed]] PlaceChooserEntry {
  uint8_t filled;
  char planNumber[25];
  char planCode[25];
  int16_t pages;
  int32_t markers;
};
#pragma pack(pop)
static_assert(sizeof(PlaceChooserEntry) == 57);
static_assert(offsetof(PlaceChooserEntry, planCode) == 26);
static_assert(offsetof(PlaceChooserEntry, pages) == 51);
static_assert(offsetof(PlaceChooserEntry, markers) == 53);

// 0 when another place became current, 1 when the dialog was cancelled or refused or
// the same place chosen.
int ApparatPlaceChooseCommand();
// The dialog: 1 with the chosen place number set (`PlaceChooserChosen`), else 0.
int ApparatPlaceChoose();
int& PlaceChooserChosen();
INT_PTR CALLBACK PlaceChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Columns seven to ten of a planned place's row: plan number, identification, pages and
// the marker state.
void PlaceChooseRowDraw(HDC dc, RECT* rect, int32_t placeIndex);
// The list entry of a place (0-based) filled once, the page data of the current place
// put back afterwards. Null outside the list's time.
const PlaceChooserEntry* PlacePlanInfoCache(int32_t placeIndex);
void PlaceChooseInfoShow(HWND dialog);
// The list's item callback: the row's place becomes the chosen one (a beep below the
// last row).
void PlaceListItemChosen(HWND dialog, intptr_t row);
// The place (1-based) made current for the page data: its number in the field state,
// its pages' element, their counts, the title block's plan references and the titles.
void FieldPlaceSelect(int32_t place);
