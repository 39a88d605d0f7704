// The radius and diameter pair of the circle dialogs.
#include "radius_fields.h"

#include <cstdio>

#include "base_utils.h"
#include "dimens_module.h"
#include "drawing_settings_record.h"
#include "measurement.h"
#include "numeric_fields.h"

namespace qvdimens {
namespace {

// A value of 12.5 gives "12.50" padded with blanks to nine characters, then at most three
// characters of the unit. Without a settings record the number stands alone.
void ShowValue(HWND dialog, int id, double v) {
  const DrawingSettings* d = Module().host->DrawingSettingsRecord;
  char number[64], text[96];
  FormatNumberSafe(number, "%-9.2f", v);
  std::snprintf(text, sizeof text, "%s%.3s", number, d ? d->UnitText : "");
  SetDlgItemTextA(dialog, id, text);
}

double Typed(HWND dialog, int id) {
  char text[31] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return qv_atof(text);
}

}  // namespace

void RadiusFields::Show(HWND dialog) {
  // SetDlgItemTextA sends EN_CHANGE before it returns, so Command runs inside this call. Without
  // the guard it would take back the rounded text, 1.234 becoming 1.23.
  guard = true;
  ShowValue(dialog, 32001, radius);
  ShowValue(dialog, 32005, 2 * radius);
  guard = false;
}

void RadiusFields::TakeTyped(HWND dialog) {
  // Reading the radius field is enough, since Command rewrites it whenever a diameter is taken. A
  // smaller value leaves the previous radius.
  const double v = Typed(dialog, 32001);
  if (v >= 0.001) radius = v;
}

bool RadiusFields::Command(HWND dialog, int id, int code) {
  switch (id) {
    case 32001:
    case 32005: {
      if (guard || (code != EN_CHANGE && code != EN_KILLFOCUS)) return true;
      const double v = Typed(dialog, id);
      // A radius below 0.001 (a diameter below 0.002) is not taken.
      if (id == 32001 && v >= 0.001) radius = v;
      else if (id == 32005 && v >= 0.002) radius = v / 2;
      else return true;
      guard = true;
      // Only the other field is rewritten, so the text being typed stays untouched: 5 typed as
      // diameter shows 2.50 as radius.
      if (id == 32001) ShowValue(dialog, 32005, 2 * radius);
      else ShowValue(dialog, 32001, radius);
      guard = false;
      return true;
    }
    case 32002:
    case 32006:
      // The diameter's buttons also move their own value by 0.5, which is 0.25 of radius.
      radius += id == 32002 ? 0.5 : 0.25;
      Show(dialog);
      return true;
    case 32003:
    case 32007:
      // At the limit, 0.501 - 0.5 leaves 0.001, the smallest radius the fields take.
      if (radius >= 0.501) radius -= id == 32003 ? 0.5 : 0.25;
      Show(dialog);
      return true;
    case 32019:
    case 32020: {
      double v = 0;
      if (MeresBufferLekerdezes(dialog, 1, &v, id) && v > 0) {
        radius = id == 32019 ? v : v / 2;
        Show(dialog);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qvdimens
