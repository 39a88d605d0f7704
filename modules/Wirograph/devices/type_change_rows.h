// The rows of the type change lists: row m shows old symbol part m on the left, the new
// type's symbol m on the right and between them how the correspondence paired the two
// sides (text lines, colours, arrows, crosses and direction marks); and the old and new
// type panels of the comparison dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "win32.h"

// Paints row m of "DeviceTypeChangeLis" (mode 0) or "DeviceTypeChangeLisR" (mode 1);
// nothing unless it is a list view item of the record's control.
void TypeChangeRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode);
// The redirect button: a filled block arrow pointing right.
void DrawRedirectArrow(HDC dc, const RECT& rect, COLORREF colour);
void ShowTypeChangeComparison(HWND dialog);

// "[M] %i." for a qualified number, "%i. ---> [M] %i." for a project number whose cache
// entry names its qualified equivalent, else "%i.". `frames` picks the class cache.
std::string TypeChangeNumberText(int32_t number, bool frames);
// The frame number text followed by the reference warning of a shifted pair.
std::string TypeChangeFrameLine(int32_t frame, uint8_t quality);

// The colours of the two sides of a row.
struct TypeChangeRowColours {
  COLORREF oldBack, oldText, newBack, newText;
};
struct TypeChangeRowFacts {
  bool selected, focus, redirect;
  bool isCurrent;       // m is the old part being redirected (redirect) or the current part (main)
  bool oldSymbol;       // old part m has a symbol
  bool oldPlaced;
  bool oldPartner;
  bool newSymbol;
  bool pairOk;          // redirect: the pair byte of new row m against the redirected part
  int32_t newPartnerIs; // redirect: 1 new row m belongs to the redirected part, 0 another, -1 none
};
TypeChangeRowColours TypeChangeRowColoursOf(const TypeChangeRowFacts& facts, COLORREF window);
