// The module's names of the window routines it shares with the module library.
#include "frame/shared_window_routines.h"

#include "frame/frame_utils.h"
#include "frame/symbol_palette.h"
#include "frame/user_settings.h"
#include "frame/xml_file.h"
#include "win32_user.h"

namespace {

HWND g_opener = nullptr;

}  // namespace

void CircuitDialogOpenerSet(HWND opener) { g_opener = opener; }

void FitCircuitDialogFrameToClient(HWND dialog) { FitDialogFrameToAnchor(dialog, g_opener); }

void LayoutSymbolButtonGrid(HWND dialog, int32_t layout, int32_t x, int32_t y) {
  SymbolPaletteLayout(dialog, layout, x, y);
}

void DrawIndexedCellFrame(HWND window, int32_t cell) {
  if (cell < 0 || cell >= kSymbolPaletteCells) return;
  SymbolPaletteCell& c = SymbolPalette().cells[cell];
  if (c.symbol < 0) return;
  SymbolPaletteCellSunkenDraw(window, cell);
  c.drawn = 0;
}

void ShowSelectedCellCaption(int32_t buttonId, HWND dialog) {
  SymbolPaletteNameShow(GetDlgItem(dialog, buttonId), dialog);
}

void ForceSettingsWriteOff() { SettingsForceWriteOff(); }
void ForceSettingsWriteOn() { SettingsForceWriteOn(); }
void XmlRawAttributesOn() { XmlRawAttributesSet(); }

void PostOkCommand(HWND window) { PostMessageA(window, WM_COMMAND, IDOK, 0); }
