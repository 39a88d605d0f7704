// The drawing extent export: the database's search, and over an owner window the box
// that shows the whole extent when stray elements lie far from the drawing's body.
#include <cstdio>

#include "../base/context.h"
#include "../database/database.h"
#include "drawing_settings.h"

namespace {

double g_ShownBox[4];

INT_PTR CALLBACK RajzHatarDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (int i = 0; i < 4; ++i) {
      char text[64];
      std::snprintf(text, sizeof(text), "%-4.2f", g_ShownBox[i]);
      SetDlgItemTextA(dialog, 29044 + i, text);
    }
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

TARVO_EXPORT int32_t RajzHatarKeres(double* min2, double* max2, HWND owner, int32_t mode) {
  double whole[4] = {};
  const int32_t found = drawdb::DrawingExtent(min2, max2, mode, whole);
  if (found == 2 && owner && mode == 0) {
    for (int i = 0; i < 4; ++i) g_ShownBox[i] = whole[i];
    DialogBoxParamA(drawbase::Host()->BaseResourceInstance, "RajzHatarDlgBox", owner, RajzHatarDlgProc, 0);
  }
  return found;
}
