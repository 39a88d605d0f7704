// The dictionary dialog: one row per entry and a column per language, the current
// entry's texts in edit fields under the list, search fields that narrow the list,
// ordering by a language, insert and delete. The dictionary is held open for editing
// while the dialog runs; OK after a change saves it, Cancel restores the copy taken at
// the start.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../command/command.h"
#include "../render/dialog_tooltip_slots.h"
#include "dialog_place.h"
#include "dictionary_dialog_layout.h"
#include "list_control.h"
#include "onscreen_keyboard.h"
#include "text_services.h"
#include "selection_lists.h"
#include "text.h"
#include "text_internal.h"
#include "toolbar_state.h"
#include "user_state.h"

namespace drawtext {
namespace {

constexpr int32_t kList = kDictionaryList;
constexpr LPARAM kNewEntryRow = 32001;
constexpr int32_t kMaxEntries = 32000;
constexpr int32_t kLanguages = 1 + DICTIONARY_MAX_FOREIGN;

DictionaryElem g_Work{};
int32_t g_CurrentEntry = 0;
char g_Prefill[TRANSLATE_TEXT_SIZE] = {};
char g_Search[kLanguages][TRANSLATE_TEXT_SIZE] = {};
int32_t g_Order = 0;
bool g_Filling = false;
HFONT g_Fonts[kLanguages] = {};
HBITMAP g_Keyboard = nullptr;
// The languages whose marks an edit made stale: bit 0 the source texts, bit k language k.
uint8_t g_Pending = 0;
// The ordering and the marks of a whole dictionary take long: they run on the worker
// once the dialog is up; until then the list shows its one waiting row.
constexpr UINT kOpenWork = 3205;
bool g_Opened = false;
// The dialog's height as the user left it (-16384: the template's), the calling
// control's screen rectangle, the dialog's last place and whether a row is dragged.
constexpr int32_t kHeightUnset = -16384;
int32_t g_SizeY = kHeightUnset;
RECT g_Caller{};
bool g_HasCaller = false;
RECT g_Last{};
bool g_Dragging = false;
// The key that ended the in-place editor by moving to another row (0 none), and the
// column it edited.
int32_t g_EditorKey = 0;
int32_t g_EditorColumn = 0;

// The list's columns, one per language; their widths are kept per user under
// "Dictionary" and read once per run.
constexpr int32_t kDefaultColumnWidth = 260;
ListControlDesc DictionaryListDesc() {
  ListControlDesc d{};
  std::memcpy(d.name, "Dictionary", sizeof "Dictionary");
  d.currentRow = -1;
  d.controlId = kList;
  for (size_t i = 0; i < std::size(d.storedWidths); ++i) d.storedWidths[i] = kDefaultColumnWidth;
  return d;
}
ListControlDesc g_Desc = DictionaryListDesc();

HINSTANCE Resources() { return static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance); }
int32_t Languages() { return 1 + std::clamp<int32_t>(+drawdb::Dictionary().ForeignCount, 1, DICTIONARY_MAX_FOREIGN); }
int32_t Count() { return GetDictionaryElemNumber(); }
bool Writable() { return GetDictionaryFileEnabled() != 0; }

void Changed() { drawdb::Dictionary().Flags |= static_cast<int32_t>(DICTIONARY_CHANGED); }
void SearchControlsEnable(HWND dialog);
void MarksRefresh(HWND dialog, uint8_t mask);
void CellEditorOpen(HWND dialog, int32_t row, int32_t column);

// An entry replaced whole at its place.
void EntryReplace(int32_t index, const DictionaryElem& e) {
  const int32_t count = Count();
  if (index < 0 || index >= count) return;
  DictionaryElemListaAdd(e);
  DictionaryElemMove(count, index);
  DictionaryElemMove(index + 1, count + 1);
}

// A row of the list that holds no entry, showing a string of the base.
void MessageRowInsert(HWND list, int32_t row, int32_t stringId, LPARAM value) {
  char text[128] = {};
  drawbase::BaseStringLoad(stringId, text, sizeof text);
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = text;
  item.lParam = value;
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void DictionaryListFill(HWND dialog) {
  g_Filling = true;
  HWND list = GetDlgItem(dialog, kList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t count = Count();
  drawdb::Dictionary().EntryCount = count;
  const int32_t languages = Languages();
  int32_t row = 0, currentRow = -1;
  DictionaryElem e{};
  for (int32_t i = 0; i < count; ++i) {
    GetDictionaryElem(i, &e);
    bool shown = true;
    for (int32_t k = 0; k < languages; ++k)
      if (g_Search[k][0] && !std::strstr(e.Texts[k], g_Search[k])) shown = false;
    if (!shown) continue;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = e.Texts[0];
    item.lParam = i;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int32_t k = 1; k < languages; ++k) {
      LVITEMA cell{};
      cell.iSubItem = k;
      cell.pszText = e.Texts[k];
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    }
    if (currentRow < 0 && g_Work.Texts[0][0] && std::strcmp(e.Texts[0], g_Work.Texts[0]) == 0) {
      currentRow = row;
      g_CurrentEntry = i;
      g_Prefill[0] = '\0';
    }
    ++row;
  }
  if (count < kMaxEntries && Writable()) {
    MessageRowInsert(list, row, 281, kNewEntryRow);
    if (currentRow < 0) {
      currentRow = row;
      g_CurrentEntry = count;
    }
  }
  g_Desc.rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  g_Desc.currentRow = currentRow;
  if (currentRow >= 0) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(currentRow), reinterpret_cast<LPARAM>(&state));
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(currentRow), FALSE);
  }
  g_Filling = false;
  SearchControlsEnable(dialog);
}

void EditsShow(HWND dialog) {
  g_Filling = true;
  const bool real = g_CurrentEntry < Count();
  for (int32_t k = 0; k < kLanguages; ++k) {
    SetDlgItemTextA(dialog, 34101 + k, g_Work.Texts[k]);
    const bool enabled = Writable() && (k == 0 || real);
    EnableWindow(GetDlgItem(dialog, 34101 + k), enabled);
    EnableWindow(GetDlgItem(dialog, 34111 + k), enabled);
  }
  g_Filling = false;
}

void DictionaryListSelect(HWND dialog, LPARAM value) {
  const int32_t count = Count();
  if (value >= 0 && value < count) {
    g_CurrentEntry = static_cast<int32_t>(value);
    GetDictionaryElem(g_CurrentEntry, &g_Work);
  } else if (value == kNewEntryRow) {
    g_CurrentEntry = count;
    g_Work = DictionaryElem{};
    CopyText(g_Work.Texts[0], sizeof g_Work.Texts[0], g_Prefill);
  } else {
    MessageBeep(MB_OK);
    return;
  }
  EditsShow(dialog);
  SearchControlsEnable(dialog);
  if (!g_EditorKey || !Writable()) return;
  const int32_t key = g_EditorKey;
  g_EditorKey = 0;
  MarksRefresh(dialog, g_Pending);
  ListScrollForKey(GetDlgItem(dialog, kList), g_Desc.currentRow, key);
  CellEditorOpen(dialog, g_Desc.currentRow, g_EditorColumn);
}

// A text typed into the edit field of a language.
void EditChanged(HWND dialog, int32_t k) {
  if (!Writable() || g_Filling) return;
  char text[TRANSLATE_TEXT_SIZE] = {};
  GetDlgItemTextA(dialog, 34101 + k, text, sizeof text);
  const char* start = text;
  while (*start == ' ') ++start;
  if (std::strcmp(start, g_Work.Texts[k]) == 0) return;
  const int32_t count = Count();
  if (g_CurrentEntry >= count) {
    if (k != 0) {
      MessageBeep(MB_OK);
      return;
    }
    // The new-entry row becomes an entry at once.
    CopyText(g_Work.Texts[0], sizeof g_Work.Texts[0], start);
    g_Prefill[0] = '\0';
    DictionaryElemListaAdd(g_Work);
    g_CurrentEntry = count;
    g_Pending |= 0x1;
    Changed();
    DictionaryListFill(dialog);
    EditsShow(dialog);
    return;
  }
  CopyText(g_Work.Texts[k], sizeof g_Work.Texts[k], start);
  EntryReplace(g_CurrentEntry, g_Work);
  g_Pending |= static_cast<uint8_t>(1u << k);
  Changed();
  DictionaryListFill(dialog);
}

void DictionaryEntryInsert(HWND dialog) {
  if (!Writable() || g_CurrentEntry < 0) {
    MessageBeep(MB_OK);
    return;
  }
  const int32_t count = Count();
  DictionaryElemListaAdd(DictionaryElem{});
  DictionaryElemMove(count, std::min(g_CurrentEntry, count));
  g_Work = DictionaryElem{};
  g_Pending = 0x1F;
  Changed();
  MarksRefresh(dialog, g_Pending);
  DictionaryListFill(dialog);
  EditsShow(dialog);
}

void DictionaryEntryDelete(HWND dialog) {
  const int32_t count = Count();
  if (!Writable() || g_CurrentEntry >= count) {
    MessageBeep(MB_OK);
    return;
  }
  DictionaryElemMove(g_CurrentEntry, count);
  g_Pending = 0x1F;
  Changed();
  if (g_CurrentEntry < Count())
    GetDictionaryElem(g_CurrentEntry, &g_Work);
  else
    g_Work = DictionaryElem{};
  MarksRefresh(dialog, g_Pending);
  DictionaryListFill(dialog);
  EditsShow(dialog);
}

// A dragged entry dropped on the row of another entry takes that entry's place; dropped
// on the new-entry row it becomes the last entry.
void DictionaryEntryMove(HWND dialog, int32_t target) {
  const int32_t count = Count();
  if (!Writable() || g_CurrentEntry < 0 || g_CurrentEntry >= count || target < 0 || target > count) {
    MessageBeep(MB_OK);
    return;
  }
  if (target == g_CurrentEntry) return;
  // Moving to the count would drop the entry: the last position is the count less one.
  const int32_t to = std::min(target, count - 1);
  if (to == g_CurrentEntry) return;
  DictionaryElemMove(g_CurrentEntry, to);
  g_CurrentEntry = to;
  g_Pending = 0x1F;
  Changed();
  MarksRefresh(dialog, g_Pending);
  DictionaryListFill(dialog);
  EditsShow(dialog);
}

// The end of a row drag: outside the list the entry is deleted, on a row it moves there.
void DragDrop(HWND dialog) {
  g_Dragging = false;
  const int32_t row = ListDragEnd(0);
  if (row < 0) {
    DictionaryEntryDelete(dialog);
    return;
  }
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendDlgItemMessageA(dialog, kList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return;
  DictionaryEntryMove(dialog, item.lParam == kNewEntryRow ? Count() : static_cast<int32_t>(item.lParam));
}

// A language's face and character set, as its keys and history sections name it.
std::string FontKey(int32_t k) {
  const DictionaryState& d = drawdb::Dictionary();
  char key[64];
  if (k == 0)
    std::snprintf(key, sizeof key, "%.40s.%i", d.SourceFace, static_cast<int>(d.SourceCharSet));
  else
    std::snprintf(key, sizeof key, "%.40s.%i", d.ForeignFace[k - 1], static_cast<int>(d.ForeignCharSet[k - 1]));
  return key;
}

std::string HistorySection(int32_t k) {
  return k == 0 ? "Dictionary-Search-Base-" + FontKey(0)
                : "Dictionary-Search-" + std::to_string(k) + "-" + FontKey(k);
}

// The dialog's user state: its order and the search text of each language.
void DictionaryDlgStateSync(int32_t mode) {
  UserState_Int("Dictionary", "Ordering", "%i", 0, &g_Order, mode, 0, 10);
  const int32_t tallest = std::max(GetSystemMetrics(SM_CYMAXTRACK), kDictionaryMinHeight);
  UserState_Int("Dictionary", "Size.Y", "%i", kHeightUnset, &g_SizeY, mode, kHeightUnset, tallest);
  for (int32_t k = 0; k < kLanguages; ++k) {
    const std::string key = k == 0 ? "Search-Base-" + FontKey(0) : "Search-" + std::to_string(k) + "-" + FontKey(k);
    UserState_String("Dictionary", key.c_str(), g_Search[k], TRANSLATE_TEXT_SIZE, mode);
  }
}

// The order, search and history controls serve only a dictionary of two entries or more.
void SearchControlsEnable(HWND dialog) {
  const bool many = Count() > 1;
  for (int32_t k = 0; k < kLanguages; ++k)
    for (int32_t id : {34121 + k, 34116 + k, 34201 + 2 * k, 34202 + 2 * k, 34221 + k, k == 0 ? 34341 : 34321 + k})
      EnableWindow(GetDlgItem(dialog, id), many);
}

// Delete and insert at the cursor, greyed where the dictionary or the row allows
// neither.
void DictionaryListContextMenu(HWND dialog) {
  auto text = [](int32_t id, const char* key) {
    char t[128] = {};
    drawbase::BaseStringLoad(id, t, sizeof t);
    return std::string(t) + "\t" + key;
  };
  HMENU menu = CreatePopupMenu();
  const bool real = g_CurrentEntry < Count();
  AppendMenuA(menu, MF_STRING | (Writable() && real ? 0 : MF_GRAYED), 506, text(277, "./Delete").c_str());
  AppendMenuA(menu, MF_STRING | (Writable() ? 0 : MF_GRAYED), 504, text(278, "./Insert").c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// A language's face and character set: the source (0) or foreign language k.
const char* LanguageFace(int32_t k) {
  const DictionaryState& d = drawdb::Dictionary();
  return k == 0 ? d.SourceFace : d.ForeignFace[k - 1];
}
int32_t LanguageCharSet(int32_t k) {
  const DictionaryState& d = drawdb::Dictionary();
  return k == 0 ? d.SourceCharSet : d.ForeignCharSet[k - 1];
}

// Every language's texts are typed and searched in that language's own font.
void LanguageFontsCreate(HWND dialog) {
  for (int32_t k = 0; k < Languages(); ++k) {
    g_Fonts[k] = CreateHfontForDlg(5, 14, 300, LanguageFace(k), LanguageCharSet(k));
    if (!g_Fonts[k]) continue;
    for (int32_t id : {34101 + k, 34121 + k})
      SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(g_Fonts[k]), TRUE);
  }
}

void LanguageFontsFree() {
  for (HFONT& font : g_Fonts) {
    if (font) DeleteObject(font);
    font = nullptr;
  }
}

void KeyboardsAndTipsSet(HWND dialog) {
  g_Keyboard = LoadBitmapA(Resources(), "KeyBoardChar");
  for (int32_t k = 0; k < Languages(); ++k) {
    for (int32_t id : {34111 + k, 34116 + k}) {
      if (g_Keyboard) SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(g_Keyboard));
      drawrender::DialogToolTipAdd(dialog, id, 188);
    }
    drawrender::DialogToolTipAdd(dialog, 34221 + k, 19041);
    drawrender::DialogToolTipAdd(dialog, k == 0 ? 34341 : 34321 + k, 19040);
  }
}

// The on-screen keyboard of a language under its edit field (34111 + g) or its search
// combo (34116 + g); a search then narrows the list again.
bool KeyboardCommand(HWND dialog, int32_t id) {
  const bool edit = id >= 34111 && id < 34111 + kLanguages;
  const bool search = id >= 34116 && id < 34116 + kLanguages;
  if (!edit && !search) return false;
  const int32_t k = id - (edit ? 34111 : 34116);
  if (k >= Languages()) return true;
  const int32_t field = edit ? 34101 + k : 34121 + k;
  KeyboardForFont(dialog, id, field, search ? 34216 + k : 0, LanguageFace(k), LanguageCharSet(k));
  return true;
}

// The editor in place over a cell of a row; what is typed there reaches the entry
// through the edit field of the column's language. Left with Enter or an arrow key it
// names the key, and the row that key selects is edited on in the same column.
void CellEditorOpen(HWND dialog, int32_t row, int32_t column) {
  if (column > 0 && g_CurrentEntry >= Count()) {
    MessageBeep(MB_OK);
    return;
  }
  HWND list = GetDlgItem(dialog, kList);
  ListControlDesc& d = g_Desc;
  d.rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  d.currentRow = row;
  for (int32_t c = 0; c < d.columnCount; ++c)
    d.currentWidths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  char text[TRANSLATE_TEXT_SIZE] = {};
  GetDlgItemTextA(dialog, 34101 + column, text, sizeof text);
  g_EditorColumn = column;
  ListCellEditOpen(dialog, list, &d, column, text, TRANSLATE_TEXT_SIZE - 1, 34101 + column, &g_EditorKey, 1,
                   g_Fonts[column]);
}

// A double click edits the cell under the mouse.
void DictionaryListCellEdit(HWND dialog) {
  if (!Writable()) return;
  HWND list = GetDlgItem(dialog, kList);
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(list, &hit.pt);
  SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  const int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  const int32_t column = hit.iSubItem;
  if (row < 0 || column < 0 || column >= Languages()) return;
  CellEditorOpen(dialog, row, column);
}

// --- Marks and rows -------------------------------------------------------------------

// The marks of the pending languages computed again over the whole dictionary: a source
// text that an earlier entry already holds, an empty translation.
void MarksRefresh(HWND dialog, uint8_t mask) {
  if (!mask) return;
  std::vector<uint8_t> marks(static_cast<size_t>(Count()), 0);
  if (!marks.empty() && DictionaryCheckMarks(mask, marks.data(), Languages() - 1))
    InvalidateRect(GetDlgItem(dialog, kList), nullptr, FALSE);
  g_Pending = static_cast<uint8_t>(g_Pending & ~mask);
}

// A row of the list: each language's text in its own font; the new-entry row and a row
// of no entry in grey; marked cells of unselected rows in their mark's colour.
void DictionaryListDrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  const LPARAM value = static_cast<LPARAM>(item->itemData);
  const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  if (value == kNewEntryRow || value < 0 || value >= Count() || !g_Opened) {
    ListCellFill(dc, row, 0xC0C0C0);
    char text[128] = " --- ";
    if (value == kNewEntryRow) drawbase::BaseStringLoad(281, text, sizeof text);
    if (!g_Opened) drawbase::BaseStringLoad(275, text, sizeof text);
    ListCellText(dc, row, dialogFont, text, value == kNewEntryRow ? 0x000000 : 0x0000FF);
    return;
  }
  const COLORREF back = selected ? 0x7F0000 : (focused ? 0x7F7F7F : GetSysColor(COLOR_WINDOW));
  const COLORREF ink = selected || focused ? 0xFFFFFF : GetSysColor(COLOR_WINDOWTEXT);
  ListCellFill(dc, row, back);
  DictionaryElem e{};
  GetDictionaryElem(static_cast<int32_t>(value), &e);
  HWND list = GetDlgItem(dialog, kList);
  int32_t left = row.left;
  for (int32_t k = 0; k < Languages(); ++k) {
    const int32_t width = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(k), 0));
    RECT cell{left, row.top, left + width, row.bottom};
    left += width;
    if (!selected && (e.Flags & (1u << k))) ListCellFill(dc, cell, k == 0 ? 0xC2E0FF : 0xC2FFE0);
    ListCellText(dc, cell, g_Fonts[k], e.Texts[k], ink);
  }
}

// Short lists are sorted at once under the wait cursor, long ones on the worker.
void DictionarySortRun() {
  std::string title = drawbase::BaseString(19043);
  if (g_Order >= 3) {
    char format[128] = {}, language[160];
    drawbase::BaseStringLoad(276, format, sizeof format);
    std::snprintf(language, sizeof language, format, static_cast<int>((g_Order - 1) / 2));
    title += language;
  }
  TextServiceTitle(title.c_str());
  SortDictionary(nullptr, g_Order);
}

DWORD WINAPI DictionarySortWorker(LPVOID) {
  DictionarySortRun();
  return TextServiceWorkerEnd();
}

// The dictionary as the dialog opens: in the stored order, with every mark computed.
DWORD WINAPI DictionaryOpenWorker(LPVOID) {
  if (g_Order) SortDictionary(nullptr, g_Order);
  const int32_t count = Count();
  if (count > 0 && !drawcmd::TextServicesStopFlag()) {
    std::vector<uint8_t> marks(static_cast<size_t>(count), 0);
    DictionaryCheckMarks(0x1F, marks.data(), Languages() - 1);
  }
  return TextServiceWorkerEnd();
}

void OpenWork(HWND dialog) {
  if (g_Opened) return;
  drawcmd::TextServicesStopFlag() = 0;
  TextServiceWorkerSet(DictionaryOpenWorker, 0, 0);
  TextServiceWorkStart(dialog, 0);
  g_Opened = true;
  g_Pending = 0;
  DictionaryListFill(dialog);
  SearchControlsEnable(dialog);
  DictionaryListSelect(dialog, g_CurrentEntry < Count() ? g_CurrentEntry : kNewEntryRow);
}

void DictionaryListSort(HWND dialog) {
  if (Count() > 500) {
    drawcmd::TextServicesStopFlag() = 0;
    TextServiceWorkerSet(DictionarySortWorker, 0, 0);
    TextServiceWorkStart(dialog, 0);
    return;
  }
  HourGlassOn();
  SortDictionary(nullptr, g_Order);
  HourGlassOff();
}

// Each column is titled with its language's name, face and script.
void DictionaryListColumnTitles(HWND list) {
  const DictionaryState& d = drawdb::Dictionary();
  for (int32_t k = 0; k < Languages(); ++k) {
    char head[256] = {}, out[512];
    if (k == 0) {
      drawbase::BaseStringLoad(279, head, sizeof head);
      std::snprintf(out, sizeof out, "%s%.32s -(%.40s/%.32s)", head, d.SourceName, d.SourceFace, d.SourceScript);
    } else {
      char format[128] = {};
      drawbase::BaseStringLoad(280, format, sizeof format);
      std::snprintf(head, sizeof head, format, static_cast<int>(k));
      std::snprintf(out, sizeof out, "%s%.32s -(%.40s/%.32s)", head, d.ForeignName[k - 1], d.ForeignFace[k - 1],
                    d.ForeignScript[k - 1]);
    }
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = out;
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
  }
}

// The Insert key inserts through the dialog's command, after the key's notification.
void DictionaryInsertKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, 504, 0); }

INT_PTR CALLBACK DictionaryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR relayed = FALSE;
  if (drawrender::DialogToolTipRelay(dialog, message, wParam, lParam, &relayed)) return relayed;
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int32_t id = static_cast<int32_t>(item->CtlID);
      if (id >= 34121 && id < 34121 + kLanguages) {
        ComboOwnerDrawItem(item, id, g_Fonts[id - 34121]);
        return TRUE;
      }
      if (id != kList) return FALSE;
      DictionaryListDrawItem(dialog, item);
      return TRUE;
    }
    case WM_HELP:
      drawbase::HelpTopicShow("ReveRozara", 330);
      return TRUE;
    case WM_DESTROY:
      drawrender::DialogToolTipMessage(dialog, message, wParam, lParam);
      ListColumnWidthsSave(GetDlgItem(dialog, kList), &g_Desc, LIST_COLUMNS_INI);
      LanguageFontsFree();
      if (g_Dragging) ListDragEnd(0);
      g_Dragging = false;
      if (g_Keyboard) DeleteObject(g_Keyboard);
      g_Keyboard = nullptr;
      return FALSE;
    default:
      break;
  }
  switch (message) {
    case WM_INITDIALOG: {
      char title[512] = {}, path[MAX_PATH * 2] = {};
      GetWindowTextA(dialog, title, sizeof title);
      const TranslationSettings* t = Translation();
      DictionaryPath(t ? t->DictionaryName : "", t ? t->DictionaryFolder : "", path, sizeof path);
      std::string full = std::string(title) + " " + path;
      SetWindowTextA(dialog, full.c_str());
      HWND list = GetDlgItem(dialog, kList);
      SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
      const int32_t languages = Languages();
      ListDragCursorsLoad();
      g_Dragging = false;
      ListColumnsCreate(dialog, Resources(), &g_Desc, LIST_COLUMNS_INI);
      DictionaryDlgGroupsInit(dialog, languages);
      DictionaryListColumnTitles(list);
      if (g_Order > 0) CheckDlgButton(dialog, 34200 + g_Order, BST_CHECKED);
      LanguageFontsCreate(dialog);
      KeyboardsAndTipsSet(dialog);
      // Until the first entry is chosen only a writable dictionary may be typed into.
      for (int32_t k = 0; k < kLanguages; ++k)
        for (int32_t id : {34101 + k, 34111 + k}) EnableWindow(GetDlgItem(dialog, id), Writable());
      for (int32_t k = 0; k < languages; ++k) {
        SendDlgItemMessageA(dialog, 34121 + k, CB_LIMITTEXT, 127, 0);
        ComboTextHistoryLoad(dialog, 34121 + k, HistorySection(k).c_str(), "User.ini");
        SetDlgItemTextA(dialog, 34121 + k, g_Search[k]);
      }
      g_Opened = false;
      g_Pending = 0;
      g_EditorKey = 0;
      g_Filling = true;
      MessageRowInsert(list, 0, 275, LIST_PLACEHOLDER_ROW);
      g_Filling = false;
      DictionaryDlgInitialSize(dialog, g_HasCaller ? &g_Caller : nullptr, g_SizeY);
      g_Last = RECT{};
      PostMessageA(dialog, WM_COMMAND, kOpenWork, 0);
      return TRUE;
    }
    case WM_MOVE:
    case WM_SIZE: {
      POINT position{};
      SIZE size{};
      DlgPlacementTrack(dialog, &g_Last, kDictionaryMinWidth, kDictionaryMinHeight, &position, &size);
      if (message == WM_SIZE) {
        RECT r{};
        GetWindowRect(dialog, &r);
        g_SizeY = r.bottom - r.top;
        DictionaryDlgLayout(dialog);
      }
      return FALSE;
    }
    case WM_MOUSEMOVE:
      if (!g_Dragging || !Writable()) return FALSE;
      ListDragTrack(wParam, lParam, 1);
      // A move with neither button alone down has ended the drag: a later button-up
      // must not take it for a drop outside the list, which deletes.
      if (wParam != MK_LBUTTON && wParam != MK_RBUTTON) g_Dragging = false;
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!g_Dragging) return FALSE;
      DragDrop(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!h || h->idFrom != static_cast<UINT_PTR>(kList) || g_Filling || !g_Opened) break;
      DictionaryEditRowAlign(dialog, false);
      // Rows are dragged only while the current row is an entry that may change.
      const int32_t drag = Writable() && g_CurrentEntry < Count() ? 1 : 0;
      if (ListControlNotify(dialog, kList, h, &g_Desc, DictionaryListSelect, DictionaryEntryDelete,
                            DictionaryInsertKey, DictionaryListCellEdit, DictionaryListContextMenu, drag))
        g_Dragging = true;
      return TRUE;
    }
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      const int32_t code = HIWORD(wParam);
      if (id == static_cast<int32_t>(kOpenWork)) {
        OpenWork(dialog);
        return TRUE;
      }
      if (id >= 34101 && id < 34101 + kLanguages) {
        if (code == EN_CHANGE) EditChanged(dialog, id - 34101);
        if (code == EN_KILLFOCUS) MarksRefresh(dialog, g_Pending);
        return TRUE;
      }
      if (KeyboardCommand(dialog, id)) return TRUE;
      if (id >= 34216 && id < 34216 + kLanguages) {
        GetDlgItemTextA(dialog, id - 34216 + 34121, g_Search[id - 34216], TRANSLATE_TEXT_SIZE);
        DictionaryListFill(dialog);
        return TRUE;
      }
      if (id >= 34121 && id < 34121 + kLanguages) {
        if (code == EN_CHANGE || code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
          GetDlgItemTextA(dialog, id, g_Search[id - 34121], TRANSLATE_TEXT_SIZE);
          DictionaryListFill(dialog);
        }
        return TRUE;
      }
      for (int32_t k = 0; k < kLanguages; ++k) {
        const bool store = id == 34221 + k, add = id == (k == 0 ? 34341 : 34321 + k);
        if (!store && !add) continue;
        int32_t changed = 0;
        if (store)
          ComboTextHistoryStore(dialog, 34121 + k, HistorySection(k).c_str(), "User.ini", 127, &changed);
        else
          ComboTextHistoryAdd(dialog, 34121 + k, HistorySection(k).c_str(), "User.ini", 127, &changed);
        return TRUE;
      }
      if (id >= 34201 && id <= 34210) {
        g_Order = id - 34200;
        DictionaryListSort(dialog);
        DictionaryListFill(dialog);
        return TRUE;
      }
      switch (id) {
        case 504:
          DictionaryEntryInsert(dialog);
          return TRUE;
        case 506:
          DictionaryEntryDelete(dialog);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case 2082:
          drawbase::HelpTopicShow("ReveRozara", 330);
          return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

}  // namespace
}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT HFONT CreateHfontForDlg(int32_t width, int32_t height, int32_t weight, const char* face,
                                     int32_t charset) {
  LOGFONTA lf{};
  lf.lfWidth = width;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = static_cast<BYTE>(charset);
  CopyText(lf.lfFaceName, 32, face);
  return CreateFontIndirectA(&lf);
}

TARVO_EXPORT int32_t TranslationTable(HWND owner, int32_t controlId, char* text) {
  const int32_t flags = drawdb::Dictionary().Flags;
  HWND caller = owner ? GetDlgItem(owner, controlId) : nullptr;
  g_HasCaller = caller && GetWindowRect(caller, &g_Caller);
  DictionarySave();
  TranslationSettings* t = Translation();
  char emptyName[260] = "", emptyFolder[260] = "";
  char* name = t ? t->DictionaryName : emptyName;
  char* folder = t ? t->DictionaryFolder : emptyFolder;
  if (LoadingDictionaryFile(owner, name, folder, 0) != 0) return 0;
  g_Work = DictionaryElem{};
  g_Prefill[0] = '\0';
  g_CurrentEntry = Count();
  if (text) {
    CopyText(g_Prefill, sizeof g_Prefill, text);
    CopyText(g_Work.Texts[0], sizeof g_Work.Texts[0], text);
  }
  DictionaryDlgStateSync(0);
  g_Desc.columnCount = Languages();
  const INT_PTR result = DialogBoxParamA(Resources(), "DictionaryBox", owner, DictionaryDlgProc, 0);
  DictionaryDlgStateSync(1);
  if (result == 0) {
    CloseDictionaryFile();
    DictionaryRestore();
    drawdb::Dictionary().Flags = flags;
    return 0;
  }
  if (text) CopyText(text, TRANSLATE_TEXT_SIZE, g_Work.Texts[0]);
  if (drawdb::Dictionary().Flags & DICTIONARY_CHANGED) {
    DictionaryRemoveEmpty();
    SaveingDictionaryFile(owner, name, folder);
    CloseDictionaryFile();
    return 3;
  }
  CloseDictionaryFile();
  return static_cast<int32_t>(result);
}
