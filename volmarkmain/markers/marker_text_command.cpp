// The marker text command: a dialog shows the marker text and its attribute before each
// text, the text hangs at the cursor with the base's text rubber band, and it is written
// with the text graphic type of the selected kind; the command restarts after every text.
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "host_base_state.h"
#include "markers_internal.h"
#include "records/records.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "message_box.h"
#include "onscreen_keyboard.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

namespace volmark {
namespace {

constexpr int32_t kTextCombo = 305, kTranslateCheck = 16102, kKeyboard = 16103, kDictionary = 16104;
constexpr int32_t kAttributes = 2100, kAddHistory = 2071, kRemoveHistory = 2072, kHelpButton = 2082;
constexpr int32_t kTextLimit = 128;

TextAttrib g_CommandSaved{};
TextAttrib g_DialogSaved{};
ToolTipList g_Tips;
HFONT g_ComboFont = nullptr;
HBITMAP g_KeyboardBitmap = nullptr;

BaseState& Base() { return *HostBaseState(ShellHost()); }
HINSTANCE HostResources() { return ShellHost() ? ShellHost()->BaseResourceInstance : nullptr; }
bool TranslationOn() {
  const ApplDllVezMu* host = ShellHost();
  return host && host->TranslationSettingsRecord &&
         reinterpret_cast<const int32_t*>(host->TranslationSettingsRecord)[0] != 0;
}

int32_t FontCharset(uint8_t slot) {
  const DrawingSettings* settings = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  return settings && slot < 8 ? settings->Fonts[slot].CharSetWanted : 0;
}

void HistorySection(char* section, size_t size) {
  std::snprintf(section, size, "Marker-%i", static_cast<int>(FontCharset(Base().TextAttribSetting.fontSlot)));
}

void ComboFontAndHistory(HWND dialog) {
  const uint8_t slot = Base().TextAttribSetting.fontSlot;
  const DrawingSettings* settings = ShellHost() ? ShellHost()->DrawingSettingsRecord : nullptr;
  const char* face = settings && slot < 8 ? settings->Fonts[slot].Name : "";
  const bool symbols = std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
  if (g_ComboFont) DeleteObject(g_ComboFont);
  g_ComboFont = CreateHfontForDlgBoxControl(symbols ? 14 : 6, 16, 300, static_cast<int8_t>(slot));
  if (g_ComboFont) SendDlgItemMessageA(dialog, kTextCombo, WM_SETFONT, reinterpret_cast<WPARAM>(g_ComboFont), TRUE);
  char typed[kTextLimit + 1] = {};
  GetDlgItemTextA(dialog, kTextCombo, typed, sizeof typed);
  SendDlgItemMessageA(dialog, kTextCombo, CB_RESETCONTENT, 0, 0);
  char section[32];
  HistorySection(section, sizeof section);
  ComboTextHistoryLoad(dialog, kTextCombo, section, "Marker.ini");
  SetDlgItemTextA(dialog, kTextCombo, typed);
}

// The stored position (client coordinates of the main window) on the screen; a place
// outside the virtual screen becomes 80 pixels inside its top-left corner.
void PlaceDialog(HWND dialog) {
  const MarkerSettings& s = Markers();
  if (s.point[kPointText][0] == kMarkerNoPosition) return;
  POINT p{s.point[kPointText][0], s.point[kPointText][1]};
  if (ShellHost() && ShellHost()->MainWindowHandle) ClientToScreen(ShellHost()->MainWindowHandle, &p);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  if (p.x > GetSystemMetrics(SM_CXMAXTRACK) || p.x < left) p.x = left + 80;
  if (p.y > GetSystemMetrics(SM_CYMAXTRACK) || p.y < top) p.y = top + 80;
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t x = p.x, y = p.y;
  MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Help(HWND dialog) { MarkerHelp(dialog, 106); }

}  // namespace

INT_PTR CALLBACK MarkerTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogTipsMessage(&g_Tips, dialog, message, wParam, lParam)) return TRUE;
  BaseState& b = Base();
  MarkerSettings& s = Markers();
  switch (message) {
    case WM_INITDIALOG: {
      PlaceDialog(dialog);
      SendDlgItemMessageA(dialog, kTextCombo, CB_LIMITTEXT, kTextLimit - 1, 0);
      g_DialogSaved = b.TextAttribSetting;
      b.TextAttribSetting = s.textAttrib;
      SetDlgItemTextA(dialog, kTextCombo, s.text);
      ComboFontAndHistory(dialog);
      RECT ok{};
      if (GetWindowRect(GetDlgItem(dialog, IDOK), &ok)) SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
      if (HostResources()) {
        g_KeyboardBitmap = LoadBitmapA(HostResources(), "KeyBoard");
        if (g_KeyboardBitmap)
          SendDlgItemMessageA(dialog, kKeyboard, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_KeyboardBitmap));
      }
      g_Tips = ToolTipList{};
      SetToolTipWindow(&g_Tips, dialog, kRemoveHistory, 15002, 1);
      SetToolTipWindow(&g_Tips, dialog, kAddHistory, 15001, 1);
      SetToolTipWindow(&g_Tips, dialog, kKeyboard, 188, 1);
      if (TranslationOn()) {
        CheckDlgButton(dialog, kTranslateCheck, b.TextAttribSetting.translation ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, kDictionary), b.TextAttribSetting.translation != 0);
        SetToolTipWindow(&g_Tips, dialog, kDictionary, 189, 1);
      }
      return FALSE;
    }
    case WM_MOVE: {
      RECT r{};
      GetWindowRect(dialog, &r);
      POINT p{r.left, r.top};
      if (ShellHost() && ShellHost()->MainWindowHandle) ScreenToClient(ShellHost()->MainWindowHandle, &p);
      s.point[kPointText][0] = p.x;
      s.point[kPointText][1] = p.y;
      SystemPathsRecord()[0] = 0;  // "System.Sta" is written again
      return FALSE;
    }
    case WM_HELP:
      Help(dialog);
      return TRUE;
    case WM_COMMAND: {
      char section[32];
      HistorySection(section, sizeof section);
      int32_t changed = 0;
      switch (LOWORD(wParam)) {
        case IDOK: {
          if (IsDiffrentTextAttrib(&b.TextAttribSetting, &s.textAttrib)) s.textAttrib = b.TextAttribSetting;
          char text[kTextLimit + 1] = {};
          GetDlgItemTextA(dialog, kTextCombo, text, kTextLimit);
          std::snprintf(s.text, sizeof s.text, "%s", text);
          const double position[2] = {b.TextPosition[0], b.TextPosition[1]};
          SetText(&s.textAttrib, static_cast<int32_t>(std::strlen(s.text)), position, s.text);
          b.TextAttribSetting = g_DialogSaved;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          b.TextAttribSetting = g_DialogSaved;
          EndDialog(dialog, 0);
          return TRUE;
        case kAddHistory:
          ComboTextHistoryAdd(dialog, kTextCombo, section, "Marker.ini", kTextLimit - 1, &changed);
          return TRUE;
        case kRemoveHistory:
          ComboTextHistoryStore(dialog, kTextCombo, section, "Marker.ini", kTextLimit - 1, &changed);
          return TRUE;
        case kAttributes: {
          const uint8_t slot = b.TextAttribSetting.fontSlot;
          SetTextAttrib(dialog);
          if (b.TextAttribSetting.fontSlot != slot) ComboFontAndHistory(dialog);
          return TRUE;
        }
        case kTranslateCheck:
          if (!TranslationOn()) return TRUE;
          b.TextAttribSetting.translation = b.TextAttribSetting.translation ? 0 : 1;
          CheckDlgButton(dialog, kTranslateCheck, b.TextAttribSetting.translation ? BST_CHECKED : BST_UNCHECKED);
          EnableWindow(GetDlgItem(dialog, kDictionary), b.TextAttribSetting.translation != 0);
          return TRUE;
        case kKeyboard:
          UsedVirtualKeyBord(dialog, b.TextAttribSetting.fontSlot, kKeyboard, kTextCombo, 0);
          return TRUE;
        case kDictionary: {
          char text[kTextLimit + 1] = {};
          GetDlgItemTextA(dialog, kTextCombo, text, kTextLimit);
          TranslationTable(dialog, kTextCombo, text);
          return TRUE;
        }
        case kHelpButton:
          Help(dialog);
          return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      if (g_ComboFont) DeleteObject(g_ComboFont);
      g_ComboFont = nullptr;
      if (g_KeyboardBitmap) DeleteObject(g_KeyboardBitmap);
      g_KeyboardBitmap = nullptr;
      return FALSE;
  }
  return FALSE;
}

namespace {

int32_t MarkerTextPlace() {
  BaseState& b = Base();
  const uint8_t status = b.PointStatus;
  double history[8] = {};
  GetPoint(history);
  ProcessClear();
  MessageLine(114, HostResources());
  if (status != 1) {
    b.TextAttribSetting = g_CommandSaved;
    return 0;
  }
  MarkerSettings& s = Markers();
  PutTextAttrib(&b.TextAttribSetting);
  const double position[2] = {history[0], history[1]};
  if (IsDiffrentTextAttrib(&b.TextAttribSetting, &s.textAttrib)) s.textAttrib = b.TextAttribSetting;
  SetText(&s.textAttrib, static_cast<int32_t>(strnlen(s.text, sizeof s.text)), position, s.text);
  SetWriteGrafikType(MarkerAreaType(3));
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  TextDraw(3);
  CommandTypeChange();
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
  b.TextAttribSetting = g_CommandSaved;
  MarkerPageRefresh();
  WindowRedraw();
  MarkerTextStart();
  return 0;
}

}  // namespace

void MarkerTextStart() {
  BaseState& b = Base();
  PressedToolBar(31729);
  g_CommandSaved = b.TextAttribSetting;
  MarkerSettingsLoad();
  const HWND owner = ShellHost() ? ShellHost()->MainWindowHandle : nullptr;
  const char* name = TranslationOn() ? "Markered_TextBoxTranslate" : "Markered_TextBox";
  if (DialogBoxParamA(ShellResources(), name, owner, MarkerTextDlgProc, 0) != 1) {
    b.TextAttribSetting = g_CommandSaved;
    MessageLine(114, HostResources());
    EnabledToolBarAll();
    return;
  }
  MarkerSettings& s = Markers();
  PutTextAttrib(&s.textAttrib);
  b.TextAttribSetting = s.textAttrib;
  ProcessClear();
  PressedToolBar(31729);
  ProcessItem(Point, rubber_text, 13, HostResources(), 0);
  ProcessItem(MarkerTextPlace, nullptr, 0, nullptr, 0);
  ShellHost()->CommandMenuBits |= 2;
  CommandProcessing();
}

}  // namespace volmark
