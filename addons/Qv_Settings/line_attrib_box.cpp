// Command 11001: the drawing's 32 colours and 8 line widths in "SetLineAttribBox", with
// the colour templates, written back after OK unless the project fixes them.
#include <cstdio>
#include <cstring>

#include "base_utils.h"
#include "color_templates.h"
#include "dialog_place.h"
#include "numeric_fields.h"
#include "packed_field.h"
#include "qv_settings.h"
#include "settings_frame.h"
#include "spin_buttons.h"

namespace {

constexpr int32_t kProjectFixesColors = 256;
constexpr int32_t kProjectFixesWidths = 512;
constexpr double kWidthMin = 0.05, kWidthMax = 2.00, kWidthStep = 0.05;

// Controls: colour buttons 2001-2008 (colours 0-7) and 2401-2424 (8-31), width samples
// 2020-2027, width fields 2028-2035, down 2120-2127, up 2220-2227.
constexpr int kSample = 2020, kField = 2028, kDown = 2120, kUp = 2220, kSave = 2230, kLoad = 2231;

int ColorOfButton(int id) {
  if (id >= 2001 && id <= 2008) return id - 2001;
  if (id >= 2401 && id <= 2424) return id - 2393;
  return -1;
}
int ButtonOfColor(int color) { return color < 8 ? 2001 + color : 2393 + color; }

void WidthShow(HWND dialog, int slot) {
  char text[40] = "";
  FormatNumberSafe(text, "%5.2fmm", WorkingWidths()[slot]);
  SetDlgItemTextA(dialog, kField + slot, text);
}

void SampleRepaint(HWND dialog, int id) { InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE); }

void ColorButtonPressed(HWND dialog, int id) {
  const int color = ColorOfButton(id);
  ControlAnchorRemember(dialog, id);
  ColorChooserCurrent() = WorkingColors()[color];
  // The custom colours are the first or the second half of the table.
  const bool firstHalf = id <= 2008 || id <= 2408;  // 2001-2008 and 2401-2408
  for (int i = 0; i < 16; ++i) ColorChooserCustom()[i] = WorkingColors()[(firstHalf ? 0 : 16) + i];
  if (ColorChooseDlg(dialog) != 1 || ColorChooserCurrent() == WorkingColors()[color]) return;
  WorkingColors()[color] = ColorChooserCurrent();
  SampleRepaint(dialog, id);
  if (color < 8) SampleRepaint(dialog, kSample + color);
}

// Any notification of a width field: a number strictly inside the range is taken.
void WidthTyped(HWND dialog, int slot) {
  char text[31] = "";
  GetDlgItemTextA(dialog, kField + slot, text, sizeof text);
  const double width = qv_atof(text);
  if (!(width > kWidthMin && width < kWidthMax)) return;
  WorkingWidths()[slot] = width;
  WorkingWidthPixelsCompute(slot);
  SampleRepaint(dialog, kSample + slot);
}

void WidthStepped(HWND dialog, int slot, double step) {
  double width = WorkingWidths()[slot] + step;
  // Steps land on the hundredths the field shows.
  width = static_cast<int>(width * 100 + (width >= 0 ? 0.5 : -0.5)) / 100.0;
  if (width < kWidthMin) width = kWidthMin;
  if (width > kWidthMax) width = kWidthMax;
  WorkingWidths()[slot] = width;
  WorkingWidthPixelsCompute(slot);
  WidthShow(dialog, slot);
  SampleRepaint(dialog, kSample + slot);
}

void AllShown(HWND dialog) {
  for (int slot = 0; slot < 8; ++slot) {
    WidthShow(dialog, slot);
    SampleRepaint(dialog, kSample + slot);
  }
  for (int color = 0; color < 32; ++color) SampleRepaint(dialog, ButtonOfColor(color));
}

void Init(HWND dialog) {
  for (int slot = 0; slot < 8; ++slot) WidthShow(dialog, slot);
  if (ApplDllVezMu* host = SettingsHost()) {
    DialogBoxKozepre(host->MainWindowHandle, dialog);
    const int32_t fixed = kProjectFixesColors | kProjectFixesWidths;
    if ((host->SystemOptionBits & fixed) == fixed) DlgEnable(dialog, IDOK, false);
  }
}

void Command(HWND dialog, int id, int code) {
  if (ColorOfButton(id) >= 0) return ColorButtonPressed(dialog, id);
  if (id >= kField && id < kField + 8) {
    if (code == EN_CHANGE) WidthTyped(dialog, id - kField);
    return;
  }
  if (id >= kDown && id < kDown + 8) return WidthStepped(dialog, id - kDown, -kWidthStep);
  if (id >= kUp && id < kUp + 8) return WidthStepped(dialog, id - kUp, kWidthStep);
  if (id == kSave) {
    ColorTemplateSave(dialog);
    return;
  }
  if (id == kLoad) {
    if (ColorTemplateLoad(dialog) == 0) AllShown(dialog);
    return;
  }
  if (id == IDOK) EndDialog(dialog, 1);
  if (id == IDCANCEL) EndDialog(dialog, 0);
}

// The box's procedure; the export of the same name hands to it, since the base exports a
// line attribute box procedure of that name too, which a call by name would reach.
INT_PTR LineAttribBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

extern "C" TARVO_EXPORT int32_t SetLineColorWidht(HWND owner, ApplDllVezMu* host, int32_t* colors, double* widths) {
  if (!SettingsHostAccepted(host) || !colors || !widths) return 0;
  COLORREF* working = WorkingColors();
  for (int i = 0; i < 32; ++i) working[i] = static_cast<COLORREF>(PackedLoad(colors + i));
  for (int i = 0; i < 8; ++i) {
    // The caller's tables may be fields of its packed record: read by their bytes.
    WorkingWidths()[i] = PackedLoad(widths + i);
    WorkingWidthPixelsCompute(i);
  }
  HINSTANCE resources = SettingsResources();
  if (!resources) return 0;
  const INT_PTR result = DialogBoxParamA(resources, "SetLineAttribBox", owner, LineAttribBoxProc, 0);
  if (result != 1) return 0;
  if (!(host->SystemOptionBits & kProjectFixesWidths)) std::memcpy(widths, WorkingWidths(), 8 * sizeof(double));
  if (!(host->SystemOptionBits & kProjectFixesColors)) {
    int32_t chosen[32];
    for (int i = 0; i < 32; ++i) chosen[i] = static_cast<int32_t>(working[i]);
    std::memcpy(colors, chosen, sizeof chosen);
  }
  return 1;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SetLineAttribBox(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LineAttribBoxProc(dialog, message, wParam, lParam);
}

namespace {

INT_PTR LineAttribBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      if (id >= kUp && id < kUp + 8)
        CheckIncrementButton(item, 1, dialog);
      else if (id >= kDown && id < kDown + 8)
        CheckIncrementButton(item, 2, dialog);
      else
        DialogSampleDraw(dialog, id);
      return TRUE;
    }
    case WM_TIMER:
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    case WM_HELP:
      SettingsHelp("ReveRozara", 211);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace
