// The symbol position dialog ("SzimbolPozicioBox"): the angle of a block or symbol
// about to be placed, edited before the placement at a point. Also the clipboard
// placement's use of it: the content shown at the point while the dialog is open.
#include <cmath>
#include <cstdio>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../render/render.h"
#include "base_utils.h"
#include "command.h"
#include "coordinate_dialog.h"
#include "dialog_place.h"
#include "measurement.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "symbol_position_dialog.h"
#include "user_transform.h"

namespace {

// Carries the angle between SymbolPositionAsk and the dialog procedure: filled before the dialog
// opens and read after OK.
double g_WorkingAngle = 0.0;

void AngleShow(HWND dialog) {
  char unit[32] = {}, text[64];
  drawrender::AngleUnitText(unit, sizeof unit);
  // The text is rounded to one decimal but the working angle is not: 12.34 is shown as 12.3 and
  // still steps to 12.84.
  std::snprintf(text, sizeof text, "%.1f %s", g_WorkingAngle, unit);
  SetDlgItemTextA(dialog, 32026, text);
}

void AngleCombo(HWND dialog, int code) {
  char text[64] = {};
  if (code == CBN_SELCHANGE) {
    // At CBN_SELCHANGE the edit field does not yet hold the new choice, so the text is taken from
    // the list. While typing, it is the edit field that counts.
    const LRESULT at = SendDlgItemMessageA(dialog, 32026, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    SendDlgItemMessageA(dialog, 32026, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  } else if (code == CBN_EDITCHANGE) {
    GetDlgItemTextA(dialog, 32026, text, sizeof text);
  } else {
    return;
  }
  const double value = qv_atof(text);
  // A value that is not finite is dropped and the previous angle stays.
  if (std::isfinite(value)) g_WorkingAngle = value;
}

// The paste buffer drawn (mask 1) or erased (mask 0) at the point with the angle.
void ContentAt(double x, double y, double angle, int32_t mask) {
  // Position and angle have to be set before the redraw. Erasing works only with the same three
  // values that were used for drawing.
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  set_draw_maszk(mask);
  ScreenON();
  PasteRedraw(mask, 0, 252);
  ScreenOFF();
  // The mask and the data address are set to 1 again, so that an erase does not leave mask 0
  // behind for later drawing.
  set_draw_maszk(1);
  DrawingDataAdress(1);
}

}  // namespace

TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioBoxDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      AngleListFill(GetDlgItem(dialog, 32026));
      AngleShow(dialog);
      DialogBoxKozepre(drawbase::Host()->MainWindowHandle, dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || (wParam != 32139 && wParam != 32140)) return FALSE;
      CheckIncrementButton(item, wParam == 32139 ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32026: AngleCombo(dialog, HIWORD(wParam)); return TRUE;
        // The angle is not wrapped: 359.8 steps to 360.3, and 0.2 steps down to -0.3.
        case 32139: g_WorkingAngle += 0.5; AngleShow(dialog); return TRUE;
        case 32140: g_WorkingAngle -= 0.5; AngleShow(dialog); return TRUE;
        case 32141: {
          double value = 0.0;
          // The angle changes only when the query reports success; otherwise the shown value
          // stays.
          if (MeresBufferLekerdezes(dialog, 0, &value, 32141)) {
            g_WorkingAngle = value;
            AngleShow(dialog);
          }
          return TRUE;
        }
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL:
        case 307: EndDialog(dialog, 0); return TRUE;
        default: return TRUE;
      }
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t SymbolPositionAsk(double* angle) {
  if (!angle) return 0;
  g_WorkingAngle = *angle;
  const INT_PTR result = DialogBoxParamA(drawbase::Host()->BaseResourceInstance, "SzimbolPozicioBox",
                                         drawbase::Host()->MainWindowHandle, SzimbolPozicioBoxDlg, 0);
  // Everything but OK returns 0 and leaves the caller's angle untouched.
  if (result != 1) return 0;
  *angle = g_WorkingAngle;
  return 1;
}

namespace drawcmd {

bool PlacementAngleAsk(double x, double y, double* placing) {
  // Remembered for the erase: the content was drawn with this angle, not with the one edited in
  // the dialog.
  const double shown = *placing;
  ContentAt(x, y, shown, 1);
  // The dialog shows and edits minus the placing angle.
  double dialogAngle = -*placing;
  // A placing angle of 30 is offered as -30; stepping it up to -29.5 and confirming gives a
  // placing angle of 29.5.
  const int32_t accepted = SymbolPositionAsk(&dialogAngle);
  // Erased before the result is looked at, so the content also disappears on Cancel.
  ContentAt(x, y, shown, 0);
  if (accepted != 1) return false;
  *placing = -dialogAngle;
  return true;
}

}  // namespace drawcmd
