// The settings dialogs of the symbol lists.
#include "dialogs/symbol_list_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "frame/module_shell.h"
#include "base/list_grid.h"
#include "base/list_settings.h"
#include "dialogs/lists_dialog.h"
#include "base/rowlister_module_state.h"
#include "spin_buttons.h"

using namespace modulekit;

namespace {

constexpr int kTextSizeLeast = 5, kTextSizeMost = 36;
constexpr int kCellsCombo = 1851, kCellsDown = 1852, kCellsUp = 1853, kCellsRange = 16016;
constexpr int kSizeCombo = 16011, kSizeDown = 16012, kSizeUp = 16013;
constexpr int kFrameNameSize = 16023, kFrameNameDown = 16025, kFrameNameUp = 16024, kFrameName = 16021;

struct Option {
  int control;
  size_t offset;  // its int32 in the list settings
};

struct SymbolDialog {
  const char* name;
  int32_t help;
  int button;
  size_t first, last;        // the block in the list settings
  size_t textSize, cells;    // its text size and cells per row (bytes)
  std::initializer_list<Option> options;
  ListGrid (*grid)(const ListSettingsRecord&, double, uint8_t&);
};

const SymbolDialog kFrames{"KeretBeallit", 102, 16302, 114, 139, 114, 139,
                           {{16014, 115}, {16015, 119}, {32000, 123}, {16207, 127}, {16208, 131}, {16209, 135}},
                           FrameGridCompute};
const SymbolDialog kSymbols{"SzimbolBeallit", 103, 16305, 140, 174, 140, 174,
                            {{16014, 141}, {1101, 145}, {kFrameName, 149}, {16026, 154}, {16020, 158},
                             {16207, 162}, {16208, 166}, {16209, 170}},
                            SymbolGridCompute};
const SymbolDialog kSingleLine{"MonolineBeallit", 104, 16308, 175, 180, 175, 180, {{16014, 176}},
                               SingleLineGridCompute};
constexpr size_t kFrameNameSizeOffset = 153;

struct WorkState {
  const SymbolDialog* dialog = nullptr;
  ListSettingsRecord work{};
  RECT button{};
  int maximum = 1;
};
WorkState g_work;

uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(&g_work.work); }
int32_t Word(size_t offset) {
  int32_t v;
  std::memcpy(&v, Bytes() + offset, sizeof v);
  return v;
}
void WordSet(size_t offset, int32_t v) { std::memcpy(Bytes() + offset, &v, sizeof v); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void FrameNameControlsEnable(HWND dialog) {
  const bool on = Word(149) != 0;
  for (int id : {kFrameNameSize, kFrameNameDown, kFrameNameUp}) Enable(dialog, id, on);
}

// The grid of the working values: the cells per row lowered to what fits and offered.
void GridRecompute(HWND dialog) {
  uint8_t& cells = Bytes()[g_work.dialog->cells];
  g_work.maximum = g_work.dialog->grid(g_work.work, ListPageAreaOf().usableWidth, cells).maximum;
  listsettings::CellsFill(dialog, g_work.maximum, cells);
}

void Init(HWND dialog) {
  const SymbolDialog& d = *g_work.dialog;
  listsettings::PlaceAtButton(dialog, g_work.button);
  listsettings::TextSizeFill(dialog, kSizeCombo, Bytes()[d.textSize]);
  if (&d == &kSymbols) {
    listsettings::TextSizeFill(dialog, kFrameNameSize, Bytes()[kFrameNameSizeOffset]);
    FrameNameControlsEnable(dialog);
  }
  for (const Option& o : d.options) Check(dialog, o.control, Word(o.offset) != 0);
  GridRecompute(dialog);
}

bool OptionToggle(HWND dialog, int id) {
  for (const Option& o : g_work.dialog->options)
    if (o.control == id) {
      WordSet(o.offset, Word(o.offset) ? 0 : 1);
      Check(dialog, id, Word(o.offset) != 0);
      if (id == kFrameName && g_work.dialog == &kSymbols) FrameNameControlsEnable(dialog);
      GridRecompute(dialog);
      return true;
    }
  return false;
}

void SizeSet(HWND dialog, size_t offset, int size) {
  Bytes()[offset] = static_cast<uint8_t>(size);
  GridRecompute(dialog);
}

BOOL Command(HWND dialog, int id, int notification) {
  const SymbolDialog& d = *g_work.dialog;
  if (OptionToggle(dialog, id)) return TRUE;
  uint8_t* bytes = Bytes();
  const bool symbols = &d == &kSymbols;
  switch (id) {
    case kSizeCombo:
      if (notification == CBN_SELCHANGE) SizeSet(dialog, d.textSize, listsettings::TextSizeSelected(dialog, id, bytes[d.textSize]));
      return TRUE;
    case kSizeDown:
    case kSizeUp: SizeSet(dialog, d.textSize, listsettings::TextSizeStep(dialog, kSizeCombo, id == kSizeUp ? 1 : -1)); return TRUE;
    case kFrameNameSize:
      if (symbols && notification == CBN_SELCHANGE)
        SizeSet(dialog, kFrameNameSizeOffset, listsettings::TextSizeSelected(dialog, id, bytes[kFrameNameSizeOffset]));
      return TRUE;
    case kFrameNameDown:
    case kFrameNameUp:
      if (symbols) SizeSet(dialog, kFrameNameSizeOffset, listsettings::TextSizeStep(dialog, kFrameNameSize, id == kFrameNameUp ? 1 : -1));
      return TRUE;
    case kCellsCombo:
      if (notification == CBN_SELCHANGE) bytes[d.cells] = static_cast<uint8_t>(listsettings::CellsSelected(dialog, g_work.maximum, bytes[d.cells]));
      return TRUE;
    case kCellsDown:
    case kCellsUp:
      bytes[d.cells] = static_cast<uint8_t>(listsettings::CellsStep(dialog, g_work.maximum, id == kCellsUp ? 1 : -1));
      return TRUE;
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case 2082: RowlisterHelpContext(d.help); return TRUE;
    default: return FALSE;
  }
}

bool Up(int id) { return id == kSizeUp || id == kFrameNameUp || id == kCellsUp; }
bool Down(int id) { return id == kSizeDown || id == kFrameNameDown || id == kCellsDown; }

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const listsettings::SettingsDialog d{Init, Command, Up, Down, g_work.dialog ? g_work.dialog->help : 0};
  return listsettings::SettingsDialogMessage(d, dialog, message, wParam, lParam);
}

INT_PTR Edit(HWND owner, const SymbolDialog& d) {
  g_work.dialog = &d;
  g_work.work = ListSettings();
  GetWindowRect(GetDlgItem(owner, d.button), &g_work.button);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), d.name, owner, Procedure, 0);
  if (result == 1) {
    std::memcpy(reinterpret_cast<uint8_t*>(&ListSettings()) + d.first, Bytes() + d.first, d.last - d.first + 1);
    ListSettings().changed = kListSettingsChanged;
  }
  g_work.dialog = nullptr;
  return result;
}

}  // namespace

INT_PTR EditFrameListSettings(HWND dialog) { return Edit(dialog, kFrames); }
INT_PTR EditSymbolListSettings(HWND dialog) { return Edit(dialog, kSymbols); }
INT_PTR EditSingleLineListSettings(HWND dialog) { return Edit(dialog, kSingleLine); }
INT_PTR CALLBACK FrameSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SymbolSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}
INT_PTR CALLBACK SingleLineSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}

namespace listsettings {

INT_PTR SettingsDialogMessage(const SettingsDialog& d, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: d.init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(item->CtlID);
      if (d.up(id)) CheckIncrementButton(item, 1, dialog);
      else if (d.down(id)) CheckIncrementButton(item, 2, dialog);
      else return FALSE;
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: RowlisterHelpContext(d.help); return TRUE;
    case WM_COMMAND: return d.command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    default: return FALSE;
  }
}

void PlaceAtButton(HWND dialog, const RECT& button) {
  RECT own{};
  GetWindowRect(dialog, &own);
  MoveWindow(dialog, button.left, button.top, own.right - own.left, own.bottom - own.top, FALSE);
}

void TextSizeFill(HWND dialog, int combo, int size) {
  HWND box = GetDlgItem(dialog, combo);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (int s = kTextSizeLeast; s <= kTextSizeMost; ++s) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", s);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(size, kTextSizeLeast, kTextSizeMost) - kTextSizeLeast), 0);
}

int TextSizeStep(HWND dialog, int combo, int step) {
  char text[16] = "";
  GetDlgItemTextA(dialog, combo, text, sizeof text);
  int size = std::atoi(text) + step;
  if (size < kTextSizeLeast || size > kTextSizeMost) {
    MessageBeep(MB_OK);
    size = std::clamp(size, kTextSizeLeast, kTextSizeMost);
  }
  SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(size - kTextSizeLeast), 0);
  return size;
}

int TextSizeSelected(HWND dialog, int combo, int size) {
  const LRESULT at = SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0);
  if (at < 0 || at > kTextSizeMost - kTextSizeLeast) {
    MessageBeep(MB_OK);
    return size;
  }
  return static_cast<int>(at) + kTextSizeLeast;
}

void CellsFill(HWND dialog, int maximum, int cells) {
  HWND box = GetDlgItem(dialog, kCellsCombo);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  for (int c = 1; c <= maximum; ++c) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", c);
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(cells, 1, maximum) - 1), 0);
  char range[32];
  std::snprintf(range, sizeof range, "[ 1 - %i]", maximum);
  SetDlgItemTextA(dialog, kCellsRange, range);
}

int CellsStep(HWND dialog, int maximum, int step) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kCellsCombo, text, sizeof text);
  int c = std::atoi(text) + step;
  if (c < 1) {
    MessageBeep(MB_OK);
    c = 1;
  }
  c = std::min(c, maximum);
  SendDlgItemMessageA(dialog, kCellsCombo, CB_SETCURSEL, static_cast<WPARAM>(c - 1), 0);
  return c;
}

int CellsSelected(HWND dialog, int maximum, int cells) {
  const LRESULT at = SendDlgItemMessageA(dialog, kCellsCombo, CB_GETCURSEL, 0, 0);
  if (at < 0 || at >= maximum) {
    MessageBeep(MB_OK);
    return cells;
  }
  return static_cast<int>(at) + 1;
}

}  // namespace listsettings
