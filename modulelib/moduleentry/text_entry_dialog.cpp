// The text entry dialogs' shared controls and their remembered place.
#include "moduleentry/text_entry_dialog.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "onscreen_keyboard.h"
#include "packed_field.h"
#include "text_draw.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kTranslate = 16102, kKeyboard = 16103, kDictionary = 16104, kHistoryAdd = 2071, kHistoryRemove = 2072;
constexpr int kTextBytes = 128;

bool SymbolFont() {
  const BaseState* s = ModuleBaseState();
  const ApplDllVezMu* host = ModuleHost();
  if (!s || !host || !host->DrawingSettingsRecord) return false;
  const char* face = host->DrawingSettingsRecord->Fonts[s->TextAttribSetting.fontSlot & 7].Name;
  return std::strcmp(face, "Wingdings") == 0 || std::strcmp(face, "Webdings") == 0;
}

}  // namespace

void TextEntryComboFont(HWND dialog, TextEntryControls& c, int32_t symbolWidth) {
  if (c.font) DeleteObject(c.font);
  c.font = nullptr;
  const BaseState* s = ModuleBaseState();
  if (!s) return;
  c.font = CreateHfontForDlgBoxControl(SymbolFont() ? symbolWidth : 6, 16, 300,
                                       static_cast<int8_t>(s->TextAttribSetting.fontSlot & 7));
  if (c.font) SendDlgItemMessageA(dialog, kTextEntryCombo, WM_SETFONT, reinterpret_cast<WPARAM>(c.font), TRUE);
}

void TextEntryControlsStart(HWND dialog, TextEntryControls& c, bool keyboardTip) {
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  const ApplDllVezMu* host = ModuleHost();
  c.keyboard = LoadBitmapA(host ? host->BaseResourceInstance : nullptr, "KeyBoard");
  if (c.keyboard)
    SendDlgItemMessageA(dialog, kKeyboard, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(c.keyboard));
  TextEntryComboFont(dialog, c, 14);
  std::memset(&c.tips, 0, sizeof c.tips);
  SetToolTipWindow(&c.tips, dialog, kHistoryRemove, 15002, 0);
  SetToolTipWindow(&c.tips, dialog, kHistoryAdd, 15001, 0);
  if (keyboardTip) SetToolTipWindow(&c.tips, dialog, kKeyboard, 188, 2);
  if (GetDictionaryFileEnabled()) SetToolTipWindow(&c.tips, dialog, kDictionary, 189, 2);
}

bool TextEntryCommand(HWND dialog, int id, int dictionaryBeside) {
  switch (id) {
    case kTranslate:
      if (GetDictionaryFileEnabled())
        if (BaseState* s = ModuleBaseState()) {
          s->TextAttribSetting.translation = s->TextAttribSetting.translation ? 0 : 1;
          EnableWindow(GetDlgItem(dialog, kDictionary), s->TextAttribSetting.translation ? TRUE : FALSE);
        }
      return true;
    case kKeyboard: {
      const BaseState* s = ModuleBaseState();
      UsedVirtualKeyBord(dialog, s ? s->TextAttribSetting.fontSlot : 0, kKeyboard, kTextEntryCombo, 0);
      return true;
    }
    case kDictionary: {
      char text[kTextBytes] = {};
      GetDlgItemTextA(dialog, kTextEntryCombo, text, sizeof text);
      if (TranslationTable(dialog, dictionaryBeside, text)) SetDlgItemTextA(dialog, kTextEntryCombo, text);
      return true;
    }
    default: return false;
  }
}

bool TextEntryToolTipMessage(TextEntryControls& c, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return message != WM_DESTROY && DialogToolTipMessage(&c.tips, dialog, message, wParam, lParam);
}

void TextEntryControlsEnd(HWND dialog, TextEntryControls& c) {
  DestroyToolTipWindow(&c.tips, dialog);
  if (c.keyboard) DeleteObject(c.keyboard);
  if (c.font) DeleteObject(c.font);
  c.keyboard = nullptr;
  c.font = nullptr;
}

int32_t* TextEntryPosition(int offset, int32_t* own) {
  Ell* ell = ModuleEll();
  return ell && ell->SystemPaths ? reinterpret_cast<int32_t*>(ell->SystemPaths + offset) : own;
}

void TextEntryPositionKeep(HWND dialog, int32_t* position) {
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT p{r.left, r.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &p);
  // The place lies at any offset of the system paths block: by its bytes.
  if (PackedLoad(position) == p.x && PackedLoad(position + 1) == p.y) return;
  PackedStore(position, p.x);
  PackedStore(position + 1, p.y);
  if (Ell* ell = ModuleEll(); ell && ell->SystemPaths) ell->SystemPaths[0] = 1;
}

}  // namespace modulelib
