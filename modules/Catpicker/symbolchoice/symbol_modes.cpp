// Name search, number entry and the matrix position of the symbol matrix.
#include "symbolchoice/symbol_modes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogs/picker_dialogs.h"
#include "list_control.h"
#include "qualified_db.h"
#include "symbolchoice/symbol_groups.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

struct MatrixKeys {
  int32_t x = kWindowNotSet;
  int32_t y = kWindowNotSet;
};
MatrixKeys g_kept;  // as read, so that an unchanged position is not written again

const char* KeyX() { return Symbols().entry == kEntryNumbers ? "Matrix.X" : "Matrix-X"; }
const char* KeyY() { return Symbols().entry == kEntryNumbers ? "Matrix.Y" : "Matrix-Y"; }

}  // namespace

std::vector<SymbolIndexEntry> SymbolNameFilter(const std::vector<SymbolIndexEntry>& master, const char* search,
                                               bool ignoreCase) {
  char pattern[kSymbolNameSize + 1] = {};
  if (search) std::memcpy(pattern, search, strnlen(search, kSymbolNameSize));
  std::vector<SymbolIndexEntry> out;
  for (const SymbolIndexEntry& entry : master) {
    char name[kSymbolNameSize + 1] = {};
    std::memcpy(name, entry.name, strnlen(entry.name, kSymbolNameSize));
    if (IsTextInText(name, pattern, ignoreCase ? 0 : 1) == 0) out.push_back(entry);
  }
  return out;
}

int32_t LeadingNumber(const char* text) {
  if (!text) return -1;
  while (*text == ' ' || *text == '\t') ++text;
  if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
  int32_t number = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)) && number < 100000; ++text) number = number * 10 + (*text - '0');
  return number;
}

int32_t SymbolNumberStep(int32_t number, int32_t up) {
  if (up) return number >= 0 && number < kSymbolsMost ? number + 1 : -1;
  return number >= 2 && number <= kSymbolsMost ? number - 1 : -1;
}

void MatrixKeysLoad(HWND dialog) {
  SymbolRun& s = Symbols();
  if (!s.kind) return;
  const int32_t kind = s.kind->catalogueKind;
  g_kept = MatrixKeys{};
  int32_t x = kWindowNotSet, y = kWindowNotSet;
  LoadQualifiedDataBaseState_Property_Int(dialog, kind, KeyX(), &x, &g_kept.x, kWindowNotSet,
                                          GetSystemMetrics(SM_CXMAXTRACK));
  LoadQualifiedDataBaseState_Property_Int(dialog, kind, KeyY(), &y, &g_kept.y, kWindowNotSet,
                                          GetSystemMetrics(SM_CYMAXTRACK));
  s.state.windowX = x;
  s.state.windowY = y;
}

void MatrixKeysSave(HWND dialog) {
  const SymbolRun& s = Symbols();
  if (!s.kind) return;
  const int32_t kind = s.kind->catalogueKind;
  SaveQualifiedDataBaseState_Property_Int(dialog, kind, KeyX(), &g_kept.x, s.state.windowX);
  SaveQualifiedDataBaseState_Property_Int(dialog, kind, KeyY(), &g_kept.y, s.state.windowY);
}

int32_t SymbolShownMode() {
  const int32_t mode = Symbols().state.mode;
  if (mode & kModeName) return kModeName;
  if (mode & kModeNumber) return kModeNumber;
  if (mode & kModeGroups) return kModeGroups;
  return kModeAll;
}

// The working list of the mode: the name search's matches, else every symbol.
void SymbolWorkingListSet() {
  SymbolRun& s = Symbols();
  // A caller's preset group narrows every mode to its members.
  const bool locked = s.group >= 1;
  if (SymbolShownMode() == kModeGroups || locked) {
    if (!Groups().loaded) SymbolGroupsLoad(s.unit);
    SymbolGroupsCount();
    const int32_t rows = SymbolGroupRows();
    if (s.state.group >= kSymbolGroupsMost) s.state.group = 0;
    if (rows > 0 && s.state.group >= rows) s.state.group = static_cast<uint8_t>(rows - 1);
  }
  const std::vector<SymbolIndexEntry> base = locked ? SymbolGroupsFilter(s.state) : s.master;
  if (SymbolShownMode() == kModeGroups) {
    s.working = SymbolGroupsFilter(s.state);
    return;
  }
  if (SymbolShownMode() != kModeName) {
    s.working = base;
    return;
  }
  const QualifiedKindState* kind = KindState(s.kind->catalogueKind);
  s.working = SymbolNameFilter(base, s.state.search, !kind || kind->ABCabc == 0);
}

void SymbolNamesFill(HWND dialog) {
  const SymbolRun& s = Symbols();
  HWND combo = GetDlgItem(dialog, kSymbolNameCombo);
  const bool numbered = SymbolShownMode() == kModeNumber;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  int32_t current = -1;
  for (size_t i = 0; i < s.working.size(); ++i) {
    char name[kSymbolNameSize + 16] = {};
    if (numbered)
      std::snprintf(name, sizeof name, "%4i. %.36s", static_cast<int>(s.working[i].number), s.working[i].name);
    else
      std::memcpy(name, s.working[i].name, strnlen(s.working[i].name, kSymbolNameSize));
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    if (s.working[i].number == s.current && s.current >= 1 && current < 0) current = static_cast<int32_t>(i);
  }
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

bool SymbolSearchTake(HWND dialog) {
  SymbolRun& s = Symbols();
  char text[kSymbolNameSize] = {};
  GetDlgItemTextA(dialog, kSymbolNameEdit, text, sizeof text);
  if (std::strncmp(text, s.state.search, kSymbolNameSize) == 0) return false;
  std::memset(s.state.search, 0, sizeof s.state.search);
  std::memcpy(s.state.search, text, strnlen(text, sizeof text));
  s.state.changed = 1;
  return true;
}

int32_t SymbolNumberSpin(HWND dialog, bool up) {
  char text[16] = {};
  GetDlgItemTextA(dialog, kSymbolNumberEdit, text, 5);
  const int32_t number = SymbolNumberStep(LeadingNumber(text), up);
  if (number < 1) {
    MessageBeep(0);
    return -1;
  }
  std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
  SetDlgItemTextA(dialog, kSymbolNumberEdit, text);
  return number;
}

int32_t SymbolNameComboPick(HWND dialog) {
  const SymbolRun& s = Symbols();
  const LRESULT at = SendDlgItemMessageA(dialog, kSymbolNameCombo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return -1;
  const LRESULT index = SendDlgItemMessageA(dialog, kSymbolNameCombo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (index < 0 || static_cast<size_t>(index) >= s.working.size() || s.working[index].number < 1) return -1;
  return s.working[static_cast<size_t>(index)].number;
}

void SymbolRowsFill(HWND list, bool numbersAsData) {
  const SymbolRun& s = Symbols();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < s.working.size(); ++i) {
    char name[kSymbolNameSize + 1] = {};
    if (!numbersAsData) std::memcpy(name, s.working[i].name, strnlen(s.working[i].name, kSymbolNameSize));
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = name;
    item.lParam = numbersAsData ? static_cast<LPARAM>(s.working[i].number) : static_cast<LPARAM>(i);
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  // No symbol: the list's empty row, which cannot be chosen.
  if (s.working.empty()) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = const_cast<char*>("");
    item.lParam = LIST_MODULE_PLACEHOLDER_ROW;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  for (size_t i = 0; i < s.working.size(); ++i) {
    if (s.working[i].number != s.current || s.current < 1) continue;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, i, FALSE);
    break;
  }
}

void SymbolNumberShow(HWND dialog, bool* filling) {
  const int32_t number = Symbols().current;
  char text[16] = "-";
  if (number >= 1) std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
  *filling = true;
  SetDlgItemTextA(dialog, kSymbolNumberEdit, text);
  *filling = false;
  EnableWindow(GetDlgItem(dialog, kSymbolNumberDown), number > 1);
  EnableWindow(GetDlgItem(dialog, kSymbolNumberUp), number < kSymbolsMost);
}

}  // namespace catpicker
