// The settings dialogs of the three symbol lists: the frame list ("KeretBeallit"), the
// circuit symbol list ("SzimbolBeallit") and the single-line list ("MonolineBeallit"):
// the texts of a cell, the rotations drawn beside the symbol, the text sizes and the
// cells per row, which follow the grid at every change. Each edits a working copy of
// its block of the list settings; OK copies the block back and marks the settings
// changed, Cancel stores nothing.
#pragma once

#include <cstdint>

#include "win32.h"

INT_PTR EditFrameListSettings(HWND dialog);
INT_PTR EditSymbolListSettings(HWND dialog);
INT_PTR EditSingleLineListSettings(HWND dialog);
INT_PTR CALLBACK FrameSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SingleLineSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The shared controls of the drawn lists' settings dialogs.
namespace listsettings {
// A text size combo box with "5" to "36", the size chosen.
void TextSizeFill(HWND dialog, int combo, int size);
// A size stepped by the buttons (-1 or +1) from the number in the combo box's text,
// held to 5-36 with a beep at either limit; or the selection taken. The new size.
int TextSizeStep(HWND dialog, int combo, int step);
int TextSizeSelected(HWND dialog, int combo, int size);
// The cells-per-row list 1851 refilled with "1" to `maximum`, the range text 16016,
// the cells chosen.
void CellsFill(HWND dialog, int maximum, int cells);
// A step or a selection of the cells per row (1 to `maximum`, a beep outside).
int CellsStep(HWND dialog, int maximum, int step);
int CellsSelected(HWND dialog, int maximum, int cells);
// The dialog's top-left corner on the settings button's.
void PlaceAtButton(HWND dialog, const RECT& button);
// The messages every settings dialog answers alike: its start and commands, its owner-
// drawn increment buttons (`up` and `down` tell which), their repeat timer, its help.
struct SettingsDialog {
  void (*init)(HWND dialog);
  BOOL (*command)(HWND dialog, int id, int notification);
  bool (*up)(int id);
  bool (*down)(int id);
  int32_t help;
};
INT_PTR SettingsDialogMessage(const SettingsDialog& d, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace listsettings
