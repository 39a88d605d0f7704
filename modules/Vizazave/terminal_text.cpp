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
#include "moduleentry/text_entry_dialog.h"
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

constexpr int kCombo = modulelib::kTextEntryCombo, kHistoryWrite = 2071, kHistoryAdd = 2072, kAttributes = 2100,
              kTranslate = 16102, kDictionary = 16104, kHelpButton = 2082;
constexpr int kTextSize = 128;
constexpr int kTitle = 168;
// The terminal texts' font is that of the opening also after the attribute dialog.
constexpr int32_t kSymbolFontWidth = 14;
constexpr int32_t kTextHelp = 105;
constexpr int kTextAttributeAt = 4012;
constexpr int32_t kLiveRecords = 252;
constexpr char kHistorySection[] = "TerminalText";
constexpr char kHistoryFile[] = "TerminalsName.Ini";

struct TerminalTextDialog {
  char text[kTextSize] = {};
  POINT at{};
  modulelib::TextEntryControls controls;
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
  // The keyboard button has no tooltip of its own here.
  modulelib::TextEntryControlsStart(dialog, g_text.controls, false);
  TranslateControls(dialog);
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
        modulelib::TextEntryComboFont(dialog, g_text.controls, kSymbolFontWidth);
        SetDlgItemTextA(dialog, kCombo, typed);
      }
      TranslateControls(dialog);
      SetFocus(GetDlgItem(dialog, kCombo));
      return true;
    }
    case kHelpButton: HelpTopic(dialog, kTextHelp); return true;
  }
  // The switch, the keyboard and the dictionary, which opens beside its button; the
  // switch's box then shows the new state.
  if (!modulelib::TextEntryCommand(dialog, id, kDictionary)) return false;
  if (id == kTranslate) TranslateControls(dialog);
  return true;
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
      ComboOwnerDrawItem(item, kCombo, g_text.controls.font);
      return TRUE;
    }
    case WM_HELP: HelpTopic(dialog, kTextHelp); return TRUE;
    case WM_DESTROY: modulelib::TextEntryControlsEnd(dialog, g_text.controls); return TRUE;
  }
  return modulelib::TextEntryToolTipMessage(g_text.controls, dialog, message, wParam, lParam) ? TRUE : FALSE;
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
