// Frame services of the module's dialogs and tool bar: the layer combo box, the checked
// state of a tool button, owner-drawn icon buttons and image strips, the bitmaps of a
// dialog's button set and the text copy helper.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace modulekit {

// Layers 1-255 in use, by their names ("%i.???..." for a layer without one), the
// current write layer selected. LayerComboIndex()[i] is the layer of entry i (0 beyond).
void FillLayerCombo(HWND dialog, int32_t comboId);
int32_t* LayerComboIndex();
constexpr int32_t LAYER_COMBO_ENTRIES = 256;

// A topic of the help file "Logical" through HTML Help, as the list and device dialogs
// open it for F1 and their help button.
void LogicalHelpShow(HWND owner, int32_t topic);
// A topic of one of the system's help files ("UsersGuide", "Settings", ...) of the
// installation's help folder, through HTML Help.
void SystemHelpShow(HWND owner, const char* helpName, int32_t topic);

// The emphasis font of a dialog's summary: "MS Sans Serif" 6 by 6 of the dialog's own
// units, semi-bold, so that it reads at any screen. The caller deletes it.
HFONT SummaryFontCreate(HWND dialog);

// The module's tool bar: a flag of 0 shows the button checked and pressed, any other
// flag clears both.
HWND& ModuleToolbar();
void SetToolbarButtonChecked(int32_t commandId, int32_t flag);

// The module's painter of owner-drawn icon buttons (look 0 raised, 1 pressed, 2
// disabled); without one the image is drawn plainly inside an edge of that look.
typedef void (*IconButtonPainter)(const DRAWITEMSTRUCT* item, HANDLE image, int32_t look);
IconButtonPainter& ModuleIconButtonPainter();
// 0 for an item that is not a button, the item's control id for another button, else
// the id after painting the button.
int32_t DrawIconButtonItem(const DRAWITEMSTRUCT* item, int32_t controlId, HANDLE image, int32_t pushFlag);

// The module's horizontal image strip: images of one width side by side.
struct ImageStrip {
  HBITMAP bitmap;
  int32_t imageWidth;
};
ImageStrip& ModuleImageStrip();
// The module's strip loaded from bitmap `name` when it holds none (its images square,
// as wide as the bitmap is high): true when this call loaded it, and only the caller
// that loaded it releases it, so that a dialog started meanwhile keeps the strip of the
// dialog that holds it.
bool ModuleImageStripLoad(HINSTANCE instance, const char* name);
void ModuleImageStripRelease();
// Copies image `index` of the strip to (x, y), `bottom - y` pixels high.
void DrawImageStripCell(HDC dc, int32_t x, int32_t y, int32_t unused, int32_t bottom, int32_t index);

// The button records of a dialog's button set; the bitmap is the last field.
struct DialogButtonRecord {
  int32_t id;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t state;
  HBITMAP bitmap;
};
constexpr int32_t DIALOG_BUTTON_SET = 6;
// Deletes the six bitmaps and clears their slots.
void DialogBitmapsDelete(DialogButtonRecord* buttons);

// A new zero-terminated copy (delete[] it) of the text, which is emptied.
char* StringToNewCString(std::string& text);

// The link information window of the module; destroyed and forgotten on close.
HWND& LinkInfoWindow();
void CloseLinkInfoWindow();

// Registers a window class of the module once (light grey background): a class that
// cannot be registered is unregistered and tried once more, and after a second failure
// `error` is shown under `caption`. True when the class is there.
// The same for a class described in full; without an error text a failure shows nothing.
bool ModuleWindowClassRegister(bool& registered, const WNDCLASSA& type, const char* error, const char* caption);
bool ModuleWindowClassRegister(bool& registered, const char* name, WNDPROC procedure, UINT style, const char* error,
                               const char* caption);
// A one-pixel line in a colour.
void EdgeLineDraw(HDC dc, COLORREF colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace modulekit
