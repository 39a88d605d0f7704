// The text commands of the single-line elements: the text dialog with its history, font
// and translation controls, and the placing of the entered text, one after the other.
#include "singleline/cover_texts.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "dialog_place.h"
#include "dictionary.h"
#include "drawing_settings_record.h"
#include "singleline/element_edit_state.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "moduleentry/text_entry_dialog.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "packed_field.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kCombo = kTextEntryCombo, kHistoryAdd = 2071, kHistoryWrite = 2072, kAttributes = 2100,
              kTranslate = 16102, kDictionary = 16104, kHelp = 2082;
constexpr int32_t kFieldNameTitle = 589, kFreeTextTitle = 588;
constexpr int32_t kCommandEnded = 114, kTextPointPrompt = 13;
constexpr int32_t kTextAttribMenuBit = 0x2;   // of the host's command option word
// The dialog's place in the system state record: x and y relative to the drawing window.
constexpr int kPositionOffset = 282;
constexpr int32_t kNoPosition = -16384;
constexpr char kHistoryFile[] = "User.ini";
constexpr int kOffScreenStep = 80;

struct DialogState : TextEntryControls {
  TextAttrib saved{};
  char section[32] = {};
};
DialogState g;

char g_ownTexts[2][kCoverTextBytes];

HINSTANCE BaseResources() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseResourceInstance : nullptr;
}

int32_t* DialogPosition() {
  static int32_t own[2] = {kNoPosition, kNoPosition};
  return TextEntryPosition(kPositionOffset, own);
}

void DialogPlace(HWND dialog) {
  // The position lies at any offset of the system paths block: by its bytes.
  const int32_t* pos = DialogPosition();
  const int32_t kept[2] = {PackedLoad(pos), PackedLoad(pos + 1)};
  POINT p{kept[0], kept[1]};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &p);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (kept[0] == kNoPosition || p.x < left || p.x >= right) p.x = left + kOffScreenStep;
  if (kept[1] == kNoPosition || p.y < top || p.y >= bottom) p.y = top + kOffScreenStep;
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t x = p.x, y = p.y;
  MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
  MoveWindow(dialog, x, y, r.right - r.left, r.bottom - r.top, FALSE);
}

void Init(HWND dialog) {
  const CoverTextState& t = CoverText();
  DialogPlace(dialog);
  SendDlgItemMessageA(dialog, kCombo, CB_LIMITTEXT, kCoverTextBytes - 1, 0);
  std::snprintf(g.section, sizeof g.section, "SinglText-(%i)", t.kind);
  ComboHistoryLoad(dialog, kCombo, g.section, kHistoryFile);
  SetDlgItemTextA(dialog, kCombo, CoverTextLast(t.kind));
  SetWindowTextA(dialog, ModuleString(t.kind == 1 ? kFieldNameTitle : kFreeTextTitle).c_str());
  if (BaseState* s = ModuleBaseState()) {
    g.saved = s->TextAttribSetting;
    s->TextAttribSetting = *CoverTextAttrib(t.kind);
  }
  TextEntryControlsStart(dialog, g);
  const bool dictionary = GetDictionaryFileEnabled() != 0;
  const BaseState* s = ModuleBaseState();
  const bool translating = dictionary && s && s->TextAttribSetting.translation;
  CheckDlgButton(dialog, kTranslate, translating ? BST_CHECKED : BST_UNCHECKED);
  ShowWindow(GetDlgItem(dialog, kTranslate), dictionary ? SW_SHOW : SW_HIDE);
  EnableWindow(GetDlgItem(dialog, kDictionary), translating ? TRUE : FALSE);
}

// The attribute as it stands now becomes the kind's remembered one.
void AttribRemember(int32_t kind, const TextAttrib& current) {
  TextAttrib* stored = CoverTextAttrib(kind);
  TextAttrib now = current;
  if (!IsDiffrentTextAttrib(&now, stored)) return;
  *stored = now;
  CurrentProjectSettings().changed = 1;
}

void Accept(HWND dialog) {
  const CoverTextState& t = CoverText();
  BaseState* s = ModuleBaseState();
  if (s) AttribRemember(t.kind, s->TextAttribSetting);
  char text[kCoverTextBytes] = {};
  GetDlgItemTextA(dialog, kCombo, text, sizeof text);
  char* last = CoverTextLast(t.kind);
  std::memset(last, 0, kCoverTextBytes);
  std::memcpy(last, text, strnlen(text, kCoverTextBytes - 1));
  TextAttrib attrib{};
  double position[2] = {};
  GetText(&attrib, nullptr, position, nullptr);
  SetText(&attrib, static_cast<int32_t>(std::strlen(last)), position, last);
  if (s) s->TextAttribSetting = g.saved;
}

void AttributesEdit(HWND dialog) {
  BaseState* s = ModuleBaseState();
  const int before = s ? s->TextAttribSetting.fontSlot : 0;
  if (SetTextAttrib(dialog) != IDOK || !s || s->TextAttribSetting.fontSlot == before) return;
  char typed[kCoverTextBytes] = {};
  GetDlgItemTextA(dialog, kCombo, typed, sizeof typed);
  TextEntryComboFont(dialog, g, 16);
  SetDlgItemTextA(dialog, kCombo, typed);
}

INT_PTR Command(HWND dialog, int id) {
  if (TextEntryCommand(dialog, id)) return TRUE;
  switch (id) {
    case kHistoryAdd:
      ComboHistoryAddText(dialog, kCombo, g.section, kHistoryFile, kCoverTextBytes, nullptr);
      return TRUE;
    case kHistoryWrite:
      // The "–" button (its tip: taken off the list) writes the list without the text.
      ComboHistoryRemoveText(dialog, kCombo, g.section, kHistoryFile, kCoverTextBytes, nullptr);
      return TRUE;
    case kAttributes:
      AttributesEdit(dialog);
      return TRUE;
    case kHelp:
      SingleLineElementHelp(dialog, CoverText().helpTopic);
      return TRUE;
    case IDOK:
      Accept(dialog);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      if (BaseState* s = ModuleBaseState()) s->TextAttribSetting = g.saved;
      EndDialog(dialog, 0);
      return TRUE;
  }
  return FALSE;
}

int32_t CommandEnd() {
  if (BaseState* s = ModuleBaseState()) s->TextAttribSetting = CoverText().commandSaved;
  ProcessClear();
  MessageLine(kCommandEnded, BaseResources());
  EnabledToolBarAll();
  return 0;
}

}  // namespace

CoverTextState& CoverText() {
  static CoverTextState state;
  return state;
}

TextAttrib* CoverTextAttrib(int32_t kind) {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  return kind == 1 ? &r.singleLineText : &r.coverFreeText;
}

char* CoverTextLast(int32_t kind) {
  const int slot = kind == 1 ? 0 : 1;
  Ell* ell = ModuleEll();
  return ell ? ell->SingleTexts[slot] : g_ownTexts[slot];
}

INT_PTR CALLBACK SetTextStringDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TextEntryToolTipMessage(g, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam));
    case WM_HELP:
      SingleLineElementHelp(dialog, CoverText().helpTopic);
      return TRUE;
    case WM_MOVE:
      TextEntryPositionKeep(dialog, DialogPosition());
      return FALSE;
    case WM_DESTROY:
      TextEntryControlsEnd(dialog, g);
      return FALSE;
  }
  return FALSE;
}

namespace {

void TextCommandStart(int32_t kind, int32_t command, int32_t helpTopic) {
  CoverTextState& t = CoverText();
  t.kind = kind;
  t.commandId = command;
  t.helpTopic = helpTopic;
  CoverTextDialogStart();
}

}  // namespace

void FieldNameTextCommand() { TextCommandStart(1, kFieldNameTextCommand, 106); }

void CoverTextCommand() { TextCommandStart(0, kCoverTextCommand, 107); }

void CoverTextDialogStart() {
  CoverTextState& t = CoverText();
  PressedToolBar(t.commandId);
  BaseState* s = ModuleBaseState();
  if (s) t.commandSaved = s->TextAttribSetting;
  const char* name = GetDictionaryFileEnabled() ? "SetTextStringBoxTranslate" : "SetTextStringBox";
  if (DialogBoxParamA(ModuleResourceInstance(), name, ModuleMainWindow(), SetTextStringDlgProc, 0) != 1) {
    CommandEnd();
    return;
  }
  if (s) s->TextAttribSetting = *CoverTextAttrib(t.kind);
  ProcessClear();
  PressedToolBar(t.commandId);
  ProcessItem(Point, rubber_text, kTextPointPrompt, nullptr, 0);
  ProcessItem(CoverTextPlaceStep, nullptr, 0, nullptr, 0);
  // The text's attributes may be changed while it follows the cursor.
  if (ApplDllVezMu* host = ModuleHost()) host->CommandMenuBits |= kTextAttribMenuBit;
  CommandProcessing();
}

int32_t CoverTextPlaceStep() {
  const CoverTextState& t = CoverText();
  double point[8] = {};
  const uint8_t entered = GetPoint(point);
  BaseState* s = ModuleBaseState();
  if (entered != 1 || !s) return CommandEnd();
  ProcessClear();
  const TextAttrib attrib = s->TextAttribSetting;
  const char* text = CoverTextLast(t.kind);
  const int32_t length = static_cast<int32_t>(strnlen(text, kCoverTextBytes - 1));
  AttribRemember(t.kind, attrib);
  if (length > 0) {
    SetText(&attrib, length, point, text);
    CommandTypeChange();
    SetWriteLayer(GetWriteLayer());
    record_write(REC_TEXT);
    set_draw_maszk(1);
    TextDraw(3);
  }
  s->TextAttribSetting = t.commandSaved;
  CoverTextDialogStart();
  return 1;
}

}  // namespace singleline
