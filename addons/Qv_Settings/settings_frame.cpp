/*
 * Keeps the state that the add-on's dialogs share: the host record, the resource library, the
 * anchor rectangle, and the working colours and widths. An entry first has its host record
 * checked, which also stores it, and then loads the resources, because the string functions only
 * read a library that is already loaded. A dialog remembers the control that opens a pop-up, and
 * the pop-up's hook then places itself from that rectangle. The colour chooser and the sample
 * painter work on the same module-wide tables that the accessors hand out, so a change through an
 * accessor shows at the next painting.
 */
#include "settings_frame.h"

#include <cstring>
#include <string>
#include <deque>

#include "dialog_place.h"
#include "message_box.h"
#include "paths.h"
#include "win32_gdi_shell.h"
#include "win32_user_commdlg.h"

namespace {

constexpr char kErrorCaption[] = "TarvoCAD VOLMARK V10.0 system ERROR:";

// A borrowed pointer, replaced at each check. After a refusal it still holds the refused record,
// or null.
ApplDllVezMu* g_Host = nullptr;
HINSTANCE g_Resources = nullptr;
// Screen coordinates. Until a control is remembered it is all zero, which asks for the screen
// origin.
RECT g_Anchor = {};
COLORREF g_Current = 0;
COLORREF g_Custom[16] = {};
COLORREF g_Working[32] = {};
int32_t g_WorkingPixels[8] = {};
double g_WorkingWidths[8] = {};

struct CachedText {
  int id;
  std::string text;
};
// push_back on a deque leaves its elements in place. A vector could move the strings, and a short
// string's characters may move with it, breaking pointers SettingsText has returned.
std::deque<CachedText> g_Texts;  // the texts handed out stay where they are

HWND FocusOwner() { return GetFocus(); }

UINT_PTR CALLBACK ColorChooseHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  PlaceBesideAnchor(dialog, false);
  return 1;
}

}  // namespace

ApplDllVezMu* SettingsHost() { return g_Host; }

bool SettingsHostAccepted(ApplDllVezMu* host) {
  g_Host = host;
  const char* wrong = nullptr;
  if (!host) wrong = "System Data version error! ('ApplDllVezMu' structura)";
  else if (std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) != 0)
    wrong = "System Data version error! ('ApplDllVezMu' structura)";
  else if (host->RecordLength != APPL_DLL_VEZ_MU_LENGTH)
    wrong = "System Data long error! ('ApplDllVezMu' structura)";
  if (!wrong) return true;
  BaseMessageBox(FocusOwner(), wrong, kErrorCaption, 16);
  return false;
}

bool SettingsHostAcceptedOrAsk(ApplDllVezMu* host, const char* entryName) {
  g_Host = host;
  if (host && host->RecordLength == APPL_DLL_VEZ_MU_LENGTH &&
      std::strncmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION, sizeof host->VersionText) == 0)
    return true;
  BoxQuestion(142, entryName, 16);
  if (host) PostMessageA(host->MainWindowHandle, WM_COMMAND, 104, 0);
  return false;
}

HINSTANCE SettingsResources() {
  // A failed load leaves the handle null, so the next call tries again and shows the box again.
  if (g_Resources) return g_Resources;
  char path[260] = "";
  SetSystemRcName("\\TarvoWin32\\Qv_Settings", path, sizeof path);
  g_Resources = LoadLibraryA(path);
  if (!g_Resources) BaseMessageBox(FocusOwner(), path, "LoadLibrary ERROR", 0);
  return g_Resources;
}

void SettingsResourcesFree() {
  if (g_Resources) FreeLibrary(g_Resources);
  // Cleared so that a second call, such as the one at detach, frees nothing twice and a later
  // SettingsResources can load anew.
  g_Resources = nullptr;
}

namespace {

// The library's detach: the resource library goes with it, whichever entry loaded it.
[[gnu::destructor]] void SettingsLibraryDetach() { SettingsResourcesFree(); }

}  // namespace

void SettingsString(int id, char* buffer, int size, const char* fallback) {
  if (size <= 0) return;
  // LoadStringA returns 0 for a missing string, which leads to the fallback just as an unloaded
  // library does.
  if (g_Resources && LoadStringA(g_Resources, static_cast<UINT>(id), buffer, size) > 0) return;
  std::strncpy(buffer, fallback, static_cast<size_t>(size - 1));
  // strncpy writes no zero when the text fills the space: with size 4, "Betöltés" is cut to three
  // bytes and this line ends it.
  buffer[size - 1] = 0;
}

UINT_PTR CALLBACK SettingsFileDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG || !lParam) return 0;
  const auto* open = reinterpret_cast<const OPENFILENAMEA*>(lParam);
  // An Explorer-style hook receives a child dialog. The OK button belongs to its parent, so the
  // message goes there.
  if (const auto* text = reinterpret_cast<const char*>(open->lCustData))
    SendMessageA(GetParent(dialog), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(text));
  return 0;
}

void SettingsHelp(const char* name, int topic) {
  char path[260] = "";
  SetSystemHelpName(name, path, sizeof path);
  HtmlHelpA(GetDesktopWindow(), path, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

RECT& ControlAnchorRect() { return g_Anchor; }

void PlaceBesideAnchor(HWND dialog, bool belowAnchor) {
  RECT own{};
  GetWindowRect(dialog, &own);
  int32_t x = g_Anchor.left, y = belowAnchor ? g_Anchor.bottom : g_Anchor.top;
  // Takes the wanted corner by address along with the pop-up's size, and x and y are used
  // afterwards as it leaves them.
  MoveDialogBoxToPoint(&x, &y, own.right - own.left, own.bottom - own.top);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ControlAnchorRemember(HWND dialog, int controlId) {
  // If the dialog has no such control, the earlier anchor stays.
  if (HWND control = GetDlgItem(dialog, controlId)) GetWindowRect(control, &g_Anchor);
}

COLORREF& ColorChooserCurrent() { return g_Current; }
COLORREF* ColorChooserCustom() { return g_Custom; }
COLORREF* WorkingColors() { return g_Working; }
int32_t* WorkingWidthPixels() { return g_WorkingPixels; }
double* WorkingWidths() { return g_WorkingWidths; }
void WorkingWidthPixelsCompute(int slot) {
  // Slots outside 0..7 are ignored. A width of 0.35 gives 3, and 0.05 gives 0, which CreatePen
  // draws as one pixel.
  if (slot >= 0 && slot < 8) g_WorkingPixels[slot] = static_cast<int32_t>(g_WorkingWidths[slot] * 10);
}

const char* SettingsText(int id, int size, const char* fallback) {
  // The id alone is the key, so the first call's size and fallback decide the text, and later
  // calls get it whatever they pass.
  for (const CachedText& t : g_Texts)
    if (t.id == id) return t.text.c_str();
  std::string buffer(static_cast<size_t>(size > 0 ? size : 1), '\0');
  SettingsString(id, buffer.data(), static_cast<int>(buffer.size()), fallback);
  // Drops the unused zeros so that the string's length is that of the text.
  buffer.resize(std::strlen(buffer.c_str()));
  g_Texts.push_back({id, buffer});
  return g_Texts.back().text.c_str();
}

void DlgEnable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void DlgTick(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void DlgShow(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

int32_t ColorChooseDlg(HWND owner) {
  // The user's changes to the custom colours are not kept.
  COLORREF custom[16];
  std::memcpy(custom, g_Custom, sizeof custom);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;  // 36 bytes with 32-bit pointers
  choose.hwndOwner = owner;
  choose.rgbResult = g_Current;
  choose.lpCustColors = custom;
  choose.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ENABLEHOOK;
  choose.lpfnHook = ColorChooseHookProc;
  const BOOL chosen = ChooseColorA(&choose);
  // Cancelling leaves the current colour as it was.
  if (chosen) g_Current = choose.rgbResult;
  return chosen ? 1 : 0;
}

void DialogSampleDraw(HWND dialog, int controlId) {
  // A width sample is a line of its slot's pixel width in the colour of the same slot; a
  // swatch is a line as wide as the control is high.
  int slot = -1;
  bool widthSample = false;
  if (controlId >= 2020 && controlId <= 2027) {
    slot = controlId - 2020;
    widthSample = true;
  } else if (controlId >= 2001 && controlId <= 2008) {
    slot = controlId - 2001;
  } else if (controlId >= 2401 && controlId <= 2424) {
    // Continues after the eight slots above: 2401 is colour 8, 2403 is colour 10 and 2424 is
    // colour 31, the last of the table.
    slot = controlId - 2393;
  }
  HWND control = GetDlgItem(dialog, controlId);
  if (slot < 0 || !control) return;
  // Lets any pending paint of the control finish first, as it would otherwise cover the sample
  // later.
  UpdateWindow(control);
  HDC dc = GetDC(control);
  if (!dc) return;
  RECT area{};
  GetClientRect(control, &area);
  // The thick pen reaches beyond its line's ends, so the drawing is clipped. The last column and
  // row are left out: a 40 by 12 area is painted on 39 by 11.
  HRGN clip = CreateRectRgn(area.left, area.top, area.right - 1, area.bottom - 1);
  SelectClipRgn(dc, clip);
  // Without an outline, the rectangle only fills the area with the context's brush and wipes the
  // previous sample.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, area.left, area.top, area.right, area.bottom);
  // The width samples are disabled so that they take no click, yet show their colour; a
  // disabled swatch is greyed.
  const COLORREF colour = widthSample || IsWindowEnabled(control) ? g_Working[slot] : RGB(128, 128, 128);
  HPEN pen = CreatePen(PS_SOLID, widthSample ? g_WorkingPixels[slot] : area.bottom - area.top, colour);
  SelectObject(dc, pen);
  const int middle = (area.top + area.bottom) / 2;
  MoveToEx(dc, area.left, middle, nullptr);
  LineTo(dc, area.right, middle);
  // The pen has to leave the context before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  ReleaseDC(control, dc);
}
