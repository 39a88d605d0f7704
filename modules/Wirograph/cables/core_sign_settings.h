// The direction of the texts beside a core mark (two layouts, or automatic: following
// the wire) with its preview dialog "KabelSignDirBox", and how far a changed core-sign
// flag reaches with whether the page walk shows its pages ("KabelSignSetBox"), kept in
// the section "CableWireSort" of the user settings.
#pragma once

#include <cstdint>

#include "cables/core_marks.h"

#include "win32.h"

namespace circuit {

enum CoreSignDirection : int32_t { kDirectionLayout0 = 0, kDirectionLayout1 = 1, kDirectionAutomatic = 2 };

struct CableWireSortSettings {
  int32_t coreSign = 0, coreSignSaved = 0;   // 0 the mark, 1 the page's marks, 2 every page
  int32_t graphics = 0, graphicsSaved = 0;   // the page walk shows the pages
  int32_t pointX = -16384, pointXSaved = -16384;
  int32_t pointY = -16384, pointYSaved = -16384;
  bool read = false;
};
CableWireSortSettings& CableWireSort();

// The direction being edited for the core mark, and the mark's cell.
struct CoreMarkDirectionState {
  int32_t direction = kDirectionAutomatic;
  int32_t column = 0, row = 0;
  // The mark as the core mark dialog has it chosen, which the preview draws.
  CoreMarkCell mark{};
  bool withMark = false;
};
CoreMarkDirectionState& CoreMarkDirection();
// The layout a direction gives at a cell: automatic is 0 on a wire that goes down from
// the cell, else 1.
int32_t CoreSignLayoutAt(int32_t direction, int32_t column, int32_t row);

void CableWireSortSettingsRead();
void CableWireSortSettingsWrite();
void CoreSignSettingRead();

INT_PTR CALLBACK SignDirectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void SignDirectionPreviewPaint(HWND dialog, int32_t controlId);
void SignDirectionPreviewDraw();
void RasterCellWiresPreview(int32_t column, int32_t row);
INT_PTR CALLBACK CoreSignSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CoreSignRadioSet(HWND dialog, int32_t coreSign);

}  // namespace circuit
