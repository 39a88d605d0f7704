// The terminal editor's free text of a terminal column: the picked column framed, the
// text already standing there offered in a small dialog beside it (with the history of
// "TerminalsName.Ini", the text attribute, the on-screen keyboard and the dictionary),
// and on OK the old text replaced by the new one, upright in the column.
#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "coordinates.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "fittingplans/fitting_plans.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "onscreen_keyboard.h"
#include "output_targets.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "terminal_editor.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int kCombo = 305, kHistoryWrite = 2071, kHistoryAdd = 2072, kAttributes = 2100, kTranslate = 16102,
              kKeyboard = 16103, kDictionary = 16104, kHelpButton = 2082;
constexpr int kTextSize = 128;
constexpr int kTitle = 168, kHistoryWriteTip = 15001, kHistoryAddTip = 15002, kDictionaryTip = 189;
constexpr int32_t kTextHelp = 105;
constexpr int kTextAttributeAt = 4012;
constexpr int32_t kLiveRecords = 252;
constexpr char kHistorySection[] = "TerminalText";
constexpr char kHistoryFile[] = "TerminalsName.Ini";
// The dictionary's tool tip is the graphic base's text: 189 of the module's texts is a
// progress line.
constexpr int32_t kBaseTexts = 2;

struct TerminalTextDialog {
  char text[kTextSize] = {};
  POINT at{};
  HFONT font = nullptr;
  HBITMAP keyboard = nullptr;
  ToolTipList tips{};
};
TerminalTextDialog g_text;

// The terminal text attribute kept in the project settings (at any offset: by its bytes).
TextAttrib ProjectTerminalText() {
  TextAttrib attrib{};
  std::memcpy(&attrib, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kTextAttributeAt, sizeof attrib);
  return attrib;
}
void ProjectTerminalTextSet(const TextAttrib& attrib) {
  std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + kTextAttributeAt, &attrib, sizeof attrib);
}

void HelpTopic(HWND owner, int32_t topic) {
  HtmlHelpA(owner, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// The column's frame from the strip's base to the top of its upper text zones.
void ColumnFrame(double x) {
  const TerminalEditorState& s = TerminalEditor();
  EditorFrameInverted(x - 2.5, s.B + 5, x + 2.5, (2 * s.a + 15) * 5.0 + s.B + 5);
}

// The combo box in the current attribute's font: a symbol font wider, so that its
// pictures can be told apart.
void ComboFont(HWND dialog) {
  if (g_text.font) DeleteObject(g_text.font);
  g_text.font = nullptr;
  const BaseState* base = ModuleBaseState();
  const ApplDllVezMu* host = ModuleHost();
  if (!base) return;
  const int slot = base->TextAttribSetting.fontSlot & 7;
  const char* face = host && host->DrawingSettingsRecord ? host->DrawingSettingsRecord->Fonts[slot].Name : "";
  const bool symbols = std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
  g_text.font = CreateHfontForDlgBoxControl(symbols ? 14 : 6, 16, 300, static_cast<int8_t>(slot));
  if (g_text.font) SendDlgItemMessageA(dialog, kCombo, WM_SETFONT, reinterpret_cast<WPARAM>(g_text.font), TRUE);
}

void TranslateControls(HWND dialog) {
  const BaseState* base = ModuleBaseState();
  const bool translating = base && base->TextAttribSetting.translation;
  if (!GetDictionaryFileEnabled()) return;
  CheckDlgButton(dialog, kTranslate, translating ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kDictionary), translating);
}

void DialogInit(HWND dialog) {
  EditorDialogPlace(dialog, g_text.at);
  SendDlgItemMessageA(dialog, kCombo, CB_LIMITTEXT, kTextSize - 1, 0);
  ComboHistoryLoad(dialog, kCombo, kHistorySection, kHistoryFile);
  SetDlgItemTextA(dialog, kCombo, g_text.text);
  char title[128] = {};
  if (LoadStringA(ModuleResourceInstance(), kTitle, title, sizeof title) > 0) SetWindowTextA(dialog, title);
  if (BaseState* base = ModuleBaseState()) {
    base->TextAttribSetting.angle = 90;
    base->TextAttribSetting.alignment = 3;
  }
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  const ApplDllVezMu* host = ModuleHost();
  g_text.keyboard = LoadBitmapA(host ? host->BaseResourceInstance : nullptr, "KeyBoard");
  if (g_text.keyboard)
    SendDlgItemMessageA(dialog, kKeyboard, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_text.keyboard));
  ComboFont(dialog);
  TranslateControls(dialog);
  g_text.tips = ToolTipList{};
  SetToolTipWindow(&g_text.tips, dialog, kHistoryAdd, kHistoryAddTip, 0);
  SetToolTipWindow(&g_text.tips, dialog, kHistoryWrite, kHistoryWriteTip, 0);
  if (GetDictionaryFileEnabled()) SetToolTipWindow(&g_text.tips, dialog, kDictionary, kDictionaryTip, kBaseTexts);
}

void DialogAccept(HWND dialog) {
  const BaseState* base = ModuleBaseState();
  const TextAttrib kept = ProjectTerminalText();
  if (base && IsDiffrentTextAttrib(&base->TextAttribSetting, &kept)) {
    ProjectTerminalTextSet(base->TextAttribSetting);
    CurrentProjectSettings().changed = 1;
  }
  std::memset(g_text.text, 0, sizeof g_text.text);
  GetDlgItemTextA(dialog, kCombo, g_text.text, kTextSize);
}

bool DialogCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
      DialogAccept(dialog);
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kHistoryWrite:
      ComboHistoryWrite(dialog, kCombo, kHistorySection, kHistoryFile, kTextSize, nullptr);
      return true;
    case kHistoryAdd:
      ComboHistoryAddText(dialog, kCombo, kHistorySection, kHistoryFile, kTextSize, nullptr);
      return true;
    case kAttributes: {
      const BaseState* base = ModuleBaseState();
      const int before = base ? base->TextAttribSetting.fontSlot : 0;
      SetTextAttrib(dialog);
      if (base && base->TextAttribSetting.fontSlot != before) {
        char typed[kTextSize] = {};
        GetDlgItemTextA(dialog, kCombo, typed, kTextSize);
        ComboFont(dialog);
        SetDlgItemTextA(dialog, kCombo, typed);
      }
      TranslateControls(dialog);
      SetFocus(GetDlgItem(dialog, kCombo));
      return true;
    }
    case kTranslate:
      if (BaseState* base = ModuleBaseState(); base && GetDictionaryFileEnabled()) {
        base->TextAttribSetting.translation = base->TextAttribSetting.translation ? 0 : 1;
        TranslateControls(dialog);
      }
      return true;
    case kKeyboard: {
      const BaseState* base = ModuleBaseState();
      UsedVirtualKeyBord(dialog, base ? base->TextAttribSetting.fontSlot : 0, kKeyboard, kCombo, 0);
      return true;
    }
    case kDictionary: {
      char text[kTextSize] = {};
      GetDlgItemTextA(dialog, kCombo, text, kTextSize);
      if (TranslationTable(dialog, kDictionary, text)) SetDlgItemTextA(dialog, kCombo, text);
      return true;
    }
    case kHelpButton: HelpTopic(dialog, kTextHelp); return true;
  }
  return false;
}

// The old text of the column: the first live text standing in the column's text place; its record address, 0 when none (the buffer then stays empty).
int32_t OldTerminalText(double x) {
  const TerminalEditorState& s = TerminalEditor();
  const double low = s.a * 5.0 + s.B + 38, high = (s.a + 15) * 5.0 + s.B;
  std::memset(g_text.text, 0, sizeof g_text.text);
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(kLiveRecords, 1); t != 0; t = next_record(kLiveRecords, 1)) {
    if (t != REC_TEXT) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    TextAttrib attrib{};
    int32_t count = 0;
    double at[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, at, text);
    set_record_adress(address);
    if (at[0] < x - 2.5 || at[0] > x + 2.5 || at[1] < low || at[1] > high) continue;
    std::memcpy(g_text.text, text, static_cast<size_t>(std::clamp(count, 0, kTextSize - 1)));
    return address;
  }
  return 0;
}

}  // namespace

INT_PTR CALLBACK TerminalTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_COMMAND: return DialogCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kCombo) return FALSE;
      ComboOwnerDrawItem(item, kCombo, g_text.font);
      return TRUE;
    }
    case WM_HELP: HelpTopic(dialog, kTextHelp); return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_text.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_text.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_text.tips, dialog);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_text.tips, dialog);
      if (g_text.keyboard) DeleteObject(g_text.keyboard);
      if (g_text.font) DeleteObject(g_text.font);
      g_text.keyboard = nullptr;
      g_text.font = nullptr;
      return TRUE;
  }
  return FALSE;
}

void TerminalTextCommand(int32_t level) {
  TerminalEditorState& s = TerminalEditor();
  s.level = level;
  const double x = s.column >= 0 && s.column < s.labelCount ? s.labelX[s.column] : s.terminalX;
  ColumnFrame(x);
  const int32_t old = OldTerminalText(x);
  g_text.at = EditorScreenPoint(x, s.a * 5.0 + s.B + 38);
  PressedToolBar(s.toolbarId);
  ApplDllVezMu* host = ModuleHost();
  if (host) ++host->OpenMessageBoxCount;
  const char* name = GetDictionaryFileEnabled() ? "SetTextStringBoxTranslate" : "SetTextStringBox";
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), name, ModuleMainWindow(), TerminalTextDlgProc, 0);
  if (host) --host->OpenMessageBoxCount;
  BaseState* base = ModuleBaseState();
  if (result != IDOK) {
    if (base) base->TextAttribSetting = s.savedText;
    ColumnFrame(x);
    EnabledToolBarAll();
    return;
  }
  RajzFrissitVirtKeprol();
  if (base) base->TextAttribSetting = s.savedText;
  ColumnFrame(x);
  if (old) EditorRecordsRemove({old}, 3);
  TextAttrib attrib = ProjectTerminalText();
  attrib.angle = 90;
  attrib.alignment = 3;
  const int32_t count = static_cast<int32_t>(strnlen(g_text.text, kTextSize));
  const double at[2] = {x, s.a * 5.0 + s.B + 43};
  DrawingDataAdress(1);
  // A free text is no element of the strip drawing: it carries no graphic type.
  SetWriteGrafikType(0);
  SetText(&attrib, count, at, g_text.text);
  if (count > 0) {
    TextDraw(3);
    record_write(REC_TEXT);
  }
  TerminalEditorRestart();
}
