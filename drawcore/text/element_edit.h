// The state the element dialogs share: the guards, the chosen layer, the take flag and
// where the dialogs were last; and the helpers the single-element and the attribute
// setting units both use. Internal to the text services.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace drawtext {

struct ElementEdit {
  int32_t editGuard = 0;     // an element dialog is open
  int32_t layerGuard = 0;    // the layer dialog of the layer commands is open
  int32_t chosenLayer = 0;
  int32_t takeFlag = 0;      // the element takes the edited attributes (groups: dissolve)
  int32_t fromCommand = 0;   // opened by a picking command, not the selection window
  int32_t commandId = 0;
  int32_t textChanged = 0;
  int32_t recordType = 0;    // the element's type while its dialog is open
  int32_t helpTopic = 0;
};
ElementEdit& Edit();

// An element dialog begins: false (after message 121) while another one is open; else
// the guard is set and the chosen layer is the element's own.
bool EditBegin(int32_t recordType, int32_t fromCommand);
// Button 2102: the chosen layer becomes the active layer.
void ActiveLayerTake(HWND dialog);
// Button 32015: the layer chosen in the layer list, when one was chosen.
void LayerChooseInto(HWND dialog);
// The name of a layer (1..255) for the layer name control 32017.
void LayerNameToControl(HWND dialog, int32_t layer);
// Button 2102 (take the active layer) enabled when the chosen layer is another one.
void ActiveLayerButtonUpdate(HWND dialog);
// The active layer and the state of a layer (drawing settings).
int32_t ActiveLayerNumber();
int32_t LayerStateOf(int32_t layer);
// Colours by the state of the layer an element went to: the background colour for a
// background layer (state 2) after OK, else the normal ones.
void LayerStateColours(int32_t result, int32_t layer);
// The dialog at its remembered place relative to the work window, when it lies inside.
void DialogReopenPlace(HWND dialog);
void DialogPlaceRemember(HWND dialog);
// Translation of drawing texts switched on.
bool TranslationSwitchedOn();

// The tooltips of the element dialog: its controls and their string ids, then the
// dialog's messages that the tips follow (WM_SETCURSOR, WM_MOUSEACTIVATE, WM_TIMER,
// WM_DESTROY).
void ElementDialogTipsAttach(HWND dialog, const int32_t* controls, const int32_t* texts, int32_t count);
void ElementDialogTipsMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The template name, with "Translate" appended while translation is switched on.
const char* TemplateName(const char* name, bool translatable, char* out, size_t size);

}  // namespace drawtext
