// The six pages of the terminal strip placement window's tab control: the placement
// mode ("SorLec_A"), the selected strip part's information and own or common look
// ("SorLec_B"), its orientation and label forms ("SorLec_C"), its labels with the
// schematic preview whose boxes choose their positions ("SorLec_D"), its lines and fills
// ("SorLec_E") and its devices, rail and frame ("SorLec_F").
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kTerminalRowPages = 6;

// What the window and its pages share while an attribute dialog or the strip editor
// runs over them: Cancel and the buttons that start them only beep meanwhile.
struct TerminalRowDialogBusy {
  bool line = false, text = false, fill = false;
  bool editor = false;
  bool Attribute() const { return line || text || fill; }
};
TerminalRowDialogBusy& TerminalRowBusy();

INT_PTR CALLBACK PlaceModePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK StripPartPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OrientationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LabelPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LinesFillsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DevicePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The mode buttons 32101-32107 enabled by what each mode has to do.
void PlaceModeButtonsEnable(HWND page);
// Each page's controls from the edited look of the selected part.
void StripPartInfoShow(HWND page);
void OrientationPageShow(HWND page);
void LabelPageShow(HWND page);
void FillPageShow(HWND page);
void DevicePageShow(HWND page);
// The label page's position boxes around its preview area (2050), and its painting.
void PreviewControlsLayout(HWND page);
void PaintTerminalRowPreview(HWND page);
// A control's client rectangle filled with a stock brush and drawn with a stock pen; a
// disabled box with the black pen shows light grey for white and grey for black.
void PreviewBoxPaint(HWND page, int32_t control, int32_t brush, int32_t pen, bool enabled);

// The label page's box commands as the look takes them (for the page and its tests):
// false when the box does nothing in the present label forms.
bool LabelBoxChoose(int32_t box);
// The label switches of the label page (32101 name, 32102 start, 32103 start range,
// 32104 end, 32105 end range).
void LabelSwitch(int32_t button);
