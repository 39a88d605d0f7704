// The drawing appearance, old plotter drawing and user profile entries of the settings
// add-on: each checks the host record, then runs its box. The boxes this build lacks say
// so and change nothing.
#include <cstring>

#include "cp1250.h"
#include "message_box.h"
#include "qv_settings.h"
#include "settings_frame.h"
#include "win32_user_commdlg.h"
#include "packed_field.h"

namespace {

// Bits of the host's SystemOptionBits. A set bit keeps that table of the caller from being
// overwritten when the box is confirmed.
constexpr int32_t kProjectFixesColors = 256;
constexpr int32_t kProjectFixesWidths = 512;

// Private to this file: SetLineColorWidht fills it from the caller's table and copies it back from
// here.
double g_WorkingWidths[8] = {};

// Tells that the box is not in this build.
int32_t BoxMissing(const char* textUtf8) {
  // The literals are UTF-8 and the box takes code page 1250 text, hence the conversion. The 0
  // returned reads to the entries as "not confirmed".
  BaseMessageBox(GetFocus(), cp1250::FromUtf8(textUtf8).c_str(), "TarvoCAD VOLMARK V10.0", MB_ICONINFORMATION);
  return 0;
}

}  // namespace

int32_t LineAttribBoxStandIn(HWND) {
  return BoxMissing("A rajz színeinek és vonalvastagságainak beállítása ebben a változatban még nem érhető el.");
}

// The notice runs while the dialog is still being initialised, then the dialog closes itself with
// result 0. Other messages return FALSE and go to the default handling.
INT_PTR LineAttribBoxProcStandIn(HWND dialog, UINT message) {
  if (message != WM_INITDIALOG) return FALSE;
  LineAttribBoxStandIn(dialog);
  EndDialog(dialog, 0);
  return TRUE;
}

int32_t FontTypeBoxStandIn(HWND) {
  return BoxMissing("A rajz betűtípusainak beállítása ebben a változatban még nem érhető el.");
}

int32_t PloConversionStandIn(HWND) {
  return BoxMissing("A régi TarvoCAD rajzok (*.PLO) átalakítása ebben a változatban még nem érhető el.");
}

int32_t UserProfileBoxStandIn(HWND) {
  return BoxMissing("A felhasználói profil beállítása ebben a változatban még nem érhető el.");
}

extern "C" TARVO_EXPORT int32_t SetLineColorWidht(HWND owner, ApplDllVezMu* host, int32_t* colors, double* widths) {
  // The host is checked first, so its error box appears even when a table is missing. A null table
  // returns 0 with nothing touched.
  if (!SettingsHostAccepted(host) || !colors || !widths) return 0;
  COLORREF* working = WorkingColors();
  // The box works on copies, so the caller's tables stay as they were unless the result is 1.
  for (int i = 0; i < 32; ++i) working[i] = static_cast<COLORREF>(colors[i]);
  for (int i = 0; i < 8; ++i) {
    // The caller's widths may be a field of its packed record: read by their bytes.
    const double width = PackedLoad(widths + i);
    g_WorkingWidths[i] = width;
    // Truncated, not rounded: 0.25 * 10 = 2.5 gives 2 pixels, and 1.0 gives 10.
    WorkingWidthPixels()[i] = static_cast<int32_t>(width * 10);
  }
  const int32_t result = LineAttribBoxStandIn(owner);
  if (result == 1) {
    // A byte copy, because the target may be unaligned like the source above. The two bits act
    // separately: with only 256 set, the widths go back and the colours stay.
    if (!(host->SystemOptionBits & kProjectFixesWidths)) std::memcpy(widths, g_WorkingWidths, sizeof g_WorkingWidths);
    if (!(host->SystemOptionBits & kProjectFixesColors))
      for (int i = 0; i < 32; ++i) colors[i] = static_cast<int32_t>(working[i]);
  }
  return result;
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK SetLineAttribBox(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_HELP:
      SettingsHelp("ReveRozara", 211);
      return TRUE;
    case WM_DRAWITEM:
      // Only the control's id is taken from the draw request, since DialogSampleDraw gets a device
      // context of its own.
      DialogSampleDraw(dialog, static_cast<int>(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID));
      return TRUE;
    default:
      return LineAttribBoxProcStandIn(dialog, message);
  }
}

extern "C" TARVO_EXPORT int32_t SetFontType(HWND owner, ApplDllVezMu* host, void* fonts, HWND) {
  if (!SettingsHostAccepted(host) || !fonts) return 0;
  return FontTypeBoxStandIn(owner);
}

extern "C" TARVO_EXPORT UINT_PTR CALLBACK ChooseFontHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  // Only the face and the script are chosen here.
  for (int id : {1040, 1041, 1139, 1137, 1138, 1089, 1090, 1091, 1072})
    if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, FALSE);
  // false lines the dialog up with the anchor's top edge instead of putting it under the anchor.
  PlaceBesideAnchor(dialog, false);
  return 1;
}

extern "C" TARVO_EXPORT void OldTarvoKonverzio(HWND owner, ApplDllVezMu* host) {
  if (!SettingsHostAccepted(host)) return;
  PloConversionStandIn(owner);
}

extern "C" TARVO_EXPORT UINT_PTR CALLBACK FileOpenHook(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? 1 : 0;
}

extern "C" TARVO_EXPORT int32_t SetUserProfile(HWND owner, ApplDllVezMu* host) {
  // Unlike the other entries here, a refusal asks question 142 with this entry's name.
  if (!SettingsHostAcceptedOrAsk(host, "SetUserProfile")) return 0;
  return UserProfileBoxStandIn(owner);
}
