// The rows of the attribute lists (the element tool window's and the modules' own tool
// windows): a label, a value that may show a colour swatch, an attribute sample, a text
// position picture, a check box or a text in a given font, a push button at its right
// end, and plain further columns. What a row shows is its row flags, the item data.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "tarvo_export.h"
#include "win32.h"

#define ATTRIB_ROW_LINE_TOP 0x1
#define ATTRIB_ROW_LINE_BOTTOM 0x2
#define ATTRIB_ROW_LINE_COLOUR 0x4
#define ATTRIB_ROW_LINE_SAMPLE 0x8
#define ATTRIB_ROW_FOURTH_RED 0x10
#define ATTRIB_ROW_TEXT_COLOUR 0x20
#define ATTRIB_ROW_TEXT_POSITION 0x40
#define ATTRIB_ROW_FILL_COLOUR 0x80
#define ATTRIB_ROW_FILL_SAMPLE 0x100
#define ATTRIB_ROW_SYMBOL_COLOUR 0x200
#define ATTRIB_ROW_SYMBOL_SAMPLE 0x400
#define ATTRIB_ROW_FONT0 0x800
#define ATTRIB_ROW_RED 0x1000
#define ATTRIB_ROW_BLUE 0x2000
#define ATTRIB_ROW_CHECK_BOX 0x4000
#define ATTRIB_ROW_CHECKED 0x8000
#define ATTRIB_ROW_BUTTON 0x10000
#define ATTRIB_ROW_BUTTON_PUSHED 0x20000
#define ATTRIB_ROW_WHITE 0x40000
#define ATTRIB_ROW_SILVER 0x80000
#define ATTRIB_ROW_FONT1 0x100000
#define ATTRIB_ROW_FONT2 0x200000

// The cells of the bitmap "TextPozitions": nine position pictures 63 wide, the row
// button released and pushed (20 wide), the check box unticked and ticked (13 wide).
#define TEXT_POSITION_CELL_WIDTH 63
#define TEXT_POSITION_BUTTON_X 567
#define TEXT_POSITION_BUTTON_WIDTH 20
#define TEXT_POSITION_CHECK_X 607
#define TEXT_POSITION_CHECK_WIDTH 13

extern "C" {
TARVO_EXPORT void DrawAttribEntireItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* d);
TARVO_EXPORT int32_t DrawListControlFirstCouloms(const DRAWITEMSTRUCT* item, HWND list, RECT* cell,
                                                 ListControlDesc* d, int32_t* itemIndex,
                                                 int32_t* flags, COLORREF* background,
                                                 COLORREF* textColour);
TARVO_EXPORT void DrawListControlSzekundCouloms(HDC dc, HWND list, HRGN clip, RECT cell, RECT row,
                                                ListControlDesc* d, int32_t itemIndex,
                                                int32_t flags, COLORREF background,
                                                COLORREF textColour, int32_t selected);
TARVO_EXPORT void DrawListControlOtherCouloms(HDC dc, HWND list, RECT cell, ListControlDesc* d,
                                              int32_t itemIndex, int32_t flags,
                                              COLORREF textColour);
TARVO_EXPORT BOOL DrawTextPozitionBMP(HDC dc, int32_t left, int32_t top, int32_t right,
                                      int32_t bottom, int32_t sourceX, int32_t cellWidth,
                                      int32_t cellIndex, int32_t withButton, int32_t buttonX,
                                      int32_t buttonWidth, int32_t buttonPushed);
TARVO_EXPORT void SetLineButtonPush(HWND list, ListControlDesc d, int32_t push);
// The bitmap "TextPozitions" of the base resource library, loaded at start-up and freed
// at shutdown.
TARVO_EXPORT void TextPozitionsBitmapLoad(void);
TARVO_EXPORT void TextPozitionsBitmapFree(void);
}
